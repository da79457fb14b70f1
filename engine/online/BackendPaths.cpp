#include "engine/online/BackendPaths.h"

#include <cstdlib>

#include "engine/platform/DataPaths.h"
#include "engine/platform/SettingsStore.h"

namespace engine::online {

std::string DefaultBackendFile() {
  if (const char* file = std::getenv("RIDECITY_BACKEND_FILE"); file && *file) return file;
  if (std::string setting = SettingsStore::GetString(kBackendFileKey); !setting.empty())
    return setting.front() == '/' ? setting : DataPaths::File(setting);
  return DataPaths::File("backend.sqlite");
}

}  // namespace engine::online
