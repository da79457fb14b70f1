/*
 * Keeps the live record and its history as text in the settings store, and copies a text that will
 * not parse to another key. After that copy the two readers differ: a bad live record stays under
 * its key until a save replaces it, while a bad history is deleted at once. Code about to
 * overwrite "LocalSave" must therefore read it first.
 */
#include "framework/boot/LocalSaveStore.h"

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/platform/SettingsStore.h"
#include "framework/console/ConsoleLog.h"

namespace Game::Systems::Boot {

using engine::SettingsStore;
using taConsole::ConsoleLog;

namespace {

// The unreadable "LocalSave" text last copied aside, and the data folder it was in: a
// second read of the same text keeps no second copy.
struct KeptAside {
  std::string Folder;
  std::string Text;
};
KeptAside& LastKeptAside() {
  static KeptAside kept;
  return kept;
}

}  // namespace

// Needs an rvalue because the record is moved out. Unreadable gives the new player's data just as
// Missing does, so test State first where the two must differ.
Code::MainMenu::LocalData DeviceRecord::OrNewPlayer() && {
  if (Record) return std::move(*Record);
  return Code::MainMenu::GetVirginSaveData();
}

DeviceRecord LocalSaveStore::ReadDeviceRecord() {
  DeviceRecord result;
  if (!SettingsStore::HasKey(kLocalSaveKey)) return result;
  const std::string text = SettingsStore::GetString(kLocalSaveKey);
  auto read = Code::MainMenu::ReadStoredLocalData(text);
  if (read) {
    result.State = DeviceRecord::Kind::Read;
    result.Record = std::move(read.Value);
    return result;
  }
  result.State = DeviceRecord::Kind::Unreadable;
  result.Error = read.Error;
  KeptAside& kept = LastKeptAside();
  const std::string folder = SettingsStore::FilePath();
  // The same text in another data folder has no copy there yet, so both must match. Only the last
  // text is remembered: reading A, B, then A again makes three copies.
  if (kept.Folder != folder || kept.Text != text) {
    KeepUnreadableCopy(kLocalSaveKey, read.Error);
    kept = {folder, text};
  }
  return result;
}

bool LocalSaveStore::StoreDurably(const std::string& key, const std::string& text) {
  SettingsStore::SetString(key, text);
  if (SettingsStore::Save()) return true;
  ConsoleLog::Log("[Save System] Could not write '" + key + "' to this device's storage", ConsoleLog::LogType::Error);
  return false;
}

std::string LocalSaveStore::KeepUnreadableCopy(const std::string& key, const std::string& why) {
  const std::string stamp = engine::FormatDate(engine::Clock::UtcNow(), "yyyyMMdd-HHmmss");
  std::string copyKey = key + ".unreadable-" + stamp;
  // Two copies made within one second share a stamp; the second then ends in "-2", the third in
  // "-3".
  for (int n = 2; SettingsStore::HasKey(copyKey); ++n) copyKey = key + ".unreadable-" + stamp + "-" + std::to_string(n);
  StoreDurably(copyKey, SettingsStore::GetString(key));
  ConsoleLog::Log("[Save System] The stored '" + key + "' could not be read (" + why + "); kept a copy as '" + copyKey +
                      "'",
                  ConsoleLog::LogType::Error);
  return copyKey;
}

std::optional<Code::MainMenu::LocalDataSets> LocalSaveStore::ReadHistory() {
  if (!SettingsStore::HasKey(kSaveHistoryKey)) return std::nullopt;
  auto parsed = Code::MainMenu::ParseLocalDataSets(SettingsStore::GetString(kSaveHistoryKey));
  if (!parsed) {
    KeepUnreadableCopy(kSaveHistoryKey, parsed.Error);
    // Nothing remembers a bad history as LastKeptAside does for the live record, so leaving it in
    // place would add a copy at each read.
    SettingsStore::DeleteKey(kSaveHistoryKey);
    SettingsStore::Save();
    return std::nullopt;
  }
  return std::move(*parsed.Value);
}

bool LocalSaveStore::AppendToHistory(const std::string& recordJson) {
  Code::MainMenu::LocalDataSets sets = ReadHistory().value_or(Code::MainMenu::LocalDataSets{});
  sets.Data.push_back(recordJson);
  // With 50 entries stored, the new one makes 51, and end - 50 erases just the first.
  if (sets.Data.size() > kSaveHistoryLimit)
    sets.Data.erase(sets.Data.begin(), sets.Data.end() - static_cast<std::ptrdiff_t>(kSaveHistoryLimit));
  return StoreDurably(kSaveHistoryKey, Code::MainMenu::ToJson(sets));
}

}  // namespace Game::Systems::Boot
