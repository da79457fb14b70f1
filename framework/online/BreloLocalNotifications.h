// The game's side of the device's local-notification service: it fetches the
// notification settings once at start (permission and push), asks for access when
// the permission is not decided yet, and creates, lists and cancels notifications.
// Decisions use the settings read at start: a permission granted during the run takes
// effect at the next start.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/online/Notifications.h"

namespace Game::Notifications {

class BreloLocalNotifications {
 public:
  void StartBreloLocalNotifications();
  // Has the settings answer arrived?
  bool HasSettings() const { return _settings.has_value(); }
  const std::optional<engine::online::NotificationSettings>& Settings() const { return _settings; }
  bool IsRegistered() const { return _isRegistered; }

  // Acts on the permission read at start: not determined asks for access, denied
  // opens the device's settings page, authorized schedules.
  void CreateBreloLocalNotification(const std::string& notificationID, const std::string& notificationTitle,
                                    double time, bool canRepeat);
  void GetScheduledNotificationsIds(std::function<void(const std::vector<std::string>&)> onIds);
  void CancelNotificationWithID(const std::string& id);
  void CancelAllScheduledNotifications();

 private:
  void OnSettings(const engine::online::NotificationSettings& settings);
  void RequestAccess();
  void VerifyPushRegistration();

  std::optional<engine::online::NotificationSettings> _settings;
  bool _isRegistered = false;
  std::shared_ptr<int> _life = std::make_shared<int>(0);  // answers after we are gone are dropped
};

}  // namespace Game::Notifications
