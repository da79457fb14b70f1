// Where the embedded backend keeps its file: RIDECITY_BACKEND_FILE, else
// backend.sqlite in the game's data directory (DataPaths).
//
// Two data directories pointed at one backend file behave as two devices sharing one cloud.
#pragma once
#include <string>

namespace engine::online {

std::string DefaultBackendFile();

}  // namespace engine::online
