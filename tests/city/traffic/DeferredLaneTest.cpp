// A lane whose control points are made only while the traffic needs them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/city/traffic/TrafficTestSupport.h"

namespace {

using engine::Vec3;
using traffic_test::TrafficTest;

// A long rectangle along z at x = 1000; its one straight point at z = 0 takes the cars.
std::vector<Vec3> FarLane() { return {{1000, 0, -800}, {1000, 0, 0}, {1000, 0, 800}, {1800, 0, 800}, {1800, 0, -800}}; }

std::vector<Vec3> Ring(const taTraffic::Path& lane) {
  std::vector<Vec3> out;
  for (int i = 0; i < lane.Lenght(); ++i) out.push_back(lane[i].Position);
  return out;
}

TEST_F(TrafficTest, ALaneMakesItsPointsWhenTheRiderComesNearAndLetsThemGoOnceHeAndItsCarsAreGone) {
  auto& eager = Lane(FarLane());
  auto& lane = DeferredLane(FarLane());
  Controller({&lane});
  auto& player = Player({0, 0, 0});
  auto& camera = MainCamera({1000, 20, -60}, {1000, 0, 0});
  Frames(2);
  EXPECT_FALSE(lane.NodesBuilt()) << "700 m off: nothing made";
  EXPECT_EQ(lane.Lenght(), 0);
  EXPECT_EQ(lane.GetTransform().ChildCount(), 0);
  EXPECT_GT(lane.DistanceToBounds(player.GetTransform().Position()), 900.f) << "yet its box is known";
  const float cooldown = lane.SpawnCooldown();

  // The rider comes within reach: the points are made, the same ring as made at once,
  // and the lane's spawn cadence goes on from where it was.
  player.GetTransform().SetPosition({900, 0, 0});
  Frames(1);
  ASSERT_TRUE(lane.NodesBuilt());
  EXPECT_EQ(lane.Nodes.size(), 5u);
  EXPECT_NEAR(lane.SpawnCooldown(), cooldown + engine::Time::DeltaTime(), 1e-5f);
  eager.Initialize();
  EXPECT_EQ(Ring(lane), Ring(eager));
  EXPECT_EQ(Traffic->BuiltLaneCount(), 1);
  Seconds(1.6f);
  auto cars = ActiveCars();
  ASSERT_EQ(cars.size(), 1u);
  EXPECT_EQ(cars[0]->Lane(), &lane);

  // The rider rides away, but the car drives on in sight of the camera: the lane stays.
  player.GetTransform().SetPosition({-500, 0, 0});
  camera.GetTransform().SetPosition(cars[0]->GetTransform().Position() + Vec3{0, 20, -40});
  camera.GetTransform().LookAt(cars[0]->GetTransform().Position());
  Frames(5);
  EXPECT_TRUE(lane.NodesBuilt()) << "a car still drives it";
  ASSERT_EQ(ActiveCars().size(), 1u);

  // The camera looks away, the car leaves, and the points go with it.
  camera.GetTransform().SetPosition({-500, 20, 0});
  Frames(3);
  EXPECT_TRUE(ActiveCars().empty());
  EXPECT_FALSE(lane.NodesBuilt());
  EXPECT_TRUE(lane.Nodes.empty());
  EXPECT_EQ(lane.Lenght(), 0);
  EXPECT_EQ(lane.GetTransform().ChildCount(), 0) << "the control point objects are destroyed";
  EXPECT_EQ(Traffic->BuiltLaneCount(), 0);

  // Back again: the same ring once more.
  player.GetTransform().SetPosition({900, 0, 0});
  Frames(1);
  EXPECT_EQ(Ring(lane), Ring(eager));
}

TEST_F(TrafficTest, ACarPlacedOnALaneFarFromTheRiderMakesItsPoints) {
  auto& lane = DeferredLane(FarLane());
  Controller({&lane});
  Player({0, 0, 0});
  MainCamera({1000, 20, -60}, {1000, 0, 0});
  Frames(1);
  ASSERT_FALSE(lane.NodesBuilt());
  Traffic->Spawn(lane, {1000, 0, 0}, lane.PathTopSpeed);
  ASSERT_EQ(ActiveCars().size(), 1u);
  EXPECT_TRUE(lane.NodesBuilt());
  EXPECT_GT(lane.Lenght(), 0);
  Frames(30);
  EXPECT_TRUE(lane.NodesBuilt()) << "kept while its car drives";
  EXPECT_GT(ActiveCars()[0]->GetTransform().Position().z, 1.f) << "and the car drives it";
}

}  // namespace
