/*
 * Finds a text by key in two JSON tables tried in turn and passes it to the caller's callback.
 */
#include "city/dailies/DailyText.h"

#include "engine/core/Resources.h"
#include "framework/console/ConsoleLog.h"

namespace Game::Dailies {

namespace {
// A missing table, a wrong shape, an absent key and a non-string value all give nullopt, so the
// caller simply tries its next source. The table is loaded again on each call.
std::optional<std::string> Lookup(const char* table, const std::string& key) {
  if (!engine::Resources::Exists(table)) return std::nullopt;
  auto j = engine::Resources::LoadJson(table);
  if (!j || !j->is_object()) return std::nullopt;
  auto entries = j->find("Entries");
  if (entries == j->end() || !entries->is_object()) return std::nullopt;
  auto it = entries->find(key);
  if (it == entries->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}
}  // namespace

void LocalizeDailyText(const std::string& key, const std::function<void(const std::string&)>& onText) {
  auto text = Lookup("localization/pt-BR", key);
  if (!text) text = Lookup("dailies/Descriptions", key);
  if (!text) {
    taConsole::ConsoleLog::Log("[Daily] no text for key " + key, taConsole::ConsoleLog::LogType::Warning);
    text = key;
  }
  onText(*text);
}

}  // namespace Game::Dailies
