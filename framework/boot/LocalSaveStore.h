// The save record's places in the device's settings store:
//   "LocalSave"       the live record's JSON text
//   "localDataSets"   the save history: earlier records' texts, oldest first, at most 50
// Writes go through to the file at once (the store's atomic save), so a crash keeps
// either the text before a write or the text after it. A stored text that cannot be
// read is never overwritten unseen: it is first copied to a key of its own.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "framework/state/LocalData.h"

namespace Game::Systems::Boot {

inline constexpr const char* kLocalSaveKey = "LocalSave";
inline constexpr const char* kSaveHistoryKey = "localDataSets";
inline constexpr size_t kSaveHistoryLimit = 50;

// The device's record as read from "LocalSave".
struct DeviceRecord {
  enum class Kind { Missing, Read, Unreadable };
  Kind State = Kind::Missing;
  std::optional<Code::MainMenu::LocalData> Record;  // the migrated record when Read
  std::string Error;                                // why when Unreadable

  explicit operator bool() const { return State == Kind::Read; }
  // The record read, or the new player's record when there is none to read.
  Code::MainMenu::LocalData OrNewPlayer() &&;
};

class LocalSaveStore {
 public:
  // Reads and migrates "LocalSave". An unreadable text is copied aside (KeepUnreadableCopy)
  // once per text, however many times it is read before a save replaces it.
  static DeviceRecord ReadDeviceRecord();

  // Sets key to text and writes the store to its file. False (logged) when the file
  // could not be written; the value is then still held for the next write.
  static bool StoreDurably(const std::string& key, const std::string& text);
  // Copies a stored text that cannot be read to "<key>.unreadable-<UTC time>" (never
  // over an earlier copy), logs why, and returns the new key.
  static std::string KeepUnreadableCopy(const std::string& key, const std::string& why);

  // The history, or nullopt when there is none. An unreadable history is kept aside
  // (KeepUnreadableCopy) and reads as none.
  static std::optional<Code::MainMenu::LocalDataSets> ReadHistory();
  // Appends one record's JSON text, drops the oldest entries beyond the limit, writes.
  static bool AppendToHistory(const std::string& recordJson);
};

}  // namespace Game::Systems::Boot
