// The XP curve, the bike's grants and level-ups, and the player's AddXp.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "bike/player/BikeXpService.h"
#include "bike/seams/BikeXpSignals.h"
#include "bike/player/LevelXp.h"
#include "bike/player/PlayerLevelSystem.h"
#include "framework/injection/Container.h"
#include "framework/services/GameInstaller.h"
#include "framework/signals/SignalSystem.h"
#include "framework/state/GameData.h"
#include "tests/support/EngineTest.h"

using Code::GlobalControllers::PlayerData;
using Code::MainMenu::SavedBike;
using Game::Services::BikeXpFrame;
using Game::Services::BikeXpService;
using Game::Services::LevelXpService;
using Game::Systems::PlayerLevelSystem;

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The curve is pinned at chosen levels together with its two clamps: levels below 0 are read as
// level 0, which needs 80, and results past the int32 range come back as the maximum instead of
// wrapping to a negative threshold.
TEST(LevelXpTest, XpToTheNextLevelFollowsTheCurve) {
  struct Case {
    int32_t level, xp;
  };
  const std::vector<Case> cases = {
      {1, 82}, {2, 93}, {3, 115}, {5, 212}, {10, 877},
      {0, 80},                 // the test record of the player bar
      {-4, 80},                // a broken record counts as level 0
      {100000, kMax},          // far beyond the int32 range
      {kMax, kMax},            // 3L would overflow as an int
  };
  for (const auto& c : cases) EXPECT_EQ(LevelXpService::CalculateXpToNextLevel(c.level), c.xp) << "level " << c.level;
  EXPECT_EQ(SavedBike{}.BikeXpToNextLevel, 80) << "a new bike record starts below the curve";
}

// Add and Subtract saturate at both ends of the range. Subtracting -kMax from 10 would give 10 +
// kMax, so that case checks that a negative operand clamps upward too.
TEST(LevelXpTest, CountersStopAtTheInt32Range) {
  EXPECT_EQ(LevelXpService::Add(kMax - 1, 5), kMax);
  EXPECT_EQ(LevelXpService::Add(std::numeric_limits<int32_t>::min(), -1), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(LevelXpService::Subtract(10, -kMax), kMax);
  EXPECT_EQ(LevelXpService::Add(40, 2), 42);
}

// The fixture owns its signal bus and hands it to the service as an argument. The container is
// emptied and gets no bus, which the test that leaves out the argument depends on.
class BikeXpTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    taJect::Container::Initialize();
    // The handlers read the payload back from the bus's own signal object, so the lists hold the
    // values as they stood when each signal fired.
    bus.Listen<Game::Signals::BikeXpGainedSignal>([this] {
      grants.push_back(bus.GetOrCreate<Game::Signals::BikeXpGainedSignal>().XpCount);
    });
    bus.Listen<Game::Signals::BikeLeveledUpSignal>([this] {
      levels.push_back(bus.GetOrCreate<Game::Signals::BikeLeveledUpSignal>().Level);
    });
  }
  // Distance and bike are fixture members that the service updates in place, so successive calls
  // within a test continue the same ride.
  int32_t Step(BikeXpFrame frame) { return BikeXpService::Step(frame, distance, bike, save, &bus); }

  Game::Signals::SignalSystem bus;
  SavedBike bike;
  float distance = 0;
  int saves = 0;
  std::function<void()> save = [this] { ++saves; };
  std::vector<int> grants, levels;
};

// A passed tenth is worth 10 XP, multiplied by the ride's factors and rounded. Wheeling in a pose
// gives 10 x 1.6 x 1.8 = 28.8, so 29, and adding a stoppie multiplies by 1.2 to 34.56, so 35.
// Exact halves go to the even number, and the result never drops below 1 in these cases.
TEST_F(BikeXpTest, OneGrantPerTenthOfAKilometreScaledByTheRide) {
  struct Case {
    const char* name;
    float multiplier;
    bool wheeling, stoppie, pose;
    int32_t xp;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {"multiplier 0 still grants 1", 0, false, false, false, 1},
      {"0.25: 2.5 rounds to even", 0.25f, false, false, false, 2},
      {"0.15: 1.5 rounds to even", 0.15f, false, false, false, 2},
      {"plain ride", 1, false, false, false, 10},
      {"wheeling", 1, true, false, false, 16},
      {"stoppie", 1, false, true, false, 12},
      {"wheeling in a pose (28.8)", 1, true, false, true, 29},
      {"all three (34.56)", 1, true, true, true, 35},
      {"1.2 in a wheelie (19.2)", 1.2f, true, false, false, 19},
      {"negative multiplier", -3, false, false, false, 1},
      {"not a number", nan, false, false, false, 1},
      {"huge multiplier clamps", 1e30f, true, false, false, kMax},
  };
  for (const auto& c : cases) {
    bike = SavedBike{};
    // With the threshold at the maximum, ordinary cases cannot level up and their XP stays
    // readable. Only the clamped grant reaches it, and that level-up resets the level's XP to 0.
    bike.BikeXpToNextLevel = kMax;
    // The counter starts at the limit, so the tiny frame distance below is enough to pass it.
    distance = 0.1f;
    grants.clear();
    const int32_t xp = Step({0.0001f, c.wheeling, c.stoppie, c.pose, c.multiplier});
    EXPECT_EQ(xp, c.xp) << c.name;
    EXPECT_EQ(bike.BikeTotalXp, c.xp) << c.name;
    EXPECT_EQ(bike.CurrentBikeXp, c.xp < kMax ? c.xp : 0) << c.name << ": the maximum reaches the threshold";
    EXPECT_EQ(grants, std::vector<int>{c.xp}) << c.name;
    // A grant sets the counter to 0 and does not carry the excess over 0.1 km.
    EXPECT_EQ(distance, 0.f) << c.name;
  }
}

// The comparison is strict: a counter equal to 0.1 waits, and the next millionth of a kilometre
// releases the grant.
TEST_F(BikeXpTest, ExactlyATenthOfAKilometreGrantsNothing) {
  EXPECT_EQ(Step({0.1f, true, false, false, 1}), 0);
  EXPECT_FLOAT_EQ(distance, 0.1f);
  EXPECT_TRUE(grants.empty());
  EXPECT_EQ(bike.BikeTotalXp, 0);
  EXPECT_EQ(Step({1e-6f, false, false, false, 1}), 10);
}

// A NaN added to the counter would stay there and make each later comparison false, ending all
// grants. The bad frame is dropped and 0.05 + 0.06 then passes the limit.
TEST_F(BikeXpTest, AFrameDistanceThatIsNotANumberIsSkipped) {
  distance = 0.05f;
  Step({std::numeric_limits<float>::quiet_NaN(), false, false, false, 1});
  EXPECT_FLOAT_EQ(distance, 0.05f);
  EXPECT_EQ(Step({0.06f, false, false, false, 1}), 10);
}

// 79 + 10 = 89 passes the first threshold of 80. The 9 left over are lost to the new level, but
// the total still counts the whole grant.
TEST_F(BikeXpTest, ALevelUpDropsTheRestAndSavesOnce) {
  bike.CurrentBikeXp = 79;
  bike.BikeTotalXp = 79;
  distance = 0.1f;
  Step({0.001f, false, false, false, 1});
  EXPECT_EQ(bike.CurrentBikeLevel, 2);
  EXPECT_EQ(bike.CurrentBikeXp, 0) << "not 9";
  EXPECT_EQ(bike.BikeXpToNextLevel, 93);
  EXPECT_EQ(bike.BikeTotalXp, 89);
  EXPECT_EQ(levels, std::vector<int>{2});
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(grants, std::vector<int>{10});
}

// The level check runs even in a frame without distance or grant: 0 XP meets a threshold of 0. The
// level-up writes the proper threshold of level 2, so the second call finds nothing to do.
TEST_F(BikeXpTest, AtMostOneLevelAFrame) {
  bike.BikeXpToNextLevel = 0;  // a broken record
  Step({0, false, false, false, 1});
  EXPECT_EQ(bike.CurrentBikeLevel, 2);
  EXPECT_EQ(bike.BikeXpToNextLevel, 93);
  Step({0, false, false, false, 1});
  EXPECT_EQ(levels, std::vector<int>{2});
  EXPECT_EQ(saves, 1);
}

// The total saturates on its own. The XP on the current level still takes the full 10, so the two
// counters may drift apart at the limit.
TEST_F(BikeXpTest, TotalXpStopsAtTheInt32Maximum) {
  bike.BikeTotalXp = kMax - 3;
  bike.BikeXpToNextLevel = kMax;
  distance = 0.2f;
  Step({0, false, false, false, 1});
  EXPECT_EQ(bike.BikeTotalXp, kMax);
  EXPECT_EQ(bike.CurrentBikeXp, 10);
}

// The bus argument is left out and the container has none either. The service logs this, yet 75 +
// 10 still levels the bike and calls the save.
TEST_F(BikeXpTest, WithoutASignalBusXpStillCountsAndSaves) {
  bike.CurrentBikeXp = 75;
  distance = 0.2f;
  EXPECT_EQ(BikeXpService::Step({0, false, false, false, 1}, distance, bike, save), 10);
  EXPECT_EQ(bike.CurrentBikeLevel, 2);
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(LogContains("No signal bus"));
}

// Unlike the bike, the player must exceed the threshold, keeps the remainder and may climb several
// levels in one call. For 200 XP: 200 - 82 = 118 at level 2, then 118 - 93 = 25 at level 3, which
// is below 115 and stops there.
TEST(PlayerLevelSystemTest, AddXpCarriesTheRestIntoTheNextLevels) {
  struct Case {
    const char* name;
    PlayerData before;
    int32_t xp;
    int32_t level, onLevel, needed, total;
    bool flag;
  };
  const std::vector<Case> cases = {
      {"exactly the threshold stays", {1, 0, 0, 0}, 82, 1, 82, 82, 82, false},
      {"one more levels up", {1, 82, 82, 82}, 1, 2, 1, 93, 83, true},
      {"200 in one call: two levels", {1, 0, 0, 0}, 200, 3, 25, 115, 200, true},
      {"nothing", {4, 500, 10, 0}, 0, 4, 10, 154, 500, false},
      {"total stops at the maximum", {1, kMax - 1, 0, 0}, 50, 1, 50, 82, kMax, false},
  };
  for (const auto& c : cases) {
    PlayerData data = c.before;
    // The constructor replaces the stored threshold with the one for the stored level. Without
    // that, the records with a 0 there would level up on their first XP.
    PlayerLevelSystem levels(data);
    // The flag starts at the opposite of the expected value, so AddXp has to write it in both
    // directions to pass.
    levels.PlayerLeveledUpFlag = !c.flag;
    levels.AddXp(c.xp);
    EXPECT_EQ(data.CurrentLevel, c.level) << c.name;
    EXPECT_EQ(data.CurrentXpOnThisLevel, c.onLevel) << c.name;
    EXPECT_EQ(data.XpToNextLevel, c.needed) << c.name;
    EXPECT_EQ(data.CurrentTotalXp, c.total) << c.name;
    EXPECT_EQ(levels.PlayerLeveledUpFlag, c.flag) << c.name;
    EXPECT_EQ(levels.CurrentXpAmount(), c.total) << c.name;
  }
}

// The first call leaves 100 - 82 = 18 on level 2. The second adds 5 without a level-up and must
// clear the flag.
TEST(PlayerLevelSystemTest, TheFlagTellsOnlyOfTheLastCall) {
  PlayerData data;
  PlayerLevelSystem levels(data);
  EXPECT_EQ(data.XpToNextLevel, 82) << "the constructor sets the threshold of the stored level";
  levels.AddXp(100);
  EXPECT_TRUE(levels.PlayerLeveledUpFlag);
  levels.AddXp(5);
  EXPECT_FALSE(levels.PlayerLeveledUpFlag);
  EXPECT_EQ(levels.CurrentLevel(), 2);
  EXPECT_EQ(levels.CurrentXpOnThisLevel(), 23);
}

TEST(PlayerLevelSystemTest, ABrokenThresholdIsMendedByTheNextLevelUp) {
  PlayerData data{3, 0, 0, 0};
  PlayerLevelSystem levels(data);
  // This has to follow the constructor, which would overwrite the value. The level-up then
  // subtracts -40 from 10, leaving 50 on level 4, below its 154.
  data.XpToNextLevel = -40;  // as a corrupt record copied in after the start
  levels.AddXp(10);
  EXPECT_EQ(data.CurrentLevel, 4);
  EXPECT_EQ(data.CurrentXpOnThisLevel, 50);
  EXPECT_EQ(data.XpToNextLevel, 154);
}

class PlayerLevelInstallTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    taJect::Container::Initialize();
  }
};

TEST_F(PlayerLevelInstallTest, TheInstallerHookBindsItOnTheRunState) {
  Code::GlobalControllers::InstallHooks hooks;
  hooks.BindPlayerLevelSystem = [] { PlayerLevelSystem::BindPermanent(); };
  Code::GlobalControllers::GameInstaller::Install(hooks);
  auto* levels = taJect::Container::ResolvePermanent<PlayerLevelSystem>();
  auto* gameData = taJect::Container::ResolvePermanent<Code::GlobalControllers::GameData>();
  ASSERT_TRUE(levels && gameData);
  EXPECT_EQ(gameData->PlayerData.XpToNextLevel, 82);
  levels->AddXp(200);
  EXPECT_EQ(gameData->PlayerData.CurrentLevel, 3);
  EXPECT_EQ(gameData->PlayerData.CurrentXpOnThisLevel, 25);
  // Comparing addresses proves that the system works on the run state's record itself and not on a
  // copy.
  EXPECT_EQ(&levels->Data(), &gameData->PlayerData);
}

// With no run state in the container the default constructor logs the failed lookup and falls back
// to an internal record, which levels as usual: 90 passes 82.
TEST_F(PlayerLevelInstallTest, WithoutARunStateItKeepsItsOwnRecord) {
  PlayerLevelSystem levels;
  levels.AddXp(90);
  EXPECT_EQ(levels.CurrentLevel(), 2);
  EXPECT_TRUE(LogContains("Can't resolve contract"));
}

}  // namespace
