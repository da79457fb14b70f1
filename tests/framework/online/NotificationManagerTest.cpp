/*
 * Tests how the notification manager asks for permission, schedules by kind and reads its
 * definitions, and how the desktop service delivers what is due. Start builds a new manager while
 * the device service stays installed, so a second Start finds the grant and the pending list of
 * the first. Many tests therefore call Start once just for the permission. A scripted service
 * replaces the desktop one where the answer must come late or be a refusal, and it has to be
 * installed before Start.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/online/Notifications.h"
#include "engine/platform/SettingsStore.h"
#include "framework/localization/StringTables.h"
#include "framework/online/NotificationManager.h"
#include "tests/engine/online/OnlineTestSupport.h"
#include "tests/support/EngineTest.h"

using namespace Game::Notifications;
using engine::online::DesktopNotifications;
using engine::online::NotificationPermission;

namespace {

// Returns the game's own definitions, the default for Start. The path is used without a check, so
// the resource must be present.
std::string Definitions() {
  std::ifstream in(*engine::Resources::FilePath("notifications/Notifications.json"));
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A device service that answers the settings only when told, and counts what it is asked.
class ScriptedNotifications : public engine::online::LocalNotifications {
 public:
  // Stays without an answer until a test calls SetValue, which plays a device that is slow to
  // report its settings.
  engine::Async<engine::online::NotificationSettings> settings;
  NotificationPermission permission = NotificationPermission::Authorized;
  int scheduled = 0, accessRequests = 0, settingsPages = 0;

  engine::Async<engine::online::NotificationSettings> GetSettings() override { return settings; }
  engine::Async<NotificationPermission> RequestAccess() override {
    ++accessRequests;
    return engine::Async<NotificationPermission>::FromValue(permission);
  }
  engine::Async<bool> RegisterForPush() override { return engine::Async<bool>::FromValue(false); }
  void UnregisterForPush() override {}
  bool IsRegisteredForPush() const override { return false; }
  engine::Async<engine::Unit> Schedule(const std::string&, const std::string&, double, bool) override {
    ++scheduled;
    return engine::Async<engine::Unit>::FromValue({});
  }
  // Nothing is reported as pending, so whatever a manager on this service calls scheduled comes
  // from its own record.
  engine::Async<std::vector<std::string>> ScheduledIds() override {
    return engine::Async<std::vector<std::string>>::FromValue({});
  }
  void Cancel(const std::string&) override {}
  void CancelAll() override {}
  void OpenAppSettings() override { ++settingsPages; }
};

class NotificationManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SettingsStore::SetDataDirectory(folder.Path());
    // Notification titles are looked up as localized text, so the tables are loaded afresh for
    // each test.
    Game::Localization::StringTables::Reload();
    UseDesktop();
  }
  void TearDown() override {
    engine::online::Notifications::Use(nullptr);
    engine::SettingsStore::SetDataDirectory("");
    engine::SettingsStore::Reload();
    EngineTest::TearDown();
  }
  void UseDesktop() {
    // The schedule file lies in the temporary folder. The lambda below captures the fixture, so
    // TearDown takes the service out of use before the fixture goes.
    desktop = std::make_shared<DesktopNotifications>(folder.File("notifications.json"));
    desktop->SetNotifier([this](const std::string&, const std::string& body) {
      shown.push_back(body);
      // True tells the service that the text was shown. On false it writes the text to the log
      // instead, as the delivery test checks.
      return true;
    });
    engine::online::Notifications::Use(desktop);
  }
  // A start of the game: a fresh scene with the manager, a few frames for the answers.
  NotificationManager& Start(const std::string& definitions = Definitions()) {
    engine::Application::Get().Reset();
    auto& o = engine::SceneObject::Create("Game Services");
    // Holding the object in its building state lets the definitions be set before the manager
    // starts up and reads them.
    engine::World::Get().BeginBuilding(o);
    auto& m = o.AddComponent<NotificationManager>();
    m.NotificationsJsonFile = definitions;
    engine::World::Get().EndBuilding(o);
    Frames(3);
    return m;
  }
  // Counts matching messages since the last ClearLog, for checks where once and twice must be told
  // apart.
  int Count(const std::string& text) const {
    int n = 0;
    for (const auto& l : Logged())
      if (l.message.find(text) != std::string::npos) ++n;
    return n;
  }

  online_test::TempFolder folder;
  std::shared_ptr<DesktopNotifications> desktop;
  std::vector<std::string> shown;
};

TEST_F(NotificationManagerTest, TheFirstStartAsksForAccessAndSchedulesNothingUntilTheNext) {
  auto& m = Start();
  EXPECT_EQ(Count("[Local Notifications] Request for access finished."), 1);
  EXPECT_TRUE(LogContains("[Local Notifications] Permission Status : NotDetermined"));
  // This manager read its settings before access was granted, so it asks a second time instead of
  // scheduling. It still records the kind, which is why IsScheduled is true while the device has
  // nothing pending.
  m.ScheduleNotificationOfType(NotificationType::Callback);  // the hub starts
  Frames(3);
  EXPECT_EQ(Count("[Local Notifications] Request for access finished."), 2) << "asked again";
  EXPECT_TRUE(desktop->Pending().empty());
  EXPECT_TRUE(m.IsScheduled(NotificationType::Callback)) << "recorded in every case";
  EXPECT_TRUE(LogContains("[Notifications] Notification Scheduled Callback"));

  // Clears the log so that the status line below must come from the second start.
  ClearLog();
  auto& next = Start();  // the grant holds from now on
  EXPECT_TRUE(LogContains("[Local Notifications] Permission Status : Authorized"));
  next.ScheduleNotificationOfType(NotificationType::Callback);
  Frames(3);
  auto pending = desktop->Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].Id, "Callback");
  EXPECT_EQ(pending[0].Title, "Sua moto está com saudade. Bora dar um rolê?");
  EXPECT_TRUE(pending[0].Repeats);
  EXPECT_TRUE(LogContains("[Local Notifications] Request to schedule notification completed successfully."));
}

TEST_F(NotificationManagerTest, TheSecondHubEntryPushesTheCallbackOutAndOtherKindsGoOnce) {
  Start();  // the access grant
  auto& m = Start();
  m.ScheduleNotificationOfType(NotificationType::Callback);
  Frames(3);
  double firstDue = desktop->Pending().at(0).DueAt;
  m.ScheduleNotificationOfType(NotificationType::Callback);
  Frames(3);
  EXPECT_EQ(Count("[Notifications] Callback Schedule Canceled, preparing for reschedule..."), 1);
  ASSERT_EQ(desktop->Pending().size(), 1u);
  // Equal times are allowed, because the clock may not have moved between the two requests.
  EXPECT_GE(desktop->Pending()[0].DueAt, firstDue);

  m.ScheduleNotificationOfType(NotificationType::Sales);
  // The second request arrives while the first still waits for its title and the third after it is
  // done. Neither may schedule again, so one log line remains. Only the callback kind is cancelled
  // and set anew.
  m.ScheduleNotificationOfType(NotificationType::Sales);  // before the first has its title
  Frames(3);
  m.ScheduleNotificationOfType(NotificationType::Sales);
  Frames(3);
  EXPECT_EQ(Count("[Notifications] Notification Scheduled Sales"), 1);
  // One pending callback and one sales notification make 2, and the cancellation below leaves the
  // callback.
  EXPECT_EQ(desktop->Pending().size(), 2u);

  m.CancelScheduledNotificationOfType(NotificationType::Sales);
  EXPECT_FALSE(m.IsScheduled(NotificationType::Sales));
  EXPECT_EQ(desktop->Pending().size(), 1u);
}

TEST_F(NotificationManagerTest, OnlyIdsThatNameAKindAreTakenFromTheDevice) {
  Start();
  // These go straight to the device, past the manager, so only the next start can learn of them.
  // Bogus matches no kind and is left out of its list.
  desktop->Schedule("Callback", "a", 100, false);
  desktop->Schedule("Bogus", "b", 100, false);
  auto& m = Start();
  EXPECT_EQ(m.ScheduledNotifications(), (std::vector<NotificationType>{NotificationType::Callback}));
}

TEST_F(NotificationManagerTest, DueNotificationsAreShownAndRepeatingOnesComeBack) {
  Start();
  auto& m = Start();
  m.ScheduleNotificationOfType(NotificationType::Callback);
  m.ScheduleNotificationOfType(NotificationType::News);
  Frames(3);
  // The first pending entry is the callback, as the id check further down confirms. Its due time
  // is the reference for the deliveries that follow.
  double due = desktop->Pending().at(0).DueAt;
  EXPECT_EQ(desktop->DeliverDue(due - 10), 0);
  // At one second past the callback's time the news is not due yet, so the count is 1.
  EXPECT_EQ(desktop->DeliverDue(due + 1), 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"Sua moto está com saudade. Bora dar um rolê?"}));
  auto pending = desktop->Pending();
  ASSERT_EQ(pending.size(), 2u) << "the repeating reminder stays";
  EXPECT_EQ(pending[0].Id, "Callback");
  // The interval is one day, 86400 seconds, and the new time is measured from delivery with a
  // second of tolerance.
  EXPECT_NEAR(pending[0].DueAt - due, 86400, 1) << "one interval later";

  // The running game shows what came due on the worker thread.
  shown.clear();
  // A delay of 0 makes it due at once, ready for the next poll.
  desktop->Schedule("Updates", "Chegou!", 0, false);
  Frames(1);
  desktop->Poll();
  // Delivery runs on another thread, so shown may be read only after the worker has finished.
  engine::WaitForWorkerIdle();
  EXPECT_EQ(shown, (std::vector<std::string>{"Chegou!"}));

  desktop->SetNotifier([](const std::string&, const std::string&) { return false; });  // no desktop service
  // More than three days on, the callback and the news are both due. The callback counts once
  // although several intervals have passed, so the result is 2.
  EXPECT_EQ(desktop->DeliverDue(due + 3 * 86400 + 10), 2);
  EXPECT_TRUE(LogContains("[Local Notifications] News: Novidades na cidade! Venha conferir."));
}

TEST_F(NotificationManagerTest, ARequestBeforeTheSettingsArriveRecordsNothing) {
  auto scripted = std::make_shared<ScriptedNotifications>();
  engine::online::Notifications::Use(scripted);
  auto& m = Start();
  // Until the settings arrive the manager cannot tell whether it may schedule, so it drops the
  // request and leaves no record. A later request is then not mistaken for a repeat.
  m.ScheduleNotificationOfType(NotificationType::Sales);
  Frames(3);
  EXPECT_FALSE(m.IsScheduled(NotificationType::Sales));
  EXPECT_EQ(scripted->scheduled, 0);
  EXPECT_TRUE(LogContains("Notification settings not read yet: Sales not scheduled"));

  // With the answer being a refusal, the request leads to the settings page. The device gets
  // nothing, yet the kind is now recorded.
  scripted->settings.SetValue({NotificationPermission::Denied, false});
  m.ScheduleNotificationOfType(NotificationType::Sales);
  Frames(3);
  EXPECT_EQ(scripted->settingsPages, 1) << "denied: the settings page opens";
  EXPECT_EQ(scripted->scheduled, 0);
  EXPECT_TRUE(m.IsScheduled(NotificationType::Sales));
}

TEST_F(NotificationManagerTest, MissingDefinitionsFallBackToFailed) {
  // Two of the six kinds are defined. News keeps its own entry, while NovaBike has none and takes
  // the one named Failed.
  auto& m = Start(R"([{"notificationId": "Failed", "notificationTitle": "notification_failed_title", "time": 60},
                      {"notificationId": "News", "notificationTitle": "notification_news_title", "time": 120}])");
  EXPECT_TRUE(LogContains("[Notifications] Only 2 of 6 notification definitions; the others use Failed's"));
  EXPECT_EQ(m.Library().GetNotificationIdFromDictionaryOfType(NotificationType::News), "News");
  EXPECT_EQ(m.Library().GetNotificationIdFromDictionaryOfType(NotificationType::NovaBike), "Failed");

  // Start resets the application, so m must not be used from here on. Text that is not JSON leaves
  // the library empty, and lookups still answer Failed instead of breaking.
  auto& broken = Start("not json");
  EXPECT_EQ(broken.Library().Count(), 0);
  EXPECT_EQ(broken.Library().GetNotificationIdFromDictionaryOfType(NotificationType::Sales), "Failed");
  EXPECT_GE(CountLogged(engine::LogType::Info), 1);
}

TEST_F(NotificationManagerTest, AnUnreadableScheduleFileStartsEmpty) {
  {
    std::ofstream out(folder.File("notifications.json"));
    out << "{ broken";
  }
  // The service was built in SetUp, before this file was written, so the file is read only now, on
  // use. The unreadable content becomes an empty list, and scheduling works again afterwards.
  EXPECT_TRUE(desktop->Pending().empty());
  EXPECT_TRUE(LogContains("unreadable, starting empty"));
  desktop->Schedule("News", "t", 5, false);
  EXPECT_EQ(desktop->Pending().size(), 1u);
}

}  // namespace
