// The settings store's files as a damaged disk or another program may leave them: the
// main file ("settings.json") and a large value's own file ("settings-<key>.value").
// The first byte says which file the rest of the input is. Reading never crashes and
// the store always works afterwards: a value set and saved reads back after a reload.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/DataPaths.h"
#include "engine/platform/SettingsStore.h"
#include "tests/fuzz/FuzzSupport.h"

using engine::SettingsStore;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::StartEngine();
  SettingsStore::SetDataDirectory(fuzz_support::Folder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string& folder = fuzz_support::Folder();
  fuzz_support::EmptyFolder(folder);
  const std::string_view text = fuzz_support::Text(data + 1, size - 1);
  // "LocalSave" in hex: the file of the large save record.
  const char* file = (data[0] & 1) ? "settings-4c6f63616c53617665.value" : "settings.json";
  fuzz_support::WriteFile(folder + "/" + file, text);
  SettingsStore::Reload();
  for (const char* key : {"LocalSave", "riderId", "manualGear", "volume", ""}) {
    (void)SettingsStore::HasKey(key);
    (void)SettingsStore::GetInt(key);
    (void)SettingsStore::GetFloat(key);
    (void)SettingsStore::GetString(key);
  }
  // The store still saves and reads back, small and large values alike.
  const std::string large(5000, 'x');
  SettingsStore::SetInt("fuzz.int", 7);
  SettingsStore::SetString("fuzz.large", large);
  if (!SettingsStore::Save()) std::abort();
  SettingsStore::Reload();
  if (SettingsStore::GetInt("fuzz.int") != 7 || SettingsStore::GetString("fuzz.large") != large) std::abort();
  return 0;
}
