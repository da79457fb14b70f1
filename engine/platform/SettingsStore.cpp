#include "engine/platform/SettingsStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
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
#include <optional>
#include <set>
#include <sodium.h>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"

namespace engine {

namespace {

constexpr const char* kFileName = "settings.json";
// A text value of this size or more is kept in a file of its own
// ("settings-<key in hex>.value"), so saving a small change never rewrites it.
constexpr size_t kOwnFileBytes = 4096;
constexpr size_t kOwnFileMaxKey = 100;  // longer keys stay in the main file
constexpr const char* kValuePrefix = "settings-";
constexpr const char* kValueSuffix = ".value";
constexpr const char* kValueMagic = "ridecity-setting 1";
using Value = std::variant<int, float, std::string>;
using nlohmann::json;

struct Store {
  std::recursive_mutex mutex;
  bool loaded = false;
  bool dirty = false;
  uint64_t generation = 0;
  std::string directory;  // where the loaded state came from
  std::map<std::string, Value> values;
  std::set<std::string> changed;     // keys set or deleted since the last save
  std::set<std::string> inMain;      // keys the main file on disk holds
  std::set<std::string> inOwnFile;   // keys with a value file on disk
};

bool InOwnFile(const std::string& key, const Value& v) {
  auto* text = std::get_if<std::string>(&v);
  return text && text->size() >= kOwnFileBytes && key.size() <= kOwnFileMaxKey;
}

std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

std::optional<std::string> Unhex(std::string_view hex) {
  if (hex.size() % 2) return std::nullopt;
  auto nibble = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return out;
}

std::string ValueFileName(const std::string& key) { return kValuePrefix + Hex(key) + kValueSuffix; }

std::string Digest(std::string_view bytes) {
  static const bool ready = sodium_init() >= 0;
  (void)ready;
  unsigned char hash[16];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr, 0);
  return Hex(std::string_view(reinterpret_cast<const char*>(hash), sizeof hash));
}

// A value file: one header line with the size and a checksum, then the bytes as they are.
std::string ValueFileText(const std::string& value) {
  std::string out = std::string(kValueMagic) + " " + std::to_string(value.size()) + " " + Digest(value) + "\n";
  out += value;
  return out;
}

std::optional<std::string> ReadValueFileText(const std::string& text) {
  size_t eol = text.find('\n');
  if (eol == std::string::npos) return std::nullopt;
  std::string_view header(text.data(), eol);
  std::string_view magic = kValueMagic;
  if (header.substr(0, magic.size()) != magic || header.size() < magic.size() + 1) return std::nullopt;
  header.remove_prefix(magic.size() + 1);
  size_t space = header.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  std::string sizeText(header.substr(0, space));
  std::string digest(header.substr(space + 1));
  if (sizeText.empty() || sizeText.find_first_not_of("0123456789") != std::string::npos || sizeText.size() > 15)
    return std::nullopt;
  std::string value = text.substr(eol + 1);
  if (std::stoull(sizeText) != value.size() || Digest(value) != digest) return std::nullopt;
  return value;
}
Store& S() {
  static Store s;
  return s;
}

std::string Errno() { return std::strerror(errno); }

// Renames an unusable file out of the way so a later Save does not destroy it; then
// says what the store does without it.
void MoveAside(const std::string& path, const std::string& consequence = "starting with empty settings") {
  std::string stamp = FormatDate(Clock::UtcNow(), "yyyyMMdd-HHmmss");
  std::string target = path + ".corrupt-" + stamp;
  struct stat st {};
  for (int n = 2; lstat(target.c_str(), &st) == 0 && n < 1000; ++n)
    target = path + ".corrupt-" + stamp + "-" + std::to_string(n);
  if (std::rename(path.c_str(), target.c_str()) == 0)
    Log::Error("SettingsStore: kept the unusable file as '" + target + "'; " + consequence);
  else
    Log::Error("SettingsStore: could not move '" + path + "' aside (" + Errno() + "); " + consequence);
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

// The main file: every value that has no file of its own.
std::string Serialize(const std::map<std::string, Value>& values) {
  json ints = json::object(), floats = json::object(), strings = json::object();
  for (auto& [k, v] : values) {
    if (InOwnFile(k, v)) continue;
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
  std::string tmpl = path + ".tmp-" + std::to_string(::getpid()) + "-XXXXXX";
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

// The process that wrote a temporary file ("<file>.tmp-<pid>-XXXXXX"); 0 when the name
// carries none.
pid_t WriterOf(std::string_view name) {
  size_t at = name.find(".tmp-");
  if (at == std::string_view::npos) return 0;
  std::string_view rest = name.substr(at + 5);
  size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash > 9) return 0;
  pid_t pid = 0;
  for (char c : rest.substr(0, dash)) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// A write cut short (the game killed mid-save) leaves its temporary file behind. Only
// this process's own and those of processes that are gone are removed: another
// running process may be in the middle of its write.
void RemoveUnfinishedWrites(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  int removed = 0;
  const pid_t self = ::getpid();
  while (struct dirent* e = ::readdir(d)) {
    std::string_view name = e->d_name;
    if (!name.starts_with("settings") || name.find(".tmp-") == std::string_view::npos) continue;
    pid_t writer = WriterOf(name);
    // No process in the name: left by an older build, which wrote no pid.
    bool dead = writer == 0 || (::kill(writer, 0) != 0 && errno == ESRCH);
    if (writer != self && !dead) continue;
    if (::unlinkat(::dirfd(d), e->d_name, 0) == 0) ++removed;
  }
  ::closedir(d);
  if (removed > 0)
    Log::Info("SettingsStore: removed " + std::to_string(removed) + " unfinished write(s) in '" + dir + "'");
}

void Forget(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    Log::Warning("SettingsStore: cannot remove '" + path + "': " + Errno());
}

// Writes what changed: each changed large value to its own file, then the main file
// when a value in it changed, then removes value files no longer needed. A crash at
// any point leaves each key with its value from before or after the save.
bool SaveLocked(Store& s) {
  if (!s.loaded || !s.dirty) return true;
  bool mainChanged = false;
  for (const std::string& key : s.changed) {
    auto it = s.values.find(key);
    if (it != s.values.end() && InOwnFile(key, it->second)) {
      if (!WriteAtomically(s.directory, s.directory + "/" + ValueFileName(key),
                           ValueFileText(std::get<std::string>(it->second))))
        return false;
      s.inOwnFile.insert(key);
      mainChanged |= s.inMain.contains(key);
    } else {
      mainChanged |= it != s.values.end() || s.inMain.contains(key);
    }
  }
  if (mainChanged) {
    std::string path = s.directory + "/" + kFileName;
    if (!WriteAtomically(s.directory, path, Serialize(s.values))) return false;
    s.inMain.clear();
    for (auto& [k, v] : s.values)
      if (!InOwnFile(k, v)) s.inMain.insert(k);
  }
  // A value file goes only once the main file holds the key's new state.
  for (auto it = s.inOwnFile.begin(); it != s.inOwnFile.end();) {
    auto v = s.values.find(*it);
    if (v != s.values.end() && InOwnFile(*it, v->second)) {
      ++it;
      continue;
    }
    Forget(s.directory + "/" + ValueFileName(*it));
    it = s.inOwnFile.erase(it);
  }
  s.changed.clear();
  s.dirty = false;
  return true;
}

// Reads the value files of the directory; they hold the newest state of their keys.
void LoadValueFiles(Store& s) {
  DIR* d = ::opendir(s.directory.c_str());
  if (!d) return;
  std::vector<std::string> names;
  while (struct dirent* e = ::readdir(d)) {
    std::string_view name = e->d_name;
    if (name.starts_with(kValuePrefix) && name.ends_with(kValueSuffix)) names.emplace_back(name);
  }
  ::closedir(d);
  std::string prefix = kValuePrefix, suffix = kValueSuffix;
  for (const std::string& name : names) {
    std::string path = s.directory + "/" + name;
    auto key = Unhex(std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
    std::string text;
    bool missing = false;
    std::optional<std::string> value;
    if (key && ReadFile(path, text, missing)) value = ReadValueFileText(text);
    if (!value) {
      Log::Error("SettingsStore: '" + path + "' is corrupt");
      MoveAside(path, key ? "the setting '" + *key + "' is dropped, the others are kept" : "the other settings are kept");
      continue;
    }
    if (s.inMain.contains(*key)) {  // a save stopped between the two files: finish it
      s.changed.insert(*key);
      s.dirty = true;
    }
    s.values[*key] = std::move(*value);
    s.inOwnFile.insert(*key);
  }
}

void LoadLocked(Store& s) {
  s.values.clear();
  s.changed.clear();
  s.inMain.clear();
  s.inOwnFile.clear();
  s.dirty = false;
  s.loaded = true;
  s.generation = DataPaths::Generation();
  s.directory = DataPaths::DataDirectory();
  std::string path = s.directory + "/" + kFileName;
  RemoveUnfinishedWrites(s.directory);
  std::string text;
  bool missing = false;
  if (!ReadFile(path, text, missing)) {
    if (!missing) {  // missing: the first run
      Log::Error("SettingsStore: cannot read '" + path + "': " + Errno());
      MoveAside(path);
    }
    LoadValueFiles(s);
    return;
  }
  std::map<std::string, Value> parsed;
  if (!Parse(text, path, parsed)) {
    Log::Error("SettingsStore: '" + path + "' is corrupt");
    MoveAside(path);
  } else {
    s.values = std::move(parsed);
    for (auto& [k, v] : s.values) s.inMain.insert(k);
  }
  LoadValueFiles(s);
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
  s.changed.insert(key);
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
  if (s.values.erase(key) > 0) {
    s.changed.insert(key);
    s.dirty = true;
  }
}

void SettingsStore::DeleteAll() {
  std::unique_lock<std::recursive_mutex> lock;
  Store& s = Ready(lock);
  for (auto& [k, v] : s.values) s.changed.insert(k);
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
  s.changed.clear();
  s.inMain.clear();
  s.inOwnFile.clear();
}

}  // namespace engine
