// Where, how often and how many cars a lane places.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/city/traffic/TrafficTestSupport.h"

namespace {

using engine::Vec3;
using traffic_test::TrafficTest;

// A long rectangle with one straight point at z = at and corners far away: only that
// point can take a car from a player at the origin.
std::vector<Vec3> OnePointLane(float at) { return {{0, 0, -800}, {0, 0, at}, {0, 0, 800}, {800, 0, 800}, {800, 0, -800}}; }

struct DistanceCase {
  const char* name;
  float distance;
  bool spawns;
};

class SpawnDistanceTest : public TrafficTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(SpawnDistanceTest, APointTakesACarFrom30UpTo300Metres) {
  auto& lane = Lane(OnePointLane(GetParam().distance));
  Controller({&lane});
  Player({0, 0, 0});
  // The camera watches the point, so a car placed there stays.
  MainCamera({0, 20, GetParam().distance - 60}, {0, 0, GetParam().distance});
  Seconds(1.6f);  // one attempt at least, whatever the lane's starting phase
  auto cars = ActiveCars();
  ASSERT_EQ(cars.size(), GetParam().spawns ? 1u : 0u);
  EXPECT_EQ(Traffic->CurrentActiveCarsCount, static_cast<int>(cars.size()));
  if (GetParam().spawns) {
    EXPECT_EQ(cars[0]->Lane(), &lane);
  }
}

INSTANTIATE_TEST_SUITE_P(Distances, SpawnDistanceTest,
                         ::testing::Values(DistanceCase{"TooNear", 29.9f, false}, DistanceCase{"Exactly30", 30, true},
                                           DistanceCase{"Middle", 150, true}, DistanceCase{"JustUnder300", 299.9f, true},
                                           DistanceCase{"Exactly300", 300, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TrafficTest, TheNearestFreeGentlePointTakesTheCar) {
  // Straight points at 60, 120 and 180 m: the car goes to 60.
  auto& lane = Lane({{0, 0, -800}, {0, 0, 60}, {0, 0, 120}, {0, 0, 180}, {0, 0, 800}, {800, 0, 800}, {800, 0, -800}});
  Controller({&lane});
  Player({0, 0, 0});
  Seconds(1.6f);
  auto cars = ActiveCars();
  ASSERT_EQ(cars.size(), 1u);
  float z = cars[0]->GetTransform().Position().z;  // placed at 60, then drove on
  EXPECT_GE(z, 59.5f);
  EXPECT_LT(z, 75.f);
}

struct BlockCase {
  const char* name;
  float bendDegrees;     // between the incoming and outgoing segments at the point
  bool carNearby;        // a parked car 10 m from the point
  bool spawns;
};

class SpawnPointTest : public TrafficTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(SpawnPointTest, ACarNearbyOrASharpBendKeepsThePointFree) {
  const auto& c = GetParam();
  float r = c.bendDegrees * 3.14159265f / 180.f;
  Vec3 point{0, 0, 60};
  Vec3 out = point + Vec3{std::sin(r), 0, std::cos(r)} * 700.f;
  auto& lane = Lane({{0, 0, -800}, point, out, {900, 0, -800}});
  if (c.carNearby) ParkedCar({3, 0.75f, 69.5f});
  Controller({&lane});
  Player({0, 0, 0});
  Seconds(1.6f);
  EXPECT_EQ(ActiveCars().size(), c.spawns ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Points, SpawnPointTest,
                         ::testing::Values(BlockCase{"Straight", 0, false, true}, BlockCase{"Bend35", 35, false, true},
                                           BlockCase{"Bend45", 45, false, false},
                                           BlockCase{"CarWithin15m", 0, true, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TrafficTest, ALaneTriesOncePerSpawnDelay) {
  std::vector<Vec3> points{{0, 0, -800}};
  for (float z = 40; z < 200; z += 40) points.push_back({0, 0, z});
  points.insert(points.end(), {{0, 0, 800}, {800, 0, 800}, {800, 0, -800}});
  auto& lane = Lane(points);
  Controller({&lane});
  Player({0, 0, 0});
  MainCamera({0, 60, -40}, {0, 0, 120});
  std::vector<float> spawnedAt;
  int last = 0;
  for (int f = 0; f < 60 * 8; ++f) {
    Frames(1);
    if (Traffic->CurrentActiveCarsCount > last) spawnedAt.push_back(engine::Time::TimeSeconds());
    last = Traffic->CurrentActiveCarsCount;
  }
  ASSERT_GE(spawnedAt.size(), 4u);
  EXPECT_LE(spawnedAt.front(), 1.5f + 0.05f);
  for (size_t i = 1; i < spawnedAt.size(); ++i) EXPECT_NEAR(spawnedAt[i] - spawnedAt[i - 1], 1.5f, 1.f / 60 + 1e-3f);
  EXPECT_NEAR(lane.SpawnDelay(), 1.5f, 0);
}

// Four long lanes side by side with points all along, in view: plenty of spawn chances.
class CountTest : public TrafficTest {
 protected:
  void Build() {
    std::vector<taTraffic::Path*> lanes;
    for (int l = 0; l < 4; ++l) {
      float x = 40.f * l;
      std::vector<Vec3> points{{x, 0, -800}};
      for (float z = 35; z < 200; z += 35) points.push_back({x, 0, z});
      points.insert(points.end(), {{x, 0, 800}, {x + 20, 0, 800}, {x + 20, 0, -800}});
      lanes.push_back(&Lane(points));
    }
    Controller(lanes);
    Player({0, 0, 0});
    MainCamera({60, 60, -40}, {60, 0, 110});  // sees every lane: cars far off stay
  }
};

TEST_F(CountTest, ThePoolOfTenIsTheMostThatDrives) {
  Build();
  Seconds(12);
  EXPECT_EQ(Traffic->Actors().size(), 10u);
  EXPECT_EQ(Traffic->CurrentActiveCarsCount, 10);
  EXPECT_EQ(ActiveCars().size(), 10u);
}

TEST_F(CountTest, MaxCarCountCapsTheSpawnsAndLoweringItRemovesNobody) {
  Build();
  Frames(1);
  EXPECT_EQ(Traffic->MaxCarCount, 10);
  Traffic->MaxCarCount = 3;  // the cop run
  Seconds(8);
  EXPECT_EQ(Traffic->CurrentActiveCarsCount, 3);
  EXPECT_EQ(ActiveCars().size(), 3u);

  Traffic->MaxCarCount = 10;
  Seconds(4);
  int before = Traffic->CurrentActiveCarsCount;
  ASSERT_GT(before, 3);
  Traffic->MaxCarCount = 2;
  Seconds(3);
  EXPECT_EQ(Traffic->CurrentActiveCarsCount, before) << "nobody is removed, only spawns are blocked";
  EXPECT_EQ(static_cast<int>(ActiveCars().size()), before);
}

}  // namespace
