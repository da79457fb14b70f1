/*
 * Wraps the asynchronous notification service and keeps one snapshot of its settings.
 * StartBreloLocalNotifications has to come first: its answer reaches OnSettings, which fills
 * _settings, and creating a notification depends on that value. An undecided permission leads on
 * to the access request and the push registration. Answers arrive in callbacks, and failures there
 * are logged and not thrown.
 */
#include "framework/online/BreloLocalNotifications.h"

#include "engine/core/Log.h"
#include "framework/console/ConsoleLog.h"

namespace Game::Notifications {

using engine::online::NotificationPermission;
using engine::online::NotificationPermissionName;
using engine::online::Notifications;
using taConsole::ConsoleLog;

void BreloLocalNotifications::StartBreloLocalNotifications() {
  ConsoleLog::Log("[Local Notifications] Starting Notification Services...");
  // The callback holds a raw this, so it also carries a weak pointer to _life, which expires with
  // this object. That check has to come before any member is used.
  Notifications::Get().GetSettings().Then([this, life = std::weak_ptr<int>(_life)](
                                                const engine::Async<engine::online::NotificationSettings>& a) {
    if (life.expired()) return;
    if (a.IsFaulted()) {
      engine::Log::Error("[Local Notifications] Could not read the notification settings: " + a.ErrorMessage());
      return;
    }
    OnSettings(a.Value());
  });
}

void BreloLocalNotifications::OnSettings(const engine::online::NotificationSettings& settings) {
  // Stored ahead of the early return and of VerifyPushRegistration, since both that method and
  // later notification requests read it.
  _settings = settings;
  const std::string status =
      std::string("[Local Notifications] Permission Status : ") + NotificationPermissionName(settings.PermissionStatus);
  if (settings.PermissionStatus != NotificationPermission::NotDetermined) {
    ConsoleLog::Log(status);
    return;
  }
  ConsoleLog::Log(std::string("[Local Notifications] Settings: permission ") +
                  NotificationPermissionName(settings.PermissionStatus) + ", push notifications " +
                  (settings.PushNotificationEnabled ? "enabled" : "disabled"));
  ConsoleLog::Log(status);
  // This only starts the request. The next call does not wait for the answer and works from the
  // push setting already read.
  RequestAccess();
  VerifyPushRegistration();
}

// The answer is logged and nothing else: _settings keeps the old permission. The callback uses no
// member, so it needs no life check.
void BreloLocalNotifications::RequestAccess() {
  Notifications::Get().RequestAccess().Then([](const engine::Async<NotificationPermission>& a) {
    ConsoleLog::Log("[Local Notifications] Request for access finished.");
    if (a.IsFaulted()) {
      engine::Log::Error("[Local Notifications] Request for access failed: " + a.ErrorMessage());
      return;
    }
    ConsoleLog::Log(std::string("[Local Notifications] Notification access status: ") +
                    NotificationPermissionName(a.Value()));
  });
}

void BreloLocalNotifications::VerifyPushRegistration() {
  auto& service = Notifications::Get();
  // Without settings, or with push turned off, any registration is withdrawn and the flag is
  // cleared at once, with no answer to wait for.
  if (!_settings || !_settings->PushNotificationEnabled) {
    service.UnregisterForPush();
    _isRegistered = false;
    return;
  }
  service.RegisterForPush().Then([this, life = std::weak_ptr<int>(_life)](const engine::Async<bool>& a) {
    if (life.expired()) return;
    if (a.IsFaulted()) {
      engine::Log::Error("[Local Notifications] Remote notification registration failed with error. Error: " +
                         a.ErrorMessage());
      _isRegistered = false;
      return;
    }
    // A request can finish without a fault and still carry false, so the flag follows the value.
    _isRegistered = a.Value();
    engine::Log::Info("[Local Notifications] Remote notification registration finished successfully.");
  });
}

void BreloLocalNotifications::CreateBreloLocalNotification(const std::string& notificationID,
                                                           const std::string& notificationTitle, double time,
                                                           bool canRepeat) {
  engine::Log::Info("[Local Notifications] Trying to create Notification...");
  // Before the settings answer has arrived the permission is unknown, and the notification is
  // dropped, not queued.
  if (!_settings) return;
  switch (_settings->PermissionStatus) {
    case NotificationPermission::NotDetermined:
      // Only access is asked for here. The notification itself is not kept, so the caller has to
      // create it again later.
      RequestAccess();
      return;
    case NotificationPermission::Denied:
      Notifications::Get().OpenAppSettings();
      return;
    case NotificationPermission::Authorized:
      break;
  }
  Notifications::Get().Schedule(notificationID, notificationTitle, time, canRepeat).Then([](const auto& a) {
    if (a.IsFaulted())
      engine::Log::Error("[Local Notifications] Request to schedule notification failed with error. Error: " +
                         a.ErrorMessage());
    else
      engine::Log::Info("[Local Notifications] Request to schedule notification completed successfully.");
  });
}

// onIds must be callable, because it is called on success and on failure alike. It is moved into
// the callback, so it stays valid after this method returns.
void BreloLocalNotifications::GetScheduledNotificationsIds(std::function<void(const std::vector<std::string>&)> onIds) {
  Notifications::Get().ScheduledIds().Then([onIds = std::move(onIds)](const auto& a) {
    if (a.IsFaulted()) {
      engine::Log::Error("[Local Notifications] Request for fetch scheduled notifications failed with error. Error: " +
                         a.ErrorMessage());
      // The caller still gets its answer, but an empty list can mean either a failure or that
      // nothing is scheduled.
      onIds({});
      return;
    }
    onIds(a.Value());
  });
}

void BreloLocalNotifications::CancelNotificationWithID(const std::string& id) { Notifications::Get().Cancel(id); }

void BreloLocalNotifications::CancelAllScheduledNotifications() { Notifications::Get().CancelAll(); }

}  // namespace Game::Notifications
