// Facts about the device: its model name (the machine's product name, empty when it
// cannot be read), a unique identifier of this device for this game (a hash of the
// machine id, never the id itself; empty when there is none), the system language and
// the system memory size. Tests may fix them.
#pragma once
#include <optional>
#include <string>

namespace engine {

class DeviceInfo {
 public:
  static std::string DeviceModel();
  static std::string DeviceUniqueIdentifier();
  static std::string SystemLanguage();  // "pt-BR" style; empty when unknown
  // System memory in MB (MemTotal of /proc/meminfo); 4096 when it cannot be read.
  static int SystemMemorySize();

  static void SetDeviceModel(std::optional<std::string> model);  // nullopt: the real one
  static void SetDeviceUniqueIdentifier(std::optional<std::string> id);
  static void SetSystemMemorySize(std::optional<int> megabytes);
};

}  // namespace engine
