/*
 * Decides whether a notification kind needs scheduling, hands the work to BreloLocalNotifications
 * and keeps its own list of scheduled kinds. A request goes from ScheduleNotificationOfType to
 * SendNotificationOfType, which looks the title up and schedules in the callback; _sending covers
 * the gap between the two. Awake has to run first, because it creates the service that scheduling
 * and cancelling depend on. Update drives the polling of the engine's notifications.
 */
#include "framework/online/NotificationManager.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/online/Notifications.h"
#include "framework/console/ConsoleLog.h"
#include "framework/localization/LocalizationController.h"

namespace Game::Notifications {

using taConsole::ConsoleLog;

void NotificationManager::Awake() {
  if (Instance() && Instance() != this) {
    // Update tests this flag, so that a duplicate doesn't poll if it still gets a frame before it
    // is gone.
    _duplicate = true;
    engine::Destroy(GetSceneObject());
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(GetSceneObject());
  _breloLocalNotifications = std::make_unique<BreloLocalNotifications>();
  _localNotificationLibrary.StartDictionary(NotificationsJsonFile);
  _breloLocalNotifications->StartBreloLocalNotifications();
  // The ids are compared with the type names, so an id that is not a type's name is left out of
  // the list. The IsScheduled test avoids a double entry for a kind that was scheduled before this
  // answer came.
  _breloLocalNotifications->GetScheduledNotificationsIds(
      [self = engine::Ref<NotificationManager>(this)](const std::vector<std::string>& ids) {
        if (!self) return;
        for (const auto& id : ids)
          if (auto type = NotificationTypeFromName(id); type && !self->IsScheduled(*type))
            self->_scheduledNotifications.push_back(*type);
      });
}

void NotificationManager::OnDestroy() {
  // A duplicate is destroyed too, and it must not clear the pointer to the surviving manager.
  if (_instance.Get() == this) _instance = nullptr;
}

void NotificationManager::Update() {
  if (_duplicate) return;
  // Unscaled time lets the polling go on while the game's time scale is zero.
  _sincePoll += engine::Time::UnscaledDeltaTime();
  if (_sincePoll < kPollSeconds) return;
  _sincePoll = 0;
  engine::online::Notifications::Get().Poll();
}

bool NotificationManager::IsScheduled(NotificationType type) const {
  return std::find(_scheduledNotifications.begin(), _scheduledNotifications.end(), type) !=
         _scheduledNotifications.end();
}

void NotificationManager::ScheduleNotificationOfType(NotificationType type) {
  if (!_breloLocalNotifications) return;
  // A kind whose title is still being looked up counts as scheduled: asking twice in a
  // row schedules once.
  if (_sending.contains(type)) return;
  if (!IsScheduled(type)) {
    SendNotificationOfType(type);
    return;
  }
  if (type != NotificationType::Callback) return;
  ConsoleLog::Log("[Notifications] Callback Schedule Canceled, preparing for reschedule...");
  // Cancelling also takes Callback off the list, and the send puts it back once its title has
  // arrived. Without this step the old schedule would not be withdrawn before the new one is made.
  CancelScheduledNotificationOfType(NotificationType::Callback);
  SendNotificationOfType(NotificationType::Callback);
}

void NotificationManager::SendNotificationOfType(NotificationType type) {
  if (!_breloLocalNotifications) return;
  // A copy, also captured by value below, because the callback may run after this method has
  // returned.
  const NotificationDTO definition = _localNotificationLibrary.GetNotificationInfoFromDictionaryOfType(type);
  // Inserted before the lookup starts, because a callback that runs at once erases it. In the
  // other order the kind would stay in _sending and block its later requests.
  _sending.insert(type);
  Localization::LocalizationController::LocalizeText(
      definition.notificationTitle,
      [self = engine::Ref<NotificationManager>(this), type, definition](const std::string& title) {
        if (!self) return;
        self->_sending.erase(type);
        // By now the kind has left _sending, and this exit doesn't add it to the list, so a later
        // request can try again.
        if (!self->_breloLocalNotifications->HasSettings()) {
          ConsoleLog::Log("[Local Notifications] Notification settings not read yet: " + definition.notificationId +
                              " not scheduled",
                          ConsoleLog::LogType::Warning);
          return;
        }
        self->_breloLocalNotifications->CreateBreloLocalNotification(definition.notificationId, title,
                                                                     definition.time, definition.canRepeat);
        if (!self->IsScheduled(type)) self->_scheduledNotifications.push_back(type);
        ConsoleLog::Log("[Notifications] Notification Scheduled " + definition.notificationId);
      });
}

void NotificationManager::CancelScheduledNotificationOfType(NotificationType type) {
  if (!IsScheduled(type) || !_breloLocalNotifications) return;
  _breloLocalNotifications->CancelNotificationWithID(
      _localNotificationLibrary.GetNotificationIdFromDictionaryOfType(type));
  std::erase(_scheduledNotifications, type);
}

void NotificationManager::CancelAllScheduledNotifications() {
  if (!_breloLocalNotifications) return;
  _breloLocalNotifications->CancelAllScheduledNotifications();
  _scheduledNotifications.clear();
}

void NotificationCaller::Notify() {
  if (auto* manager = NotificationManager::Instance()) manager->ScheduleNotificationOfType(_type);
}

}  // namespace Game::Notifications
