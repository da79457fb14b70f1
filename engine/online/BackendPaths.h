// Where the embedded backend keeps its file, first found: $RIDECITY_BACKEND_FILE, the
// settings key "BackendFile" (a relative path is under the data directory), else
// backend.sqlite in the game's data directory (DataPaths).
//
// Two data directories pointed at one backend file behave as two devices sharing one cloud.
#pragma once
#include <string>

namespace engine::online {

inline constexpr const char* kBackendFileKey = "BackendFile";

std::string DefaultBackendFile();

}  // namespace engine::online
