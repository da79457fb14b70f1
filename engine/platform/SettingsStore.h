// The device's key-value store: typed values in one JSON file in the data directory,
// read lazily and saved atomically. A corrupt or unreadable file is moved aside
// (settings.json.corrupt-<time>), logged, and the store starts empty. Thread-safe.
//
// A text of 4 KiB or more is kept in a file of its own next to it (with a checksum),
// so that Save writes only what changed: saving a large record does not rewrite the
// rest, and a small change does not rewrite the large texts. Each key always reads
// back as its value from before or after a save, whenever the process is stopped.
#pragma once
#include <string>

namespace engine {

class SettingsStore {
 public:
  // A key holds one type: reading it as another gives the default.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes pending changes; false (logged) when the file could not be written.
  static bool Save();

  // Moves the store to another data directory; pending changes are saved first where
  // they were loaded from.
  static void SetDataDirectory(const std::string& path);
  static std::string FilePath();
  // Forgets the loaded state and unsaved changes; the next call reads the file (tests).
  static void Reload();
};

}  // namespace engine
