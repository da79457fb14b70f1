#include "engine/platform/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"

namespace engine {

namespace {

constexpr const char* kFileName = "settings.json";
using Value = std::variant<int, float, std::string>;
using nlohmann::json;

struct Store {
  std::recursive_mutex mutex;
  bool loaded = false;
  bool dirty = false;
  uint64_t generation = 0;
  std::string directory;  // where the loaded state came from
  std::map<std::string, Value> values;
};
Store& S() {
  static Store s;
  return s;
}

std::string Errno() { return std::strerror(errno); }

// Renames an unusable file out of the way so a later Save does not destroy it.
void MoveAside(const std::string& path) {
  std::string stamp = FormatDate(Clock::UtcNow(), "yyyyMMdd-HHmmss");
  std::string target = path + ".corrupt-" + stamp;
  struct stat st {};
  for (int n = 2; lstat(target.c_str(), &st) == 0 && n < 1000; ++n)
    target = path + ".corrupt-" + stamp + "-" + std::to_string(n);
  if (std::rename(path.c_str(), target.c_str()) == 0)
    Log::Error("SettingsStore: kept the unusable file as '" + target + "'; starting with empty settings");
  else
    Log::Error("SettingsStore: could not move '" + path + "' aside (" + Errno() + "); starting with empty settings");
}

bool ReadFile(const std::string& path, std::string& out, bool& missing) {
  missing = false;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    missing = errno == ENOENT;
    return false;
  }
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      errno = e;
      return false;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

json FloatToJson(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  return f;
}

bool FloatFromJson(const json& j, float& out) {
  if (j.is_number()) {
    out = j.get<float>();
    return true;
  }
  if (j.is_string()) {
    auto s = j.get<std::string>();
    if (s == "NaN") out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "Infinity") out = std::numeric_limits<float>::infinity();
    else if (s == "-Infinity") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
  }
  return false;
}

// Parses the file's text; false when it is not a settings file at all.
bool Parse(const std::string& text, const std::string& path, std::map<std::string, Value>& out) {
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return false;
  for (const char* table : {"int", "float", "string"})
    if (root.contains(table) && !root[table].is_object()) return false;
  int skipped = 0;
  if (root.contains("int"))
    for (auto& [k, v] : root["int"].items()) {
      if (v.is_number_integer() && v.get<long long>() >= std::numeric_limits<int>::min() &&
          v.get<long long>() <= std::numeric_limits<int>::max())
        out[k] = static_cast<int>(v.get<long long>());
      else
        ++skipped;
    }
  if (root.contains("float"))
    for (auto& [k, v] : root["float"].items()) {
      float f;
      if (FloatFromJson(v, f)) out[k] = f;
      else ++skipped;
    }
  if (root.contains("string"))
    for (auto& [k, v] : root["string"].items()) {
      if (v.is_string()) out[k] = v.get<std::string>();
      else ++skipped;
    }
  if (skipped > 0)
    Log::Warning("SettingsStore: skipped " + std::to_string(skipped) + " malformed value(s) in '" + path + "'");
  return true;
}

std::string Serialize(const std::map<std::string, Value>& values) {
  json ints = json::object(), floats = json::object(), strings = json::object();
  for (auto& [k, v] : values) {
    if (auto* i = std::get_if<int>(&v)) ints[k] = *i;
    else if (auto* f = std::get_if<float>(&v)) floats[k] = FloatToJson(*f);
    else strings[k] = std::get<std::string>(v);
  }
  json root = {{"version", 1}, {"int", ints}, {"float", floats}, {"string", strings}};
  // Bad UTF-8 in a key or value is replaced rather than failing the whole save.
  return root.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

bool WriteAtomically(const std::string& dir, const std::string& path, const std::string& text) {
  if (!DataPaths::EnsureDirectory(dir)) return false;
  std::string tmpl = path + ".tmp-XXXXXX";
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) {
    Log::Error("SettingsStore: cannot create a temporary file in '" + dir + "': " + Errno());
    return false;
  }
  auto fail = [&](const std::string& what) {
    Log::Error("SettingsStore: " + what + " '" + tmpl + "': " + Errno());
    if (fd >= 0) ::close(fd);
    ::unlink(tmpl.c_str());
    return false;
  };
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write");
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return fail("cannot sync");
  int closing = fd;
  fd = -1;
  if (::close(closing) != 0) return fail("cannot close");
  if (std::rename(tmpl.c_str(), path.c_str()) != 0) return fail("cannot rename into place");
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    if (::fsync(dfd) != 0) Log::Warning("SettingsStore: cannot sync directory '" + dir + "': " + Errno());
    ::close(dfd);
  }
  return true;
}

bool SaveLocked(Store& s) {
  if (!s.loaded || !s.dirty) return true;
  std::string path = s.directory + "/" + kFileName;
  if (!WriteAtomically(s.directory, path, Serialize(s.values))) return false;
  s.dirty = false;
  return true;
}

void LoadLocked(Store& s) {
  s.values.clear();
  s.dirty = false;
  s.loaded = true;
  s.generation = DataPaths::Generation();
  s.directory = DataPaths::DataDirectory();
  std::string path = s.directory + "/" + kFileName;
  std::string text;
  bool missing = false;
  if (!ReadFile(path, text, missing)) {
    if (missing) return;  // first run
    Log::Error("SettingsStore: cannot read '" + path + "': " + Errno());
    MoveAside(path);
    return;
  }
  std::map<std::string, Value> parsed;
  if (!Parse(text, path, parsed)) {
    Log::Error("SettingsStore: '" + path + "' is corrupt");
    MoveAside(path);
    return;
  }
  s.values = std::move(parsed);
}

// Locks the store and makes sure it holds the current directory's settings.
Store& Ready(std::unique_lock<std::recursive_mutex>& lock) {
  Store& s = S();
  lock = std::unique_lock(s.mutex);
  if (s.loaded && s.generation != DataPaths::Generation()) {
    SaveLocked(s);  // keep changes made before the directory moved
    s.loaded = false;
  }
  if (!s.loaded) LoadLocked(s);
  return s;
}

template <class T>
T Get(const std::string& key, const T& fallback) {
  std::unique_lock<std::recursive_mutex> lock;
  Store& s = Ready(lock);
  auto it = s.values.find(key);
  if (it == s.values.end()) return fallback;
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return fallback;
}

void Set(const std::string& key, Value v) {
  std::unique_lock<std::recursive_mutex> lock;
  Store& s = Ready(lock);
  auto it = s.values.find(key);
  if (it != s.values.end() && it->second.index() == v.index()) {
    // Floats compare by bits so NaN does not count as a change every time.
    bool same = std::holds_alternative<float>(v)
                    ? std::memcmp(&std::get<float>(v), &std::get<float>(it->second), sizeof(float)) == 0
                    : it->second == v;
    if (same) return;
  }
  s.values[key] = std::move(v);
  s.dirty = true;
}

}  // namespace

int SettingsStore::GetInt(const std::string& key, int d) { return Get<int>(key, d); }
float SettingsStore::GetFloat(const std::string& key, float d) { return Get<float>(key, d); }
std::string SettingsStore::GetString(const std::string& key, const std::string& d) { return Get<std::string>(key, d); }
void SettingsStore::SetInt(const std::string& key, int v) { Set(key, v); }
void SettingsStore::SetFloat(const std::string& key, float v) { Set(key, v); }
void SettingsStore::SetString(const std::string& key, const std::string& v) { Set(key, v); }

bool SettingsStore::HasKey(const std::string& key) {
  std::unique_lock<std::recursive_mutex> lock;
  return Ready(lock).values.count(key) > 0;
}

void SettingsStore::DeleteKey(const std::string& key) {
  std::unique_lock<std::recursive_mutex> lock;
  Store& s = Ready(lock);
  if (s.values.erase(key) > 0) s.dirty = true;
}

void SettingsStore::DeleteAll() {
  std::unique_lock<std::recursive_mutex> lock;
  Store& s = Ready(lock);
  s.values.clear();
  s.dirty = true;
}

bool SettingsStore::Save() {
  std::unique_lock<std::recursive_mutex> lock;
  return SaveLocked(Ready(lock));
}

void SettingsStore::SetDataDirectory(const std::string& path) {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  if (s.loaded) SaveLocked(s);
  s.loaded = false;
  DataPaths::SetDataDirectory(path);
}

std::string SettingsStore::FilePath() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  return (s.loaded && s.generation == DataPaths::Generation() ? s.directory : DataPaths::DataDirectory()) + "/" +
         kFileName;
}

void SettingsStore::Reload() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  s.loaded = false;
  s.dirty = false;
  s.values.clear();
}

}  // namespace engine
