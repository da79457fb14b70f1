// The mission services: the level reward formulas (single precision, the bands and
// their edges), RoundOff, the wheelie bonus, the checkpoint search over scene markers,
// the item pools and the mission set assets.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "city/missions/Mission.h"
#include "city/missions/MissionAssets.h"
#include "city/missions/MissionServices.h"
#include "engine/core/SceneObject.h"
#include "framework/injection/Container.h"
#include "framework/state/GameData.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Game::Missions;
using R = CalculateRandomMissionRewards;

// Pins down the numbers and selection rules that missions are built from. The reward formulas are
// static and read the player's level from the GameData bound in the container, so the fixture
// binds its own member and AtLevel changes the level by writing into it. The checkpoint tests
// place markers in the scene and ask the static search for them. The bonus is worked out on a bare
// mission, and the mission sets are read once through the loader and once from text written in the
// test.
class MissionRewardsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    taJect::Container::Initialize();
    // Bound after Initialize and by address, so the formulas see each later change made through
    // AtLevel; _data has to stay alive while they run.
    taJect::Container::BindPermanent<Code::GlobalControllers::GameData>().To(&_data);
  }
  void AtLevel(int level) { _data.PlayerData.CurrentLevel = level; }
  Code::GlobalControllers::GameData _data;
};

struct LevelRow {
  int level, randomMoney, copMoney, randomXp, copXp, dailyMoney;
};

TEST_F(MissionRewardsTest, LevelFormulasMatchTheTableAtEveryBandEdge) {
  // Neighbouring rows show the jumps: cop money falls from 2490 at level 18 to 648 at 19, and
  // rises from 1836 at 98 to 16580 at 99, where it equals the random money.
  const LevelRow rows[] = {
      {1, 329, 348, 17, 14, 3800},        {2, 323, 346, 25, 18, 4000},       {10, 997, 906, 212, 106, 6100},
      {18, 2950, 2490, 612, 295, 8000},   {19, 3608, 648, 677, 326, 8300},   {30, 6061, 1473, 1612, 769, 17700},
      {98, 16488, 1836, 16345, 7748, 28300}, {99, 16580, 16580, 16677, 7905, 28400},
  };
  for (const auto& r : rows) {
    AtLevel(r.level);
    SCOPED_TRACE("CurrentLevel " + std::to_string(r.level));
    EXPECT_EQ(R::GetSoftCurrencyReward(), r.randomMoney);
    EXPECT_EQ(R::GetSoftCurrencyRewardCopMission(), r.copMoney);
    EXPECT_EQ(R::GetExperienceReward(), r.randomXp);
    EXPECT_EQ(R::GetExperienceRewardCopMission(), r.copXp);
    EXPECT_EQ(R::GetSoftCurrencyRewardDaily(r.level), r.dailyMoney);
  }
  // Level 0 is L 1: the first band.
  AtLevel(0);
  // 1 * -55.8 + 400 + 10 is 354.2, rounded up to 355. The f suffixes keep the sum in single
  // precision.
  EXPECT_EQ(R::GetSoftCurrencyReward(), static_cast<int>(std::ceil((1 * -55.8f + 400.f) + 10.f)));
  EXPECT_EQ(R::GetExperienceReward(), 12);
  EXPECT_EQ(R::GetSoftCurrencyRewardDaily(0), 3500);
  // The daily money jumps between level 24 and 25.
  EXPECT_EQ(R::GetSoftCurrencyRewardDaily(24), 9400);
  EXPECT_EQ(R::GetSoftCurrencyRewardDaily(25), 16600);
}

// The value in hundreds is rounded half to even: 2.5 goes to 2 and 3.5 to 4, so 250 gives 200 but
// 350 gives 400. std::round would send 250 to 300.
TEST_F(MissionRewardsTest, RoundOffGoesToTheNearestHundredHalvesToEven) {
  EXPECT_EQ(R::RoundOff(250), 200);
  EXPECT_EQ(R::RoundOff(350), 400);
  EXPECT_EQ(R::RoundOff(249.9f), 200);
  EXPECT_EQ(R::RoundOff(-250), -200);
}

TEST_F(MissionRewardsTest, WithoutARunStateTheFormulasUseLevelZero) {
  taJect::Container::Initialize();
  EXPECT_EQ(R::GetExperienceReward(), 12);
}

// A minimal concrete Mission. Its overrides are stubs, since the bonus is tested through Time and
// the two arguments alone.
class Leg : public Mission {
 public:
  bool CheckCompletion() override { return false; }
  engine::Vec3 GetNextObjectivePosition() override { return {}; }
};

// The bonus is wheelie / Time, held between 0 and 1, times the reward, rounded up: 15 / 30 of 334
// is 167, and 1 / 10 of 33.3 is 3.33, so 4. A positive float divided by zero is infinity, which
// earns the whole reward, while 0 / 0 is NaN and must be caught before it becomes an int, a
// conversion C++ leaves undefined.
TEST(MissionBonusTest, TheWheelieBonusIsClampedAndNeverUndefined) {
  Leg leg;
  struct Case {
    float time, wheelie, reward;
    int bonus;
  } cases[] = {
      {30, 0, 334, 0},     // no wheelie
      {30, 15, 334, 167},  // half the remaining countdown
      {30, 60, 334, 334},  // more than the countdown: the whole reward
      {0, 5, 334, 334},    // countdown at exactly 0: infinite, the whole reward
      {0, 0, 334, 0},      // 0 over 0
      {-4, 5, 334, 0},     // countdown already negative
      {10, 1, 33.3f, 4},   // rounded up
  };
  for (const auto& c : cases) {
    leg.Time = c.time;
    EXPECT_EQ(leg.CalculateBonusCash(c.wheelie, c.reward), c.bonus) << c.time << " s left, " << c.wheelie << " s";
  }
  leg.Time = 1;
  EXPECT_EQ(leg.CalculateBonusCash(std::numeric_limits<float>::quiet_NaN(), 334), 0);
}

class CheckpointSearchTest : public testing_support::EngineTest {
 protected:
  GenericMissionCheckpoint& Point(MissionCheckpointType type, MissionCheckpointContent content, engine::Vec3 at) {
    auto& o = engine::SceneObject::Create("Checkpoint");
    o.GetTransform().SetPosition(at);
    auto& c = o.AddComponent<GenericMissionCheckpoint>();
    c.Type = type;
    c.Content = content;
    return c;
  }
};

// A marker fits a group when its content has no flag outside the group's mask. House passes even
// for an empty mask, so a search by group can return it where a search by exact content, such as
// Water, does not.
TEST_F(CheckpointSearchTest, GroupsSelectByMaskAndDistinctListsNeverRepeat) {
  using T = MissionCheckpointType;
  using C = MissionCheckpointContent;
  auto& pizza = Point(T::Pickup, C::Pizza, {0, 0, 0});
  auto& house = Point(T::Pickup, C::House, {10, 0, 0});
  auto& acai = Point(T::Pickup, C::Acai, {20, 0, 0});
  auto& inactive = Point(T::Pickup, C::Water, {30, 0, 0});
  inactive.GetSceneObject().SetActive(false);
  Point(T::Delivery, C::House, {0, 0, 40});
  Point(T::Delivery, C::House, {0, 0, 39.5f});
  Point(T::Delivery, C::House, {0, 0, 80});

  // Lanche takes pizza and house (no flag outside its mask), never acai.
  std::set<GenericMissionCheckpoint*> seen;
  for (int i = 0; i < 60; ++i) seen.insert(FindCheckpointsOfType::GetRandom(T::Pickup, MissionContentMain::Lanche));
  EXPECT_EQ(seen, (std::set<GenericMissionCheckpoint*>{&pizza, &house}));
  EXPECT_EQ(FindCheckpointsOfType::GetRandom(T::Pickup, MissionContentMain::Acai)->Content == C::Acai ||
                FindCheckpointsOfType::GetRandom(T::Pickup, MissionContentMain::Acai) == &house,
            true);
  // Water is inactive but still found; a group outside 0..5 only takes house.
  EXPECT_EQ(FindCheckpointsOfType::GetList(T::Pickup, C::Water, 3).size(), 1u);
  EXPECT_EQ(FindCheckpointsOfType::GetRandom(T::Pickup, static_cast<MissionContentMain>(9)), &house);
  (void)acai;

  // Drawn independently: three draws from two candidates repeat one.
  auto drawn = FindCheckpointsOfType::GetList(T::Pickup, MissionContentMain::Lanche, 3);
  EXPECT_EQ(drawn.size(), 3u);
  // Distinct: fewer than asked when the scene has fewer.
  auto houses = FindCheckpointsOfType::GetList(T::Delivery, C::House, 5);
  EXPECT_EQ(houses.size(), 3u);
  EXPECT_EQ(std::set<GenericMissionCheckpoint*>(houses.begin(), houses.end()).size(), 3u);
  // Distanced: exactly 40 m qualifies, 39.5 m does not.
  auto far = FindCheckpointsOfType::GetListDistanced(T::Delivery, C::House, 5, 40, pizza);
  // Measured from pizza at the origin, the deliveries lie at 40, 39.5 and 80 m; the limit is
  // inclusive, so two remain.
  ASSERT_EQ(far.size(), 2u);
  for (auto* c : far) EXPECT_GE(engine::Vec3::Distance(c->GetTransform().Position(), {0, 0, 0}), 40.f);

  // Nothing to find: an empty answer and a logged line.
  ClearLog();
  // No delivery marker carries gas, yet the answer is not null, because a house fits the group.
  // The search for pizza by content is the one that finds nothing.
  EXPECT_EQ(FindCheckpointsOfType::GetRandom(T::Delivery, MissionContentMain::Gas)->Content, C::House);
  EXPECT_TRUE(FindCheckpointsOfType::GetList(T::Delivery, C::Pizza, 2).empty());
  EXPECT_TRUE(LogContains("No checkpoint found"));
}

// Multisets ignore order, so a lost or doubled element fails the test but an unchanged order
// passes.
TEST_F(CheckpointSearchTest, ShuffleKeepsEveryElement) {
  std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
  auto& same = FindCheckpointsOfType::Shuffle(v);
  EXPECT_EQ(&same, &v);
  EXPECT_EQ(std::multiset<int>(v.begin(), v.end()), (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(CheckpointSearchTest, ItemNamesComeFromThePoolsOfTheContentsFlags) {
  auto pizza = GetRandomMissionObjectPool::GetPool(MissionCheckpointContent::Pizza);
  ASSERT_TRUE(pizza);
  EXPECT_NE(std::find(pizza->Objects.begin(), pizza->Objects.end(), "Pizza de Calabresa"), pizza->Objects.end());
  EXPECT_FALSE(GetRandomMissionObjectPool::GetPool(MissionCheckpointContent::House));
  EXPECT_EQ(GetPickupItemName::Get(MissionCheckpointContent::House), "");

  // Gas and Water combined: names of either pool, both drawn sooner or later.
  auto combined = static_cast<MissionCheckpointContent>(Bits(MissionCheckpointContent::Gas) |
                                                        Bits(MissionCheckpointContent::Water));
  auto gas = *GetRandomMissionObjectPool::GetPool(MissionCheckpointContent::Gas);
  auto water = *GetRandomMissionObjectPool::GetPool(MissionCheckpointContent::Water);
  bool sawGas = false, sawWater = false;
  for (int i = 0; i < 60; ++i) {
    std::string name = GetPickupItemName::Get(combined);
    bool inGas = std::find(gas.Objects.begin(), gas.Objects.end(), name) != gas.Objects.end();
    bool inWater = std::find(water.Objects.begin(), water.Objects.end(), name) != water.Objects.end();
    EXPECT_TRUE(inGas || inWater) << name;
    sawGas |= inGas;
    sawWater |= inWater;
  }
  EXPECT_TRUE(sawGas && sawWater);

  // Every content a checkpoint can carry has its pool.
  for (auto c : kAllContents)
    if (c != MissionCheckpointContent::House) {
      EXPECT_FALSE(GetPickupItemName::Get(c).empty()) << ContentName(c);
    }
}

// One enum numbers the groups and the other gives contents their flag bits, so a cast between them
// changes the meaning: Gas is 4 in the first and 1 in the second. The masks are sums of content
// bits: 16351 is 16383 - 32, the lowest fourteen bits without Acai. An index outside the groups
// gives an empty mask.
TEST(MissionEnumsTest, TheTwoContentEnumsKeepTheirOwnValues) {
  EXPECT_EQ(static_cast<int>(MissionContentMain::Acai), 2);
  EXPECT_EQ(static_cast<int>(MissionCheckpointContent::Acai), 32);
  EXPECT_EQ(static_cast<int>(MissionContentMain::Gas), 4);
  EXPECT_EQ(static_cast<int>(MissionCheckpointContent::Gas), 1);
  EXPECT_EQ(static_cast<int>(MissionType::None), 3);
  EXPECT_EQ(ContentGroupMask(0), 16351);
  EXPECT_EQ(ContentGroupMask(1), 6096);
  EXPECT_EQ(ContentGroupMask(6), 0);
  EXPECT_EQ(ContentGroupMask(-1), 0);
}

class MissionAssetsTest : public testing_support::EngineTest {};

TEST_F(MissionAssetsTest, TheChapterHasFiveSetsAndASetWithoutLegsIsRejected) {
  auto loader = MissionLoader::Load();
  ASSERT_GE(loader->MissionSets.size(), 5u);
  bool unrepeatable = false, hidden = false;
  for (const auto& set : loader->MissionSets) {
    EXPECT_EQ(set.Chapter, "Vida no Morro");
    EXPECT_GE(set.Missions.size(), 2u);
    EXPECT_LE(set.Missions.size(), 4u);
    unrepeatable |= !set.Repeatable;
    hidden |= set.HideMission;
    // Leg numbers start at 0 and follow the list order, so a leg inserted in the middle means
    // renumbering those after it.
    for (size_t i = 0; i < set.Missions.size(); ++i)
      EXPECT_EQ(set.Missions[i].Info.MissionNumber, static_cast<int>(i)) << set.MissionName;
  }
  EXPECT_TRUE(unrepeatable);
  EXPECT_TRUE(hidden);
  EXPECT_EQ(loader->MissionSets[0].Missions[0].Info.Content, MissionCheckpointContent::Pizza);

  ClearLog();
  // Set 1 has no legs and set 3 names an unknown content. Each is dropped by itself without
  // stopping the read, and set 2 is kept although fields such as Repeatable are absent from its
  // text.
  auto j = nlohmann::json::parse(R"({"MissionSets": [
      {"Chapter": "Vida no Morro", "MissionSetId": 1, "Missions": []},
      {"Chapter": "Vida no Morro", "MissionSetId": 2, "Missions": [{"Info": {"Content": "Gas"}}]},
      {"Chapter": "Vida no Morro", "MissionSetId": 3, "Missions": [{"Info": {"Content": "Sushi"}}]}]})");
  MissionLoader read = j.get<MissionLoader>();
  ASSERT_EQ(read.MissionSets.size(), 1u) << "the set without legs and the unknown content are left out";
  EXPECT_EQ(read.MissionSets[0].MissionSetId, 2);
  EXPECT_EQ(read.MissionSets[0].Missions[0].Info.Content, MissionCheckpointContent::Gas);
  EXPECT_TRUE(LogContains("at least one leg"));
}

}  // namespace
