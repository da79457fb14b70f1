#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/online/Ads.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/injection/Container.h"
#include "framework/online/AdControllerEntity.h"
#include "framework/online/InterstitialAdEntity.h"
#include "framework/signals/AdSignals.h"
#include "framework/signals/SignalSystem.h"
#include "tests/engine/online/OnlineTestSupport.h"
#include "tests/support/EngineTest.h"

using namespace Game::Ads;
using engine::SettingsStore;
using Game::Signals::Ads::AdsRewardedSignal;
using Game::Signals::Ads::AdWatchedSignal;
using Game::Signals::Ads::ShowAdSignal;

namespace {

engine::DateTime Day(int year, int month, int day) {
  return engine::DateTime(year, month, day, 12, 0, 0, 0, engine::DateTimeKind::Utc);
}

// An ads service whose loads fail the first n times.
class FlakyAds : public engine::online::LocalAds {
 public:
  int failures = 1;
  void Load(const std::string& unit, engine::online::AdsLoadListener listener) override {
    // With failures at 1 the first load compares 1 > 0 and fails, leaving 0; the second compares 0
    // > 0 and goes on to LocalAds.
    if (failures-- > 0) {
      // The listener is answered inside Load itself, so a caller sees the failure before Load has
      // returned.
      listener.OnAdFailedToLoad(unit, engine::online::AdsLoadError::NoFill, "nothing to show");
      return;
    }
    LocalAds::Load(unit, std::move(listener));
  }
};

class AdsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Settings go to the test's own temporary folder, so counts stored by one test cannot leak
    // into the next.
    engine::SettingsStore::SetDataDirectory(folder.Path());
    engine::online::Ads::Use(std::make_shared<engine::online::LocalAds>());
    today = Day(2026, 5, 5);
  }
  void TearDown() override {
    // The service and the data directory are global. They are let go here, while folder still
    // exists, because the folder is a member that goes only after TearDown.
    engine::online::Ads::Use(nullptr);
    engine::SettingsStore::SetDataDirectory("");
    engine::SettingsStore::Reload();
    EngineTest::TearDown();
  }
  // A start of the game on the clock's day: container, a scene bus, the two ad components.
  void Start() {
    // The order matters: the day is fixed and the bus bound before the components are added, so
    // both are in place for whatever they do on their first frames.
    engine::Application::Get().Reset();
    engine::Clock::SetFixedUtc(today);
    engine::Clock::SetLocalOffsetMinutes(0);
    // Reads the settings again, so values seen after a restart are those that were really stored.
    SettingsStore::Reload();
    taJect::Container::Initialize();
    bus = std::make_shared<Game::Signals::SignalSystem>();
    taJect::Container::Bind<Game::Signals::SignalSystem>().To(bus);
    auto& o = engine::SceneObject::Create("Ads");
    controller = &o.AddComponent<AdControllerEntity>();
    interstitial = &o.AddComponent<InterstitialAdEntity>();
    // The counters are per start, and the listeners sit on the new bus, so a signal sent on an
    // earlier bus is not mixed into the expectations by hand.
    rewarded = 0;
    watched = 0;
    bus->Listen<AdsRewardedSignal>([this] { ++rewarded; });
    bus->Listen<AdWatchedSignal>([this] { ++watched; });
    Frames(2);
  }
  // The player asks for an ad and skips it as soon as the stand-in screen is up.
  void WatchAndSkip() {
    bus->Trigger<ShowAdSignal>();
    // Waits up to ten frames for the screen. The bound turns an ad that never appears into the
    // failed assertion below instead of an endless loop.
    for (int i = 0; i < 10 && !engine::online::LocalAdScreen::Showing(); ++i) Frames(1);
    auto* screen = engine::online::LocalAdScreen::Showing();
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_NE(screen, nullptr) << "the ad is on screen";
    Frames(1);
    ASSERT_TRUE(engine::EventSystem::Current().Click(*screen->SkipButton));
    Frames(1);
  }
  // The reference belongs to the current controller, so fetch it anew after each Start.
  AdsRewardInfo& Info() { return *controller->RewardInfo(); }

  online_test::TempFolder folder;
  std::shared_ptr<Game::Signals::SignalSystem> bus;
  AdControllerEntity* controller = nullptr;
  InterstitialAdEntity* interstitial = nullptr;
  int rewarded = 0, watched = 0;
  engine::DateTime today;
};

TEST_F(AdsTest, TheThirdAdOfTheDayReachesTheLimitOnceAndTheCountSurvivesARestart) {
  Start();
  EXPECT_TRUE(LogContains("[AdController] Ads initialization complete."));
  WatchAndSkip();
  WatchAndSkip();
  EXPECT_EQ(watched, 2) << "a skipped ad counts as watched";
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(SettingsStore::GetInt("DailyAdsWatched"), 2);
  // The third ad takes the count from 2 to the limit of 3, which sends the reward signal once. The
  // fourth still counts, giving 4 after the restart, but sends no second signal.
  WatchAndSkip();
  EXPECT_EQ(rewarded, 1);
  EXPECT_TRUE(Info().GotReward);
  EXPECT_EQ(SettingsStore::GetInt("AdsRewarded"), 1);
  // Only the day of the month is stored: 5 for 5 May.
  EXPECT_EQ(SettingsStore::GetInt("AdsRewardedLastDay"), 5);
  WatchAndSkip();
  EXPECT_EQ(rewarded, 1) << "today's limit is reached once";
  EXPECT_TRUE(LogContains("[Ads] Ad finished, rewarding..."));

  Start();  // later the same day
  EXPECT_TRUE(Info().GotReward);
  EXPECT_EQ(Info().DailyWatchedAds, 4);
  // The container must hand out the very object the controller works on, not a copy, hence the
  // comparison of addresses.
  AdsRewardInfo* bound = nullptr;
  ASSERT_TRUE(taJect::Container::TryResolvePermanent(bound));
  EXPECT_EQ(bound, &Info());
}

TEST_F(AdsTest, TheCounterComparesOnlyTheDayOfTheMonth) {
  Start();
  for (int i = 0; i < 3; ++i) WatchAndSkip();
  today = Day(2026, 6, 5);  // a month later, the same day
  Start();
  EXPECT_TRUE(Info().GotReward);
  EXPECT_FALSE(LogContains("[Ads] Resetting Counter..."));
  // Stored day 5 against day 6 differs, so this start clears the count, where 5 June against 5 May
  // did not.
  today = Day(2026, 6, 6);
  Start();
  EXPECT_FALSE(Info().GotReward);
  EXPECT_EQ(Info().DailyWatchedAds, 0);
  EXPECT_TRUE(LogContains("[Ads] Resetting Counter..."));
  EXPECT_FALSE(Info().Reset) << "the start's check is not the running one";
}

TEST_F(AdsTest, TheRunningGameResetsOnANewDayAndTheCommandResetsButKeepsTheDay) {
  Start();
  for (int i = 0; i < 3; ++i) WatchAndSkip();
  // Only the clock moves here, without a new Start, so the reset must come from the check that
  // runs each frame. That check sets Reset, unlike the one at start-up.
  engine::Clock::SetFixedUtc(Day(2026, 5, 6));
  Frames(1);
  EXPECT_FALSE(Info().GotReward);
  EXPECT_TRUE(Info().Reset);
  EXPECT_EQ(SettingsStore::GetInt("DailyAdsWatched"), 0);

  for (int i = 0; i < 3; ++i) WatchAndSkip();
  controller->ResetAds();
  EXPECT_FALSE(Info().GotReward);
  EXPECT_EQ(Info().DailyWatchedAds, 0);
  EXPECT_EQ(SettingsStore::GetInt("AdsRewarded"), 0);
  // The three ads after the day change stored day 6. The command clears the count and the flag but
  // leaves that day alone.
  EXPECT_EQ(SettingsStore::GetInt("AdsRewardedLastDay"), 6);
}

TEST_F(AdsTest, TwoRequestsInARowShowOneAdAndAnAdditiveLoadCountsItOnce) {
  engine::SceneManager::Register(70, "Scenes/Ad Test Extra", "Ad Test Extra", [](engine::Scene&) {});
  Start();
  engine::SceneManager::LoadScene("Ad Test Extra", engine::LoadSceneMode::Additive);
  Frames(2);
  bus->Trigger<ShowAdSignal>();
  bus->Trigger<ShowAdSignal>();
  Frames(3);
  EXPECT_EQ(CountLogged(engine::LogType::Info) > 0, true);
  // Two requests were sent back to back, and a single load line proves that the second was ignored
  // while the first was under way.
  int loads = 0;
  for (const auto& l : Logged())
    if (l.message.find("[Ads] Loading Ad: Interstitial_Android") != std::string::npos) ++loads;
  EXPECT_EQ(loads, 1);
  auto* screen = engine::online::LocalAdScreen::Showing();
  ASSERT_NE(screen, nullptr);
  // The extra half second carries the clock past the ad's full length, so it closes without a
  // click.
  Seconds(engine::online::LocalAds::kAdSeconds + 0.5f);  // watched to its end
  EXPECT_EQ(engine::online::LocalAdScreen::Showing(), nullptr);
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(Info().DailyWatchedAds, 1) << "one handler on the bus, however often a scene loads";
  engine::SceneManager::ClearRegistry();
}

TEST_F(AdsTest, AFailedLoadEndsTheRequestAndTheNextOneTriesAgain) {
  auto flaky = std::make_shared<FlakyAds>();
  // The service is swapped before Start, so the components work with the failing one from the
  // beginning.
  engine::online::Ads::Use(flaky);
  Start();
  bus->Trigger<ShowAdSignal>();
  Frames(2);
  EXPECT_TRUE(LogContains("[Ads] Error loading Ad Unit: Interstitial_Android - NO_FILL - nothing to show"));
  EXPECT_FALSE(interstitial->Showing());
  // The single failure is used up, so this request loads. It also shows that the failed request
  // did not leave the component busy.
  WatchAndSkip();
  EXPECT_EQ(watched, 1);
}

}  // namespace
