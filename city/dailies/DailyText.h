// The challenge descriptions by key ("TimeInSpeed_ShortDescription"). The game's
// string table ("localization/pt-BR", Entries) answers first; the challenges' own
// table ("dailies/Descriptions") stands in for keys it lacks. A key neither holds
// answers with the key itself, logged. The answer is handed to onText before the call
// returns.
#pragma once
#include <functional>
#include <string>

namespace Game::Dailies {

void LocalizeDailyText(const std::string& key, const std::function<void(const std::string&)>& onText);

}  // namespace Game::Dailies
