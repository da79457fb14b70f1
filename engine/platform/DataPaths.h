// Where the game keeps its files on this device. The data directory is, first found:
// the SetDataDirectory override (the app's --data-dir), $RIDECITY_DATA_DIR,
// $XDG_DATA_HOME/ridecity (absolute paths only), ~/.local/share/ridecity.
#pragma once
#include <cstdint>
#include <string>

namespace engine {

class DataPaths {
 public:
  static std::string DataDirectory();
  // "" removes the override.
  static void SetDataDirectory(const std::string& path);
  // Bumped by each SetDataDirectory, so stores know to reopen their files.
  static uint64_t Generation();
  // Creates path and missing parents (new ones 0700). Logs and returns false on failure.
  static bool EnsureDirectory(const std::string& path);
  // name joined under the data directory.
  static std::string File(const std::string& name);
};

}  // namespace engine
