// Where the embedded backend keeps its file.
//
//   data folder   RIDECITY_DATA_DIR, else $XDG_DATA_HOME/ridecity, else ~/.local/share/ridecity
//   backend file  RIDECITY_BACKEND_FILE, else <data folder>/backend.sqlite
//
// Two data folders pointed at one backend file behave as two devices sharing one cloud.
#pragma once
#include <string>

namespace engine::online {

std::string UserDataFolder();
std::string DefaultBackendFile();
// Creates the folders on the way to path (owner-only for the ones it makes).
bool EnsureParentFolder(const std::string& path);

}  // namespace engine::online
