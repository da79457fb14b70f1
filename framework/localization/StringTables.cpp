/*
 * Loads one language's table on first use and serves lookups from that cached copy. Get, Has and
 * ActiveLanguage all go through Active, which picks the language and fills a static optional.
 * Reload empties it, so the next call reads the setting again.
 */
#include "framework/localization/StringTables.h"

#include <cctype>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/SettingsStore.h"

namespace Game::Localization {

namespace {

struct Loaded {
  std::string language;
  std::unordered_map<std::string, std::string> entries;
};

std::optional<Loaded>& Table() {
  static std::optional<Loaded> table;
  return table;
}

// Language codes name files: letters, digits and '-' only.
bool PlainCode(const std::string& code) {
  if (code.empty() || code.size() > 16) return false;
  for (char c : code)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
  return true;
}

const Loaded& Active() {
  auto& table = Table();
  if (table) return *table;
  std::string wanted = engine::SettingsStore::GetString(StringTables::kLanguageKey, StringTables::kDefaultLanguage);
  // The code is checked before it becomes part of a path: "a/b" fails on the slash and Exists is
  // not called.
  if (!PlainCode(wanted) || !engine::Resources::Exists("localization/" + wanted))
    wanted = StringTables::kDefaultLanguage;
  Loaded loaded;
  loaded.language = wanted;
  auto json = engine::Resources::LoadJson("localization/" + wanted);
  if (!json || !json->is_object() || !json->contains("Entries") || !(*json)["Entries"].is_object()) {
    engine::Log::Error("[Localization Controller] String table 'localization/" + wanted + "' missing or unreadable");
  } else {
    for (const auto& [key, value] : (*json)["Entries"].items())
      if (value.is_string()) loaded.entries[key] = value.get<std::string>();
  }
  // A failed load is cached too, with no entries: the error is logged once, and Get returns keys
  // until Reload.
  table = std::move(loaded);
  return *table;
}

}  // namespace

std::string StringTables::Get(const std::string& key) {
  const auto& t = Active();
  auto it = t.entries.find(key);
  if (it != t.entries.end()) return it->second;
  engine::Log::Warning("[Localization Controller] No text for key '" + key + "' in " + t.language);
  return key;
}

bool StringTables::Has(const std::string& key) { return Active().entries.contains(key); }

std::string StringTables::ActiveLanguage() { return Active().language; }

// Destroys the table, so no reference from Active may be held across this call; Get hands out
// copies.
void StringTables::Reload() { Table().reset(); }

}  // namespace Game::Localization
