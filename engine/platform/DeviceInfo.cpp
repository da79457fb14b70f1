/*
 * Reads device facts from system files and the environment at each call, without caching. The
 * model, identifier and memory size first consult a static override that the setters fill; the
 * language has none. Those statics have no lock, so a setter must not run while another thread
 * reads.
 */
#include "engine/platform/DeviceInfo.h"

#include <sodium.h>

#include <cstdlib>
#include <fstream>

namespace engine {

namespace {

std::optional<std::string>& ModelOverride() {
  static std::optional<std::string> v;
  return v;
}
std::optional<std::string>& IdOverride() {
  static std::optional<std::string> v;
  return v;
}
std::optional<int>& MemoryOverride() {
  static std::optional<int> v;
  return v;
}

std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

}  // namespace

std::string DeviceInfo::DeviceModel() {
  // An override of "" still counts as set; only nullopt goes back to the real value.
  if (ModelOverride()) return *ModelOverride();
  return FirstLine("/sys/devices/virtual/dmi/id/product_name");
}

std::string DeviceInfo::DeviceUniqueIdentifier() {
  if (IdOverride()) return *IdOverride();
  std::string machine = FirstLine("/etc/machine-id");
  if (machine.empty()) return {};
  if (sodium_init() < 0) return {};
  // Changing this prefix or the hash length changes the identifier of every device. The 16 hash
  // bytes give 32 hex digits plus a NUL, hence 33 characters.
  const std::string salted = "ridecity-device:" + machine;
  unsigned char hash[16];
  crypto_generichash(hash, sizeof(hash), reinterpret_cast<const unsigned char*>(salted.data()), salted.size(), nullptr,
                     0);
  char hex[sizeof(hash) * 2 + 1];
  sodium_bin2hex(hex, sizeof(hex), hash, sizeof(hash));
  return hex;
}

std::string DeviceInfo::SystemLanguage() {
  const char* lang = std::getenv("LANG");
  if (!lang || !*lang || std::string(lang) == "C" || std::string(lang) == "POSIX") return {};
  std::string code(lang);
  // "pt_BR.UTF-8" is cut to "pt_BR" and then becomes "pt-BR"; with no dot the whole text stays.
  code = code.substr(0, code.find('.'));
  for (char& c : code)
    if (c == '_') c = '-';
  return code;
}

int DeviceInfo::SystemMemorySize() {
  if (MemoryOverride()) return *MemoryOverride();
  std::ifstream in("/proc/meminfo");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("MemTotal:", 0) == 0) {
      // Skips the 9 characters of "MemTotal:"; atoll passes over the blanks and stops at the unit.
      // 8388608 kB gives 8192.
      long long kb = std::atoll(line.c_str() + 9);
      if (kb > 0) return static_cast<int>(kb / 1024);
    }
  return 4096;
}

void DeviceInfo::SetSystemMemorySize(std::optional<int> megabytes) { MemoryOverride() = megabytes; }

void DeviceInfo::SetDeviceModel(std::optional<std::string> model) { ModelOverride() = std::move(model); }
void DeviceInfo::SetDeviceUniqueIdentifier(std::optional<std::string> id) { IdOverride() = std::move(id); }

}  // namespace engine
