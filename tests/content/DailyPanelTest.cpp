// The daily challenges as a player meets them: the panel's first start draws three
// challenges, a ride in the city completes one, the panel shows Collect, collecting
// pays once and survives a restart. Also the rollover by the web date, the ad row and
// the texts of the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bike/player/PlayerLevelSystem.h"
#include "city/dailies/Daily.h"
#include "city/dailies/DailyBlueprint.h"
#include "city/dailies/DailyTrackerSystem.h"
#include "city/dailies/UIDailyMissionPresenter.h"
#include "content/CityLevel.h"
#include "content/Content.h"
#include "content/DailyPanel.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/services/GameInstaller.h"
#include "framework/signals/AdSignals.h"
#include "framework/signals/GameSignals.h"
#include "framework/signals/SignalSystem.h"
#include "framework/state/LocalData.h"
#include "framework/state/PlayerWallet.h"
#include "framework/state/SaveDateTime.h"
#include "tests/content/CityTestSupport.h"
#include "tests/support/TempFolder.h"
#include "engine/core/Resources.h"
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using Game::Dailies::SavedDailyData;
using Game::Presenters::UIDailyMissionPresenter;
using Game::Presenters::UIGenericDailyMissionPresenter;
using testing_support::Press;
using testing_support::ReadText;
using testing_support::Shown;

// 14 March is day 31 + 28 + 14 = 73, and 10:00 leaves 14 hours to midnight. The tests below expect
// both the saved Day "73" and the countdown 14:00:00, so they change together with this constant.
const engine::DateTime kToday(2026, 3, 14, 10, 0, 0, 0, engine::DateTimeKind::Utc);  // day 73

// Rows are named by the id of their challenge, so a test can address a row without knowing its
// place in the list.
std::string Row(const std::string& id, const std::string& rest) { return "Daily Missions/Rows/" + id + "/" + rest; }

// Day is left unset, as in a challenge no level has saved yet. The data is JSON text kept as a
// string inside the record's own JSON, and nothing checks it here, so a test may also pass text
// that does not parse.
std::string Record(const std::string& id, const std::string& data, bool completed = false, bool rewarded = false) {
  SavedDailyData r;
  r.DailyId = id;
  r.Data = data;
  r.Completed = completed;
  r.Rewarded = rewarded;
  return r.ToJson();
}

class DailyPanelTest : public city_test::CityTest {
 protected:
  // The clock stands still, so neither the web day nor the countdown can move while a test runs.
  void SetUp() override {
    CityTest::SetUp();
    engine::Clock::SetFixedUtc(kToday);
    Game::Dailies::DailyPoolBlueprint::Reload();
  }
  // The resource root goes back before the pool is reloaded, so the next test draws from the usual
  // challenge files even after one that pointed the root at its own copy.
  void TearDown() override {
    engine::Clock::Clear();
    engine::Resources::SetRoot("");
    Game::Dailies::DailyPoolBlueprint::Reload();
    CityTest::TearDown();
  }
  void InstallServices() override {
    engine::Clock::SetFixedUtc(kToday);  // the web time falls back to this clock
    Code::GlobalControllers::GameInstaller::Install(content::InstallHooks());
    content::EnsureRunServices();
  }
  // The panel over the device's save; prepare (if any) changes the record first.
  void OpenPanel(const std::function<void(Code::MainMenu::LocalData&)>& prepare = {}) {
    GameTest::StartGame("Dailies", [&] {
      // Calling an empty std::function throws, and empty is the default here, hence the check.
      if (prepare) prepare(Saves()->Data);
    });
  }
  UIDailyMissionPresenter* Panel() const { return engine::FindObjectOfType<UIDailyMissionPresenter>(); }
  // Reads the stored record, not the one in memory, and keeps its order, so comparing two results
  // compares the order of the challenges too. No saved list gives an empty result.
  std::vector<std::string> SavedIds() const {
    std::vector<std::string> ids;
    // value_or returns the vector by value, and the loop keeps that alive. A reference into the
    // temporary record would dangle before the first turn.
    for (auto& s : StoredRecord().SavedDailies.value_or(std::vector<std::string>{}))
      ids.push_back(SavedDailyData::FromJson(s).DailyId);
    return ids;
  }
  // Writes a time in the text form the save uses for its own stamp, so the panel reads it like a
  // real one.
  static std::string Stamp(const engine::DateTime& when) {
    return Code::MainMenu::FormatSaveDateTime(Code::MainMenu::ToTimePoint(when));
  }
};

// Covers the draw itself, a restart on the same day, and a second draw from an empty data folder.
// That last one shows that the draw depends on the day and not on anything kept on the device.
TEST_F(DailyPanelTest, AFirstStartDrawsThreeChallengesAndShowsTheirRows) {
  OpenPanel();
  auto stored = StoredRecord();
  ASSERT_TRUE(stored.SavedDailies);
  ASSERT_EQ(stored.SavedDailies->size(), 3u);
  EXPECT_EQ(Panel()->CurrentDailies().size(), 3u);
  EXPECT_EQ(Panel()->Presenters().size(), 3u);
  for (auto& text : *stored.SavedDailies) {
    auto r = SavedDailyData::FromJson(text);
    // A drawn challenge carries no day yet. The level fills it in when it saves, as the ride test
    // below shows.
    EXPECT_FALSE(r.Day) << text;
    EXPECT_FALSE(r.Completed);
    // The expected title and reward come from a tracker built from the same id, so the test holds
    // for whichever three challenges the day draws.
    auto tracker = Game::Dailies::GetDailyFromId::Get(r.DailyId);
    ASSERT_TRUE(tracker) << text;
    EXPECT_EQ(ReadText(Row(r.DailyId, "Incomplete/Title")), tracker->ShortDescription());
    EXPECT_EQ(ReadText(Row(r.DailyId, "Counter")), "0%");
    EXPECT_EQ(ReadText(Row(r.DailyId, "Incomplete/Reward Amount")), std::to_string(tracker->Reward().RewardValue));
    EXPECT_FALSE(Shown(Row(r.DailyId, "Collect")));
    // From 10:00 to midnight is 14 hours.
    EXPECT_EQ(ReadText(Row(r.DailyId, "Next In")), "Próximo desafio em 14:00:00");
  }
  // Every variant's reward icon is drawn, not left as a plain square.
  auto pool = Game::Dailies::DailyPoolBlueprint::Load();
  ASSERT_TRUE(pool);
  for (auto& daily : pool->Dailies)
    EXPECT_TRUE(engine::SpriteAtlas::Has(daily->RewardInfo.Icon)) << daily->Id() << ": " << daily->RewardInfo.Icon;
  auto first = SavedIds();
  // Same web day: the saved challenges come back, no draw.
  RestartFromSave();
  EXPECT_EQ(SavedIds(), first);
  EXPECT_FALSE(LogContains("Dailies have changed due to new day!"));
  // Another device, the same day: the same three in the same order.
  std::filesystem::remove_all(DataDir);
  // The folder itself has to exist again before the game starts and saves into it.
  std::filesystem::create_directories(DataDir);
  OpenPanel();
  EXPECT_EQ(SavedIds(), first);
}

// Each case starts with one saved challenge, so the count tells the outcome: 1 means the list was
// kept, 3 means it was drawn anew.
TEST_F(DailyPanelTest, TheDrawFollowsTheWebDayOfTheYear) {
  struct Case {
    const char* what;
    std::optional<engine::DateTime> stamp;
    bool draws;
  };
  // The web day is 73. Yesterday is day 72 and draws; 14 March 2025 is also day 73 and keeps the
  // list; 10:00 plus 15 hours is 01:00 on day 74, a later day, which keeps it too. Without a stamp
  // there is nothing to compare, and the panel draws.
  const std::vector<Case> cases = {
      {"yesterday", kToday.AddDays(-1), true},
      {"the same day a year earlier", engine::DateTime(2025, 3, 14, 9, 0, 0, 0, engine::DateTimeKind::Utc), false},
      {"a save after midnight, later than the web date", kToday.AddHours(15), false},
      {"no stamp", std::nullopt, true},
  };
  const std::string kept = Record("Mastery", R"({"MasteryGained":0,"MasteryTarget":1})");
  for (const auto& c : cases) {
    // The log starts empty for each case, so the check after the loop sees only the last one. The
    // case without a stamp therefore has to stay at the end.
    ClearLog();
    OpenPanel([&](Code::MainMenu::LocalData& d) {
      d.SavedDailies = std::vector<std::string>{kept};
      d.DateTime = c.stamp ? std::optional<std::string>(Stamp(*c.stamp)) : std::nullopt;
    });
    EXPECT_EQ(Panel()->CurrentDailies().size(), c.draws ? 3u : 1u) << c.what;
    EXPECT_EQ(Saves()->Data.SavedDailies->size(), c.draws ? 3u : 1u) << c.what;
  }
  EXPECT_TRUE(LogContains("no time stamp"));
}

TEST_F(DailyPanelTest, ARideCompletesAChallengeAndCollectingPaysOnceAcrossARestart) {
  // Starts in the city rather than on the panel. The first target is small, one second at 15 km/h,
  // so a short ride reaches it, while the other two stay open.
  CityTest::StartGame([](Code::MainMenu::LocalData& d) {
    d.SavedDailies = std::vector<std::string>{
        Record("TimeInSpeed", R"({"Time":0.0,"TimeTarget":1.0,"SpeedTarget":15.0})"),
        Record("CloseCalls", R"({"CloseCalls":0,"CloseCallsTarget":3})"),
        Record("Mastery", R"({"MasteryGained":0,"MasteryTarget":2})")};
    d.DateTime = Stamp(kToday);
  });
  Ride(6, [&](BikeInput& in) { CityTest::HoldLine(in, *Bike(), content::CityLevel::AvenueX); });
  EXPECT_TRUE(LogContains("Time in Speed Rewarding!"));
  Loop()->TogglePause(true);  // the level saves its dailies
  // The level writes its challenges back in the order it read them, so the first entry is still
  // the speed challenge.
  auto saved = SavedDailyData::FromJson(StoredRecord().SavedDailies->at(0));
  EXPECT_EQ(saved.Day, "73");
  // Reaching the target does not set Completed. The panel works out from the progress that the row
  // can be collected, and collecting sets both flags.
  EXPECT_FALSE(saved.Completed);

  // Taken after the ride, so money earned on the way is not mistaken for part of the reward.
  int money = StoredRecord().SoftCurrency;
  OpenPanel();
  EXPECT_TRUE(Shown(Row("TimeInSpeed", "Collect")));
  EXPECT_FALSE(Shown(Row("TimeInSpeed", "Incomplete")));
  // The title is filled from the saved targets, not from the pool's: 15 for the speed and 1 for
  // the time, padded to two digits.
  EXPECT_EQ(ReadText(Row("TimeInSpeed", "Collect/Title")), "Ande a 15 km/h por 01 segundos");
  EXPECT_FALSE(Shown(Row("CloseCalls", "Collect")));
  EXPECT_TRUE(Press(Row("TimeInSpeed", "Collect/Collect Button")));
  Frames(1);
  EXPECT_EQ(StoredRecord().SoftCurrency, money + 1200);
  EXPECT_TRUE(Shown(Row("TimeInSpeed", "Complete")));
  auto collected = SavedDailyData::FromJson(StoredRecord().SavedDailies->at(0));
  EXPECT_TRUE(collected.Completed);
  EXPECT_TRUE(collected.Rewarded);

  RestartFromSave();
  EXPECT_TRUE(Shown(Row("TimeInSpeed", "Complete")));
  EXPECT_FALSE(Shown(Row("TimeInSpeed", "Collect")));
  EXPECT_FALSE(Press(Row("TimeInSpeed", "Collect/Collect Button")));  // hidden
  // Calls the method directly, past the hidden button, so the refusal has to come from the method
  // itself. It must pay neither the collected challenge a second time nor the two unfinished ones.
  for (auto& p : Panel()->Presenters()) const_cast<UIGenericDailyMissionPresenter*>(p.Get())->CollectReward();
  Frames(1);
  EXPECT_EQ(StoredRecord().SoftCurrency, money + 1200);
}

TEST_F(DailyPanelTest, CollectingPaysByRewardTypeAndTheMoneyRowCountsTheWallet) {
  // Soft-currency and XP rewards from the game's pool; an Item reward pays nothing.
  OpenPanel([](Code::MainMenu::LocalData& d) {
    // The two records passed as completed are not yet rewarded, so they can be collected. The
    // stoppie one stands at 0 of 30: the flag alone is enough, whatever the progress says.
    d.SavedDailies = std::vector<std::string>{
        Record("TimeInWheelie", R"({"Time":10.5,"TimeTarget":10.0})"),     // 1500 money, progress 1.05
        Record("DistanceInWheelie", R"({"Distance":1,"DistanceTarget":1})", true),  // 150 XP
        Record("GetMoney", R"({"MoneyGained":0,"MoneyTarget":1000})"),
        Record("DistanceInStoppie", R"({"Distance":0,"DistanceTarget":30})", true)};  // 5 diamonds
    d.DateTime = Stamp(kToday);
  });
  // 10.5 of 10 is 1.05, and the counter shows it uncapped.
  EXPECT_EQ(ReadText(Row("TimeInWheelie", "Counter")), "105%");
  EXPECT_TRUE(Shown(Row("TimeInWheelie", "Collect")));
  auto* levels = taJect::Container::ResolvePermanent<Game::Systems::PlayerLevelSystem>();
  // Both balances are read before the first press, so the checks measure the rewards alone.
  int xp = levels->CurrentXpAmount();
  int money = Saves()->Data.SoftCurrency;
  ASSERT_TRUE(Press(Row("TimeInWheelie", "Collect/Collect Button")));
  // Checked before any frame runs: the payment happens inside the press, while the rows are read
  // after a frame.
  EXPECT_EQ(Saves()->Data.SoftCurrency, money + 1500);
  Frames(1);
  // The wallet's Add of the reward is money gained for the money row.
  EXPECT_EQ(ReadText(Row("GetMoney", "Counter")), "150%");
  EXPECT_TRUE(Shown(Row("GetMoney", "Collect")));
  ASSERT_TRUE(Press(Row("DistanceInWheelie", "Collect/Collect Button")));
  EXPECT_EQ(levels->CurrentXpAmount(), xp + 150);
  // The level system and the record have to agree, or the XP would be lost with the next start.
  EXPECT_EQ(Saves()->Data.CurrentXpAmount, xp + 150);

  int hard = Saves()->Data.HardCurrency;
  ASSERT_TRUE(Press(Row("DistanceInStoppie", "Collect/Collect Button")));
  EXPECT_EQ(Saves()->Data.HardCurrency, hard + 5);
  // The stored record already holds the diamonds, with no frame and no save by the test in
  // between.
  EXPECT_EQ(StoredRecord().HardCurrency, hard + 5);
}

TEST_F(DailyPanelTest, TheAdRowAsksForAdsAndCountsEveryAdWatched) {
  OpenPanel([](Code::MainMenu::LocalData& d) {
    d.SavedDailies = std::vector<std::string>{Record("WatchAds", R"({"AdsWatched":1,"AdWatchTarget":3})")};
    d.DateTime = Stamp(kToday);
  });
  auto* bus = Bus();
  int asked = 0;
  // Stands in for the ad service: it only counts the requests and shows no ad, so the test itself
  // reports the ads as watched further down.
  bus->Listen<Game::Signals::Ads::ShowAdSignal>([&] { ++asked; });
  ASSERT_TRUE(Press(Row("WatchAds", "Incomplete/Ad Button")));
  EXPECT_EQ(asked, 1);
  // Makes sure the signal exists on the bus before it is triggered.
  bus->GetOrCreate<Game::Signals::Ads::AdWatchedSignal>();
  bus->Trigger<Game::Signals::Ads::AdWatchedSignal>();
  bus->Trigger<Game::Signals::Ads::AdWatchedSignal>();
  Frames(1);
  // One ad from the save plus two signals makes 3 of 3.
  EXPECT_EQ(ReadText(Row("WatchAds", "Counter")), "100%");
  auto saved = SavedDailyData::FromJson(StoredRecord().SavedDailies->at(0));
  EXPECT_NE(saved.Data.find("\"AdsWatched\":3"), std::string::npos) << saved.Data;
  auto* adRow = testing_support::Widget<Game::Presenters::UIDailyMissionShowAdPresenter>("Daily Missions/Rows/WatchAds");
  ASSERT_TRUE(adRow);
  // Goes past the button, so the row itself has to refuse once its target is reached.
  adRow->ShowAd();
  EXPECT_EQ(asked, 1);  // complete: no more asking
  RestartFromSave();
  EXPECT_TRUE(Shown(Row("WatchAds", "Collect")));
}

TEST_F(DailyPanelTest, TheConsoleMakesEveryRowCollectable) {
  OpenPanel();
  // Works on whatever the day drew, so the check goes over the saved ids instead of naming rows.
  Panel()->CompleteDailies();
  for (auto& id : SavedIds()) EXPECT_TRUE(Shown(Row(id, "Collect"))) << id;
}

TEST(DailyPanelTexts, PercentAndCountdown) {
  EXPECT_EQ(Game::Presenters::PercentText(1.05f), "105%");
  // 0.125 has an exact binary value, so 12.5 is a true tie and goes to the even 12. Plain rounding
  // up would show 13, which makes this the case that tells the two rules apart.
  EXPECT_EQ(Game::Presenters::PercentText(0.125f), "12%");  // half to even
  EXPECT_EQ(Game::Presenters::PercentText(0.135f), "14%");
  EXPECT_EQ(Game::Presenters::PercentText(0), "0%");
  engine::DateTime date(2026, 3, 14, 10, 0, 0);
  // Counts to the midnight that ends the first argument's day, whose own 10:00 plays no part:
  // 24:00:00 less 21:29:05 is 02:30:55.
  EXPECT_EQ(Game::Presenters::NextInText(date, engine::DateTime(2026, 3, 14, 21, 29, 5)),
            "Próximo desafio em 02:30:55");
  // Past that midnight by 1 h 2 min 3 s the rest is negative, and each part carries its own sign.
  EXPECT_EQ(Game::Presenters::NextInText(date, engine::DateTime(2026, 3, 15, 1, 2, 3)),
            "Próximo desafio em -01:-02:-03");
}

}  // namespace

namespace {

// Reuses the fixed clock and the services of the panel tests, but looks at the trackers that run
// inside the city level.
class DailyLevelTest : public DailyPanelTest {
 protected:
  // Null when the scene has no tracker entity, so tests assert it before use. The system belongs
  // to the entity, and the pointer is good only while the level lives.
  Game::Dailies::DailyTrackerSystem* Trackers() const {
    auto* entity = engine::FindObjectOfType<Game::Dailies::DailyTrackerEntity>();
    return entity ? entity->System().get() : nullptr;
  }
};

// Of the five records one is no JSON, one has an unknown id and one has data that does not parse.
// The other two are tracked in their saved order, and one bad record does not stop those after it.
TEST_F(DailyLevelTest, TheLevelRestoresWhatReadsSkipsTheRestAndSavesOnPause) {
  CityTest::StartGame([](Code::MainMenu::LocalData& d) {
    d.SavedDailies = std::vector<std::string>{
        "not json", Record("Jump", "{}"), Record("CloseCalls", R"({"CloseCalls":1,"CloseCallsTarget":4})"),
        Record("TimeInWheelie", "[broken"), Record("GetMoney", R"({"MoneyGained":0,"MoneyTarget":500})")};
  });
  ASSERT_TRUE(Trackers());
  ASSERT_EQ(Trackers()->CurrentDailies.size(), 2u);
  EXPECT_TRUE(LogContains("unknown id \"Jump\""));
  EXPECT_TRUE(LogContains("does not read"));
  // Close calls count once the bike is there.
  Bus()->GetOrCreate<Game::Signals::CloseCallSignal>();
  Bus()->Trigger<Game::Signals::CloseCallSignal>();
  Code::GlobalControllers::PlayerWallet* wallet = nullptr;
  ASSERT_TRUE(taJect::Container::TryResolvePermanent(wallet));
  wallet->OperatePlayerCurrency(Code::GlobalControllers::PlayerWallet::WalletOperation::Add, 200);
  Loop()->TogglePause(true);
  auto stored = StoredRecord().SavedDailies.value();
  // The save is written from the trackers, so the three skipped records are no longer in it.
  ASSERT_EQ(stored.size(), 2u);
  // Compares the whole text, so field names, their order and the escaping of the inner JSON are
  // all part of the check. The signal took CloseCalls from 1 to 2.
  EXPECT_EQ(stored[0],
            R"({"Day":"73","DailyId":"CloseCalls","Data":"{\"CloseCalls\":2,\"CloseCallsTarget\":4}","Completed":false,"Rewarded":false})");
  EXPECT_NE(stored[1].find(R"(\"MoneyGained\":200)"), std::string::npos) << stored[1];
}

TEST_F(DailyLevelTest, ALevelWithoutChallengesTracksNothingAndSavesAnEmptyList) {
  // No list at all goes in, and an empty list comes out: after a pause the field is present with
  // nothing in it.
  CityTest::StartGame([](Code::MainMenu::LocalData& d) { d.SavedDailies.reset(); });
  ASSERT_TRUE(Trackers());
  EXPECT_TRUE(Trackers()->CurrentDailies.empty());
  Loop()->TogglePause(true);
  auto stored = StoredRecord().SavedDailies;
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->empty());
}

TEST_F(DailyPanelTest, TheConsolesRedrawLetsGoOfTheOldMoneyTracker) {
  OpenPanel([](Code::MainMenu::LocalData& d) {
    d.SavedDailies = std::vector<std::string>{Record("GetMoney", R"({"MoneyGained":0,"MoneyTarget":500})")};
    d.DateTime = Stamp(kToday);
  });
  auto* wallet = taJect::Container::ResolvePermanent<Code::GlobalControllers::PlayerWallet>();
  // Counts the wallet's listeners while the one money challenge is tracked, so that tracker is
  // among them.
  int withPanel = wallet->MoneyGained.Count();
  Panel()->GetNewDailies();
  Frames(1);
  int drawnMoney = 0;
  for (auto& d : Panel()->CurrentDailies()) drawnMoney += d->Id() == "GetMoney" ? 1 : 0;
  // The old tracker must be gone, and the draw may bring a new money challenge. With 4 listeners
  // before, 3 are right if none was drawn and 4 if one was.
  EXPECT_EQ(wallet->MoneyGained.Count(), withPanel - 1 + drawnMoney);
  EXPECT_EQ(Panel()->CurrentDailies().size(), 3u);
  EXPECT_EQ(Saves()->Data.SavedDailies->size(), 3u);
}

}  // namespace

namespace {

TEST_F(DailyPanelTest, AnItemRewardIsCollectedWithoutAnyPayment) {
  // The game's assets with the mastery variant paying an item.
  testing_support::TempFolder assets("dailies-assets");
  // The change is made in a copy, so the real assets stay as they are for the other tests.
  std::filesystem::copy(engine::Resources::Root(), assets.Path(), std::filesystem::copy_options::recursive);
  auto variantFile = assets.Path() / "dailies" / "Mastery.json";
  nlohmann::json variant = nlohmann::json::parse(std::ifstream(variantFile));
  variant["RewardInfo"]["Type"] = 2;
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // game reads it.
  std::ofstream(variantFile) << variant.dump();
  OpenPanel([&](Code::MainMenu::LocalData& d) {
    // Set before the panel opens, so that its pool is read from the copy. TearDown sets the root
    // back.
    engine::Resources::SetRoot(assets.String());
    d.SavedDailies = std::vector<std::string>{Record("Mastery", R"({"MasteryGained":1,"MasteryTarget":1})")};
    d.DateTime = Stamp(kToday);
    // Fixed balances, so the checks below can name exact amounts.
    d.SoftCurrency = 100;
    d.HardCurrency = 7;
  });
  int xp = taJect::Container::ResolvePermanent<Game::Systems::PlayerLevelSystem>()->CurrentXpAmount();
  ASSERT_TRUE(Press(Row("Mastery", "Collect/Collect Button")));
  EXPECT_TRUE(Shown(Row("Mastery", "Complete")));
  auto stored = StoredRecord();
  EXPECT_EQ(stored.SoftCurrency, 100);
  EXPECT_EQ(stored.HardCurrency, 7);
  EXPECT_EQ(taJect::Container::ResolvePermanent<Game::Systems::PlayerLevelSystem>()->CurrentXpAmount(), xp);
  // The challenge still counts as rewarded, although nothing was paid, and so cannot be collected
  // again.
  EXPECT_TRUE(SavedDailyData::FromJson(stored.SavedDailies->at(0)).Rewarded);
}

}  // namespace
