// The nine trackers' counting rules at their edges, the saved record's text, the
// restore (saved targets kept, bad targets repaired), the factory and the pool.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "bike/seams/BikeSignals.h"
#include "bike/seams/BikeXpSignals.h"
#include "city/dailies/Daily.h"
#include "city/dailies/DailyBlueprint.h"
#include "city/dailies/DailyTrackerSystem.h"
#include "city/missions/MissionServices.h"
#include "bike/seams/MissionSignals.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "framework/injection/Container.h"
#include "framework/services/GetWebTimeService.h"
#include "framework/signals/GameSignals.h"
#include "framework/signals/SignalSystem.h"
#include "framework/state/GameData.h"
#include "framework/state/PlayerWallet.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Game::Dailies;
using Code::GlobalControllers::GameData;
using Code::GlobalControllers::PlayerWallet;

// Feeds the daily trackers a scripted bike, wallet changes and signals, and checks what they
// count, when they switch off, and how they are saved, restored and created. The fake bike only
// returns its public fields, so a test changes a field and calls Tick() to play one frame of
// riding. Some trackers count in Tick(), others in a signal or wallet handler, and several stay
// idle until OnBikeInitialized() hands them a bike. Targets come from the pool unless a saved
// record supplies them. Signals, wallet and game data reach the trackers through the container,
// which the fixture refills for each test.
class FakeBike : public DailyBike {
 public:
  bool Wheeling = false, Stoppie = false, Grounded = true;
  float AngleFactor = 1, Speed = 0;
  bool IsWheeling() const override { return Wheeling; }
  bool IsStoppieing() const override { return Stoppie; }
  float CurrentAngleFactor() const override { return AngleFactor; }
  float CurrentAirSpeedKph() const override { return Speed; }
  bool DriveWheelGrounded() const override { return Grounded; }
};

class DailyTrackersTest : public testing_support::EngineTest {
 protected:
  // The container is emptied first and then filled, so nothing bound by an earlier test remains.
  // The clock is fixed before the pool is reloaded because the pool picks variants by day; a
  // moving date could change the choice.
  void SetUp() override {
    EngineTest::SetUp();
    taJect::Container::Initialize();
    bus = std::make_shared<Game::Signals::SignalSystem>();
    taJect::Container::Bind<Game::Signals::SignalSystem>().To(bus);
    wallet = std::make_shared<PlayerWallet>();
    taJect::Container::BindPermanent<PlayerWallet>().To(wallet);
    gameData = std::make_shared<GameData>();
    taJect::Container::BindPermanent<GameData>().To(gameData);
    engine::Clock::SetFixedUtc(engine::DateTime(2026, 3, 14, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    Game::Services::GetWebTimeService web("");
    DailyPoolBlueprint::Reload();
    // One frame has to run before the delta time is read. dt is then what a single counting Tick()
    // adds to a timer.
    Frames(1);
    dt = engine::Time::DeltaTime();
  }
  // The container and the fixed clock are global state; left as they are, they would leak into the
  // tests that run next.
  void TearDown() override {
    taJect::Container::Initialize();
    engine::Clock::Clear();
    EngineTest::TearDown();
  }
  // Hands the tracker its bike and returns the same object, so the test can change speed, angle or
  // wheel contact between ticks.
  std::shared_ptr<FakeBike> Start(Daily& d) {
    auto bike = std::make_shared<FakeBike>();
    d.OnBikeInitialized(bike);
    return bike;
  }
  // Fills in just the id and the data text. Day, Completed and Rewarded keep their defaults, as
  // the restore tests need only the counts and targets.
  static SavedDailyData Record(const std::string& id, const std::string& data) {
    SavedDailyData r;
    r.DailyId = id;
    r.Data = data;
    return r;
  }
  std::shared_ptr<Game::Signals::SignalSystem> bus;
  std::shared_ptr<PlayerWallet> wallet;
  std::shared_ptr<GameData> gameData;
  float dt = 0;
};

// The speed test is inclusive: 99.99 adds nothing, 100 adds one dt. The loop that follows ends
// only because reaching the one-second target clears Enabled.
TEST_F(DailyTrackersTest, TimeInSpeedCountsFromExactlyTheSpeedTarget) {
  TimeInSpeedDaily d;
  d.ParseSaveableData(Record("TimeInSpeed", R"({"Time":0,"TimeTarget":1,"SpeedTarget":100})"));
  d.Tick();  // not started yet
  EXPECT_EQ(d.Counts().Time, 0);
  auto bike = Start(d);
  EXPECT_TRUE(d.Enabled);
  bike->Speed = 99.99f;
  d.Tick();
  EXPECT_EQ(d.Counts().Time, 0);
  bike->Speed = 100;
  d.Tick();
  EXPECT_FLOAT_EQ(d.Counts().Time, dt);
  while (d.Enabled) d.Tick();
  // Not an exact 1, since the last tick can carry the time past the target by part of a dt.
  EXPECT_GE(d.Progress(), 1.f);
  EXPECT_TRUE(LogContains("Time in Speed Rewarding!"));
  EXPECT_FALSE(d.Completed);  // only the panel completes
}

// The angle bound is strict: 0.8 does not count and 0.79 does. A low angle factor is not enough
// either, because once Wheeling is false the time stays at one dt.
TEST_F(DailyTrackersTest, WheelieTrackersNeedTheAngleFactorBelowPointEight) {
  TimeInWheelieDaily time;
  auto bike = Start(time);
  bike->Wheeling = true;
  bike->AngleFactor = 0.8f;
  time.Tick();
  EXPECT_EQ(time.Counts().Time, 0);
  bike->AngleFactor = 0.79f;
  time.Tick();
  EXPECT_FLOAT_EQ(time.Counts().Time, dt);
  bike->Wheeling = false;
  time.Tick();
  EXPECT_FLOAT_EQ(time.Counts().Time, dt);
}

TEST_F(DailyTrackersTest, DistanceTrackersCountAboveTwoKphOnly) {
  struct Case {
    const char* what;
    float speed;
    bool grounded;
    bool counts;
  };
  for (const Case& c : {Case{"exactly 2 km/h", 2.f, true, false}, Case{"just above 2", 2.01f, true, true},
                        Case{"drive wheel in the air", 36.f, false, false}, Case{"36 km/h", 36.f, true, true}}) {
    // A new tracker per row keeps distances from adding up. Wheeling stays false throughout: this
    // tracker goes by the angle factor, the drive wheel's contact and the speed.
    DistanceInWheelieDaily wheelie;
    auto bike = Start(wheelie);
    bike->AngleFactor = 0.5f;
    bike->Speed = c.speed;
    bike->Grounded = c.grounded;
    wheelie.Tick();
    EXPECT_FLOAT_EQ(wheelie.Counts().Distance, c.counts ? c.speed / 3.6f * dt : 0.f) << c.what;
  }
  DistanceInStoppieDaily stoppie;
  auto bike = Start(stoppie);
  bike->Stoppie = true;
  bike->Speed = 2;
  stoppie.Tick();
  EXPECT_EQ(stoppie.Counts().Distance, 0);
  // 36 km/h is 36 / 3.6 = 10 m/s, so one tick adds 10 x dt metres.
  bike->Speed = 36;
  stoppie.Tick();
  EXPECT_FLOAT_EQ(stoppie.Counts().Distance, 10.f * dt);
}

// This tracker is enabled without a bike, because it listens to the wallet from construction.
// Spending 300 is ignored and adding 1500 against a target of 1000 gives a progress of 1.5, not
// capped at 1. Reaching the target disables it, so the later 10 is not counted.
TEST_F(DailyTrackersTest, GetMoneyCountsEveryWalletAddFromConstructionAndLetsGoAfter) {
  {
    GetMoneyDaily d;
    d.ParseSaveableData(Record("GetMoney", R"({"MoneyGained":0,"MoneyTarget":1000})"));
    EXPECT_TRUE(d.Enabled);
    wallet->OperatePlayerCurrency(PlayerWallet::WalletOperation::Subtract, 300);
    wallet->OperatePlayerCurrency(PlayerWallet::WalletOperation::Add, 1500);
    EXPECT_EQ(d.Counts().MoneyGained, 1500);
    EXPECT_FLOAT_EQ(d.Progress(), 1.5f);
    EXPECT_FALSE(d.Enabled);
    wallet->OperatePlayerCurrency(PlayerWallet::WalletOperation::Add, 10);
    EXPECT_EQ(d.Counts().MoneyGained, 1500);
  }
  EXPECT_EQ(wallet->MoneyGained.Count(), 1);  // the tracker's handler went with it
  // Adding money once the tracker is destroyed shows that the wallet no longer calls into it; a
  // handler left behind would use a dead object.
  wallet->OperatePlayerCurrency(PlayerWallet::WalletOperation::Add, 10);
}

// Enabled is false from the start and the ads are counted all the same. With no saved record the
// pool's target of 3 applies, so five ads give 5/3.
TEST_F(DailyTrackersTest, WatchAdsCountsPastItsTargetWhateverEnabledSays) {
  WatchAdsDaily d;
  EXPECT_FALSE(d.Enabled);
  for (int i = 0; i < 5; ++i) d.OnAdWatched();
  EXPECT_EQ(d.Counts().AdsWatched, 5);
  EXPECT_FLOAT_EQ(d.Progress(), 5.f / 3.f);
  EXPECT_TRUE(LogContains("Ads Rewarding!"));
}

TEST_F(DailyTrackersTest, CloseCallsListenFromTheBikeAndTestTheTargetInTick) {
  CloseCallsDaily d;
  d.ParseSaveableData(Record("CloseCalls", R"({"CloseCalls":0,"CloseCallsTarget":2})"));
  bus->GetOrCreate<Game::Signals::CloseCallSignal>();
  bus->Trigger<Game::Signals::CloseCallSignal>();
  EXPECT_EQ(d.Counts().CloseCalls, 0);  // not started
  Start(d);
  bus->Trigger<Game::Signals::CloseCallSignal>();
  bus->Trigger<Game::Signals::CloseCallSignal>();
  EXPECT_EQ(d.Counts().CloseCalls, 2);
  // The handler only counts. Two calls meet the target of 2, yet the tracker stays enabled until
  // the next Tick() makes the comparison.
  EXPECT_TRUE(d.Enabled);
  d.Tick();
  EXPECT_FALSE(d.Enabled);
  EXPECT_TRUE(LogContains("Close Calls Rewarding!"));
}

// The handler itself tests the target here, so no Tick() is needed: the second level-up finishes
// the daily and the third is dropped, leaving 2.
TEST_F(DailyTrackersTest, MasteryCountsLevelUpsOnlyOnceTheBikeStarted) {
  MasteryDaily d;
  d.ParseSaveableData(Record("Mastery", R"({"MasteryGained":0,"MasteryTarget":2})"));
  bus->GetOrCreate<Game::Signals::BikeLeveledUpSignal>();
  bus->Trigger<Game::Signals::BikeLeveledUpSignal>();
  EXPECT_EQ(d.Counts().MasteryGained, 0);
  Start(d);
  bus->Trigger<Game::Signals::BikeLeveledUpSignal>();
  bus->Trigger<Game::Signals::BikeLeveledUpSignal>();
  bus->Trigger<Game::Signals::BikeLeveledUpSignal>();
  EXPECT_EQ(d.Counts().MasteryGained, 2);
  EXPECT_TRUE(LogContains("[Mastery Daily] Rewarding!"));
}

TEST_F(DailyTrackersTest, RunFromCopsCountsFromThePickupOfACopRunOnly) {
  for (auto type : {Game::Missions::MissionType::Story, Game::Missions::MissionType::Random,
                    Game::Missions::MissionType::Cop}) {
    // The mission type is set before the tracker is built and started, so it is in place whenever
    // the tracker looks at it.
    gameData->MissionType = type;
    RunFromCopsDaily d;
    auto bike = Start(d);  // standing still
    bus->GetOrCreate<Game::Signals::PackageCollectedSignal>();
    // A tick before the pickup must add nothing even in a cop run. After the signal the time runs
    // although the bike's speed is zero, so fleeing is measured by time alone.
    d.Tick();
    EXPECT_EQ(d.Counts().Time, 0);
    bus->Trigger<Game::Signals::PackageCollectedSignal>();
    d.Tick();
    EXPECT_FLOAT_EQ(d.Counts().Time, type == Game::Missions::MissionType::Cop ? dt : 0.f);
  }
  EXPECT_TRUE(LogContains("[RunFromCopsDaily] Mission is not Cop, won't add to Daily"));
}

TEST_F(DailyTrackersTest, TheRecordIsCompactJsonWithDataAsAString) {
  TimeInSpeedDaily d;
  d.ParseSaveableData(Record("TimeInSpeed", R"({"Time":2.5,"TimeTarget":20,"SpeedTarget":80})"));
  d.Completed = true;
  std::vector<std::unique_ptr<Daily>> list;
  list.push_back(std::make_unique<TimeInSpeedDaily>());
  list[0]->ParseSaveableData(Record("TimeInSpeed", d.GetSaveableData()));
  // Completed is stored beside Data in the record, not inside it, so passing on the data text does
  // not carry the flag and it has to be set again.
  list[0]->Completed = true;
  // Data is JSON text held in a string, hence the escaped quotes. Whole floats keep their decimal,
  // 20 as 20.0, and an absent day is written as null.
  EXPECT_EQ(SaveableRecords(list, std::nullopt)[0],
            R"({"Day":null,"DailyId":"TimeInSpeed","Data":"{\"Time\":2.5,\"TimeTarget\":20.0,\"SpeedTarget\":80.0}","Completed":true,"Rewarded":false})");
  EXPECT_EQ(SaveableRecords(list, "73")[0].substr(0, 10), R"({"Day":"73)");
  auto back = SavedDailyData::FromJson(SaveableRecords(list, "73")[0]);
  EXPECT_EQ(back.Day, "73");
  EXPECT_EQ(back.DailyId, "TimeInSpeed");
  EXPECT_TRUE(back.Completed);
  EXPECT_FALSE(back.Rewarded);
}

// A saved target wins over the pool's, so 4 of 8 reads 0.5. A target of zero or below would make
// progress infinite or negative; it is replaced by the pool's 5000, and 10 gained then gives
// 0.002.
TEST_F(DailyTrackersTest, RestoredTargetsAreKeptAndBadOnesRepaired) {
  DistanceInWheelieDaily kept;
  kept.ParseSaveableData(Record("DistanceInWheelie", R"({"Distance":4,"DistanceTarget":8})"));
  EXPECT_FLOAT_EQ(kept.Progress(), 0.5f);
  EXPECT_EQ(kept.Reward().RewardValue, 150);  // the reward follows today's pool
  for (const char* bad : {R"({"MoneyGained":10,"MoneyTarget":0})", R"({"MoneyGained":10,"MoneyTarget":-5})"}) {
    GetMoneyDaily money;
    money.ParseSaveableData(Record("GetMoney", bad));
    EXPECT_EQ(money.Counts().MoneyTarget, 5000) << bad;  // the pool's target
    EXPECT_TRUE(std::isfinite(money.Progress()));
  }
  TimeInWheelieDaily broken;
  // Broken records throw instead of falling back to defaults: text that is not JSON, an array in
  // place of an object, and a number where the id should be a string. Callers that restore saves
  // have to expect this.
  EXPECT_ANY_THROW(broken.ParseSaveableData(Record("TimeInWheelie", "not json")));
  EXPECT_ANY_THROW(SavedDailyData::FromJson("[1,2]"));
  EXPECT_ANY_THROW(SavedDailyData::FromJson(R"({"DailyId":5})"));
}

TEST_F(DailyTrackersTest, TheFactoryKnowsTheNineIdsAndDescriptionsCarryTheTargets) {
  for (const char* id : kDailyTypeNames) {
    auto d = GetDailyFromId::Get(id);
    ASSERT_TRUE(d) << id;
    EXPECT_EQ(d->Id(), id);
    EXPECT_FALSE(d->ShortDescription().empty()) << id;
    // A brace left in the text would mean that a placeholder had not been replaced by its target.
    EXPECT_EQ(d->ShortDescription().find('{'), std::string::npos) << d->ShortDescription();
  }
  // An unknown or empty id gives a null pointer, not an exception, so callers must test the
  // result.
  EXPECT_FALSE(GetDailyFromId::Get("Wheelie"));
  EXPECT_FALSE(GetDailyFromId::Get(""));
  EXPECT_EQ(TimeInSpeedDaily().ShortDescription(), "Ande a 80 km/h por 20 segundos");
  EXPECT_EQ(MasteryDaily().ShortDescription(), "Suba 01 níveis de moto");
}

// Level 2 matches only the 0 to 5 entry, whose target is the default 10. Level 7 matches the two 5
// to 10 entries, and the day decides between 20 and 30, so repeated calls under the fixed clock
// must agree.
TEST_F(DailyTrackersTest, ThePoolChoosesByLevelBandAndDayAndRefusesAMissingKind) {
  std::vector<nlohmann::json> variants;
  for (const char* id : kDailyTypeNames) variants.push_back({{"Id", id}, {"MinLevel", 0}, {"MaxLevel", 5}});
  variants.push_back({{"Id", "CloseCalls"}, {"MinLevel", 5}, {"MaxLevel", 10}, {"CloseCallsTarget", 20}});
  variants.push_back({{"Id", "CloseCalls"}, {"MinLevel", 5}, {"MaxLevel", 10}, {"CloseCallsTarget", 30}});
  auto pool = DailyPoolBlueprint::FromVariants(variants);
  gameData->PlayerData.CurrentLevel = 2;
  auto* low = dynamic_cast<const CloseCallsDailyBlueprint*>(pool.GetDailyConfiguration("CloseCalls"));
  ASSERT_TRUE(low);
  EXPECT_EQ(low->CloseCallsTarget, 10);
  gameData->PlayerData.CurrentLevel = 7;
  int first = dynamic_cast<const CloseCallsDailyBlueprint*>(pool.GetDailyConfiguration("CloseCalls"))->CloseCallsTarget;
  EXPECT_TRUE(first == 20 || first == 30);
  for (int i = 0; i < 5; ++i)  // the same day gives the same variant
    EXPECT_EQ(dynamic_cast<const CloseCallsDailyBlueprint*>(pool.GetDailyConfiguration("CloseCalls"))->CloseCallsTarget,
              first);
  gameData->PlayerData.CurrentLevel = 50;  // no band: any variant of the id
  EXPECT_TRUE(pool.GetDailyConfiguration("CloseCalls"));

  variants.erase(variants.begin() + 4);  // no WatchAds
  EXPECT_THROW(DailyPoolBlueprint::FromVariants(variants), std::runtime_error);
  variants.push_back({{"Id", "Jump"}});
  EXPECT_THROW(DailyPoolBlueprint::FromVariants(variants), std::runtime_error);
  EXPECT_TRUE(DailyPoolBlueprint::Load());  // the game's own pool has all nine

  // Authoring: money rewards follow the daily money formula; others are left alone.
  TimeInSpeedDailyBlueprint money;
  money.MinLevel = 24.7f;
  money.Fill();
  // The level is cut to a whole number, not rounded: 24.7 is paid as level 24.
  EXPECT_EQ(money.RewardInfo.RewardValue, Game::Missions::CalculateRandomMissionRewards::GetSoftCurrencyRewardDaily(24));
  MasteryDailyBlueprint xp;
  xp.RewardInfo.Type = Game::Missions::RewardType::Experience;
  xp.RewardInfo.RewardValue = 40;
  // Fill() must leave 40 as authored, because the reward is experience and the money formula does
  // not apply to it.
  xp.Fill();
  EXPECT_EQ(xp.RewardInfo.RewardValue, 40);
  EXPECT_FALSE(DailyPoolBlueprint::Load("dailies/NoSuchPool"));
}

}  // namespace
