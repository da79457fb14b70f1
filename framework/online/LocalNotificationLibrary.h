// The six kinds of local notification and their definitions, read from a JSON text
// asset: an array of {"notificationId", "notificationTitle" (a localization key),
// "time" (seconds from scheduling), "canRepeat"} in NotificationType order, element i
// defining type i. A kind without a definition uses Failed's.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Game::Notifications {

enum class NotificationType : int { Failed = 0, News = 1, Updates = 2, Sales = 3, Callback = 4, NovaBike = 5 };
constexpr int kNotificationTypeCount = 6;

const char* NotificationTypeName(NotificationType type);
// The type whose name is text ("Callback"); nullopt for any other text.
std::optional<NotificationType> NotificationTypeFromName(const std::string& text);

struct NotificationDTO {
  std::string notificationId;
  std::string notificationTitle;
  double time = 0;
  bool canRepeat = false;
};

struct NotificationList {
  std::vector<NotificationDTO> Notifications;
  const NotificationDTO& GetNotificationByIndex(int index) const {
    return Notifications.at(static_cast<size_t>(index));
  }
  // Reads the asset's text; a bad text or entry is logged and gives fewer entries.
  static NotificationList Parse(const std::string& json);
};

class LocalNotificationLibrary {
 public:
  // Fills the table from the asset's text. Fewer than six definitions: an Error line,
  // and the missing types fall back to Failed's (or to a bare "Failed" definition).
  void StartDictionary(const std::string& json);
  const NotificationDTO& GetNotificationInfoFromDictionaryOfType(NotificationType type) const;
  const std::string& GetNotificationIdFromDictionaryOfType(NotificationType type) const;
  int Count() const { return static_cast<int>(_dictionary.size()); }

 private:
  std::map<NotificationType, NotificationDTO> _dictionary;
  NotificationDTO _bareFailed{"Failed", "notification_failed_title", 3600, false};
};

}  // namespace Game::Notifications
