/*
 * Works out the data directory afresh at each call from an override and the environment, and
 * creates directories on demand. The override sits behind a mutex, while a separate atomic counter
 * lets other code notice a change without taking the lock. DataDirectory only builds a path, so
 * EnsureDirectory has to run before files are written there.
 */
#include "engine/platform/DataPaths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct PathState {
  std::mutex mutex;
  std::string override_;
  std::atomic<uint64_t> generation{1};
};
PathState& State() {
  static PathState s;
  return s;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string HomeDirectory() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  struct passwd pw {};
  struct passwd* found = nullptr;
  char buf[4096];
  // pw_dir can point into buf, so it is copied into the returned string before buf goes away.
  if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir) return found->pw_dir;
  return {};
}
}  // namespace

std::string DataPaths::DataDirectory() {
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.override_.empty()) return s.override_;
  }
  std::string env = Env("RIDECITY_DATA_DIR");
  if (!env.empty()) return env;
  std::string xdg = Env("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored and the home directory is tried next.
  if (!xdg.empty() && xdg[0] == '/') return xdg + "/ridecity";
  std::string home = HomeDirectory();
  if (!home.empty()) return home + "/.local/share/ridecity";
  return "ridecity-data";  // no home at all: under the working directory
}

void DataPaths::SetDataDirectory(const std::string& path) {
  auto& s = State();
  {
    std::lock_guard lock(s.mutex);
    s.override_ = path;
  }
  // Raised after the override is set, so whoever sees the new number also reads the new directory.
  ++s.generation;
}

uint64_t DataPaths::Generation() { return State().generation.load(); }

std::string DataPaths::File(const std::string& name) { return DataDirectory() + "/" + name; }

bool DataPaths::EnsureDirectory(const std::string& path) {
  if (path.empty()) return false;
  size_t i = 0;
  // Takes each prefix in turn: "/a/b" gives "", "/a" and "/a/b".
  while (i <= path.size()) {
    size_t next = path.find('/', i);
    if (next == std::string::npos) next = path.size();
    std::string partial = path.substr(0, next);
    i = next + 1;
    if (partial.empty()) continue;  // the leading '/'
    struct stat st {};
    if (stat(partial.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) {
        Log::Error("Data directory: '" + partial + "' exists and is not a directory");
        return false;
      }
      continue;
    }
    // EEXIST is accepted because another process may create the directory between stat and mkdir.
    if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      Log::Error("Data directory: cannot create '" + partial + "': " + std::strerror(errno));
      return false;
    }
  }
  return true;
}

}  // namespace engine
