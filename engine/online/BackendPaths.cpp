#include "engine/online/BackendPaths.h"

#include <cstdlib>

#include "engine/platform/DataPaths.h"

namespace engine::online {

std::string DefaultBackendFile() {
  if (const char* file = std::getenv("RIDECITY_BACKEND_FILE"); file && *file) return file;
  return DataPaths::File("backend.sqlite");
}

}  // namespace engine::online
