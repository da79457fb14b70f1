#include "engine/online/BackendPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine::online {
namespace {
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}
}  // namespace

std::string UserDataFolder() {
  if (auto dir = Env("RIDECITY_DATA_DIR"); !dir.empty()) return dir;
  // XDG: a relative value is invalid and ignored.
  if (auto xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') return xdg + "/ridecity";
  if (auto home = Env("HOME"); !home.empty()) return home + "/.local/share/ridecity";
  return "ridecity-data";
}

std::string DefaultBackendFile() {
  if (auto file = Env("RIDECITY_BACKEND_FILE"); !file.empty()) return file;
  return UserDataFolder() + "/backend.sqlite";
}

bool EnsureParentFolder(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (parent.empty() || fs::is_directory(parent, ec)) return true;
  // Create one level at a time so each new folder gets owner-only permissions.
  fs::path built;
  for (auto& part : parent) {
    built /= part;
    if (fs::is_directory(built, ec)) continue;
    if (!fs::create_directory(built, ec) && !fs::is_directory(built, ec)) return false;
    fs::permissions(built, fs::perms::owner_all, fs::perm_options::replace, ec);
  }
  return fs::is_directory(parent, ec);
}

}  // namespace engine::online
