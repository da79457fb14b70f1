// Local notifications: the device's scheduler of reminders shown to the player later,
// even when the game is not in front. Calls answer asynchronously on the main thread.
//
// The default (DesktopNotifications) is ours: the schedule is a small JSON file in the
// data folder ("notifications.json": permission and the pending notifications with
// their due time, unix seconds). Poll() shows the notifications that came due (on the
// worker thread), through the desktop's notification service on the session D-Bus when
// one is running and in the log when none is; repeating ones are put back one interval
// later. A desktop asks
// no question: requesting access grants it, and the grant is kept for the next start.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Async.h"

namespace engine::online {

enum class NotificationPermission { NotDetermined = 0, Denied = 1, Authorized = 2 };
const char* NotificationPermissionName(NotificationPermission p);

struct NotificationSettings {
  NotificationPermission PermissionStatus = NotificationPermission::NotDetermined;
  bool PushNotificationEnabled = false;
};

struct PendingNotification {
  std::string Id;
  std::string Title;
  double DueAt = 0;      // unix seconds
  double Interval = 0;   // seconds
  bool Repeats = false;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  virtual Async<NotificationSettings> GetSettings() = 0;
  // Options badge, sound and alert, with the pre-permission dialog.
  virtual Async<NotificationPermission> RequestAccess() = 0;
  // Push registration (remote notifications); true when registered.
  virtual Async<bool> RegisterForPush() = 0;
  virtual void UnregisterForPush() = 0;
  virtual bool IsRegisteredForPush() const = 0;
  // A notification shown `seconds` from now (again every `seconds` when repeating).
  virtual Async<Unit> Schedule(const std::string& id, const std::string& title, double seconds, bool repeats) = 0;
  virtual Async<std::vector<std::string>> ScheduledIds() = 0;
  virtual void Cancel(const std::string& id) = 0;
  virtual void CancelAll() = 0;
  // The application's notification settings page of the device.
  virtual void OpenAppSettings() = 0;
  // Shows what came due (the default does it; others may do nothing).
  virtual void Poll() {}
};

// Shows one notification on the desktop; false when no notification service answers.
using DesktopNotifier = std::function<bool(const std::string& title, const std::string& body)>;

class DesktopNotifications : public LocalNotifications {
 public:
  // The schedule file; empty: "notifications.json" in the data folder.
  explicit DesktopNotifications(std::string file = "");

  Async<NotificationSettings> GetSettings() override;
  Async<NotificationPermission> RequestAccess() override;
  Async<bool> RegisterForPush() override;
  void UnregisterForPush() override;
  bool IsRegisteredForPush() const override { return _pushRegistered; }
  Async<Unit> Schedule(const std::string& id, const std::string& title, double seconds, bool repeats) override;
  Async<std::vector<std::string>> ScheduledIds() override;
  void Cancel(const std::string& id) override;
  void CancelAll() override;
  void OpenAppSettings() override;
  void Poll() override;

  // Shows what is due at `now` (unix seconds); the number shown.
  int DeliverDue(double now);
  std::vector<PendingNotification> Pending() const;
  std::string File() const;
  // The shower (default: the freedesktop service over D-Bus).
  void SetNotifier(DesktopNotifier notifier) { _notifier = std::move(notifier); }

 private:
  struct State {
    NotificationPermission permission = NotificationPermission::NotDetermined;
    std::vector<PendingNotification> pending;
  };
  State Read() const;
  bool Write(const State& s) const;
  int Deliver(double now, bool onWorker);

  std::string _file;
  bool _pushRegistered = false;
  DesktopNotifier _notifier;
};

// Shows a notification through org.freedesktop.Notifications on the session bus.
bool ShowDesktopNotification(const std::string& title, const std::string& body);

class Notifications {
 public:
  // The service in use; the default one is made on first use.
  static LocalNotifications& Get();
  static void Use(std::shared_ptr<LocalNotifications> service);  // null: back to the default
};

}  // namespace engine::online
