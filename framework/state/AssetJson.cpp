/*
 * Holds the non-template parts behind the header's readers: the list check, which throws, and the
 * wording of the two error logs, which do not stop the caller.
 */
#include "framework/state/AssetJson.h"

#include <stdexcept>
#include <string>

#include "framework/console/ConsoleLog.h"

namespace AssetJson {

using taConsole::ConsoleLog;

const nlohmann::json& ListAt(const nlohmann::json& j, const char* key, const char* notAList) {
  const nlohmann::json& list = j.at(key);
  // The + binds before the ?:, so notAList is used whole, while key "Items" without it gives
  // "Items must be a list".
  if (!list.is_array()) throw std::invalid_argument(notAList ? std::string(notAList) : std::string(key) + " must be a list");
  return list;
}

void LogBadEntry(std::string_view entry, size_t index, std::string_view failure, const char* reason) {
  ConsoleLog::Log(std::string(entry) + " " + std::to_string(index) + " " + std::string(failure) + ": " + reason,
                  ConsoleLog::LogType::Error);
}

void LogLoadFailure(std::string_view tag, const std::string& path, std::string_view consequence) {
  ConsoleLog::Log(std::string(tag) + " Could not load '" + path + "': " + std::string(consequence),
                  ConsoleLog::LogType::Error);
}

}  // namespace AssetJson
