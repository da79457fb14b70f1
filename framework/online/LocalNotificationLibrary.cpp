/*
 * Turns the JSON definitions into a table keyed by notification type and answers lookups from it,
 * with a fallback. Parse reads the array into a list, StartDictionary pairs each list position
 * with the enum value of the same number, and the getters read the resulting map. Until
 * StartDictionary has run, lookups get the built-in definition.
 */
#include "framework/online/LocalNotificationLibrary.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "framework/console/ConsoleLog.h"

namespace Game::Notifications {

using taConsole::ConsoleLog;

namespace {
// Indexed by the enum's value, so the order here must follow NotificationType.
constexpr const char* kNames[kNotificationTypeCount] = {"Failed", "News", "Updates", "Sales", "Callback", "NovaBike"};
}

const char* NotificationTypeName(NotificationType type) {
  int i = static_cast<int>(type);
  // A value outside the enum, such as a cast 6, gives "Failed" instead of reading past the array.
  return i >= 0 && i < kNotificationTypeCount ? kNames[i] : "Failed";
}

std::optional<NotificationType> NotificationTypeFromName(const std::string& text) {
  for (int i = 0; i < kNotificationTypeCount; ++i)
    if (text == kNames[i]) return static_cast<NotificationType>(i);
  return std::nullopt;
}

NotificationList NotificationList::Parse(const std::string& json) {
  NotificationList list;
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(json);
  } catch (const std::exception& e) {
    ConsoleLog::Log(std::string("[Notifications] Notification definitions unreadable: ") + e.what(),
                    ConsoleLog::LogType::Error);
    return list;
  }
  if (!j.is_array()) {
    ConsoleLog::Log("[Notifications] Notification definitions are not a list", ConsoleLog::LogType::Error);
    return list;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    try {
      NotificationDTO d;
      // A missing id throws and so ends the list. The other three fields may be absent and then
      // take their defaults, but a value of the wrong type throws as well.
      d.notificationId = j[i].at("notificationId").get<std::string>();
      d.notificationTitle = j[i].value("notificationTitle", "");
      d.time = j[i].value("time", 0.0);
      d.canRepeat = j[i].value("canRepeat", false);
      list.Notifications.push_back(std::move(d));
    } catch (const std::exception& e) {
      // A bad entry would shift every later type onto the wrong definition: stop here.
      ConsoleLog::Log("[Notifications] Notification definition " + std::to_string(i) + " unreadable: " + e.what(),
                      ConsoleLog::LogType::Error);
      break;
    }
  }
  return list;
}

void LocalNotificationLibrary::StartDictionary(const std::string& json) {
  _dictionary.clear();
  NotificationList list = NotificationList::Parse(json);
  // Entries beyond the known types are ignored. With four entries, types 0 to 3 get their own, and
  // lookups of Callback and NovaBike find Failed's.
  int count = std::min(static_cast<int>(list.Notifications.size()), kNotificationTypeCount);
  for (int v = 0; v < count; ++v) _dictionary[static_cast<NotificationType>(v)] = list.GetNotificationByIndex(v);
  if (count < kNotificationTypeCount)
    ConsoleLog::Log("[Notifications] Only " + std::to_string(count) + " of " +
                        std::to_string(kNotificationTypeCount) + " notification definitions; the others use Failed's",
                    ConsoleLog::LogType::Error);
}

// The reference points into the table or at _bareFailed, so one taken from the table must not be
// kept across another StartDictionary. Since index 0 is filled first, _bareFailed answers only
// while the table is empty.
const NotificationDTO& LocalNotificationLibrary::GetNotificationInfoFromDictionaryOfType(NotificationType type) const {
  if (auto it = _dictionary.find(type); it != _dictionary.end()) return it->second;
  if (auto it = _dictionary.find(NotificationType::Failed); it != _dictionary.end()) return it->second;
  return _bareFailed;
}

const std::string& LocalNotificationLibrary::GetNotificationIdFromDictionaryOfType(NotificationType type) const {
  return GetNotificationInfoFromDictionaryOfType(type).notificationId;
}

}  // namespace Game::Notifications
