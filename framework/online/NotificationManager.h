// Local notifications of the game: one manager for the whole run (made in the boot
// scene, kept across scenes; a second one destroys itself). It reads the definitions
// (NotificationsJsonFile), remembers which kinds it has scheduled (seeded at start from
// the device's scheduled notifications whose id names a kind), and schedules them with
// their localized titles. The hub schedules Callback at every start, which pushes that
// reminder out to its full delay again; any other kind is scheduled once per run.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/online/BreloLocalNotifications.h"
#include "framework/online/LocalNotificationLibrary.h"

namespace Game::Notifications {

class NotificationManager : public engine::Component {
 public:
  static constexpr float kPollSeconds = 5.f;  // how often due notifications are shown

  static NotificationManager* Instance() { return _instance.Get(); }

  std::string NotificationsJsonFile;  // the definitions' JSON text (set before the manager wakes)

  void ScheduleNotificationOfType(NotificationType type);
  void SendNotificationOfType(NotificationType type);
  void CancelScheduledNotificationOfType(NotificationType type);
  void CancelAllScheduledNotifications();

  bool IsScheduled(NotificationType type) const;
  const std::vector<NotificationType>& ScheduledNotifications() const { return _scheduledNotifications; }
  const LocalNotificationLibrary& Library() const { return _localNotificationLibrary; }
  const BreloLocalNotifications& Service() const { return *_breloLocalNotifications; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<NotificationManager> _instance;
  std::unique_ptr<BreloLocalNotifications> _breloLocalNotifications;
  LocalNotificationLibrary _localNotificationLibrary;
  std::vector<NotificationType> _scheduledNotifications;
  std::set<NotificationType> _sending;  // waiting for their title
  bool _duplicate = false;
  float _sincePoll = 0;
};

// Schedules its kind from the scene (bound to a button or an event).
class NotificationCaller : public engine::Component {
 public:
  NotificationType _type = NotificationType::Failed;
  void Notify();
};

}  // namespace Game::Notifications
