// Small pieces of the houses and the map on their own: the floating sign's bob and
// turn, and the older 3D GPS arrow's switch.
#include <gtest/gtest.h>

#include <algorithm>

#include "city/housing/HouseController.h"
#include "city/housing/HouseDoors.h"
#include "city/housing/HouseSigns.h"
#include "city/map/GpsArrow.h"
#include "city/missions/MissionHosts.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/injection/Container.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vec3;

// Drives single components through simulated frames and seconds, with no whole level around them.
// Each test builds its own scene objects, sets fields or calls methods by hand, then reads back
// transforms, active flags or the log. SetUp runs the engine fixture's own set-up before it
// initializes the container, so both are ready when a test adds its first component.
class HousePiecesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    taJect::Container::Initialize();
  }
};

TEST_F(HousePiecesTest, TheSignBobsAQuarterMetreEachSecondAndTurnsOnceInSixSeconds) {
  auto& sign = engine::SceneObject::Create("Sign");
  sign.GetTransform().SetPosition({3, 4, 5});
  sign.AddComponent<Game::Entities::TriggerSign>();
  Frames(1);
  Seconds(1);
  EXPECT_NEAR(sign.GetTransform().Position().y, 4.25f, 0.02f) << "up after a second";
  EXPECT_NEAR(sign.GetTransform().LocalEulerAngles().y, 60, 2) << "a sixth of a turn";
  Seconds(1);
  EXPECT_NEAR(sign.GetTransform().Position().y, 4, 0.02f) << "and back down";
  EXPECT_NEAR(sign.GetTransform().LocalEulerAngles().y, 120, 2);
  Seconds(4);
  EXPECT_NEAR(sign.GetTransform().Position().x, 3, 1e-4f);
  float yaw = sign.GetTransform().LocalEulerAngles().y;
  // Six seconds at 60 degrees a second make 360, which may read as 359 or as 1; the smaller of yaw
  // and 360 - yaw accepts both sides of the wrap.
  EXPECT_LT(std::min(yaw, 360 - yaw), 2) << "a whole turn in six seconds, and on";
  Seconds(1.5f);
  // 7.5 seconds in all make 450 degrees, read back as 90.
  EXPECT_NEAR(sign.GetTransform().LocalEulerAngles().y, 90, 2);
}

TEST_F(HousePiecesTest, TheOlderGpsArrowShowsAndHidesWithItsHolder) {
  auto& holder = engine::SceneObject::Create("GPS");
  auto& arrow = engine::SceneObject::Create("Arrow");
  auto& gps = holder.AddComponent<Game::Minimap::GPSController>();
  gps._arrow = &arrow;
  auto& missions = engine::SceneObject::Create("Missions").AddComponent<Game::Entities::MissionController>();
  gps._missionController = &missions;
  gps.Disable();
  EXPECT_FALSE(holder.ActiveSelf());
  EXPECT_FALSE(arrow.ActiveSelf());
  // The holder is inactive at this point, so Enable has to work as a direct call, without the
  // holder's updates.
  gps.Enable();
  EXPECT_TRUE(holder.ActiveSelf());
  EXPECT_TRUE(arrow.ActiveSelf());
  gps.Initialize();
  EXPECT_TRUE(holder.ActiveSelf()) << "the older controller is never in free roam";
  EXPECT_EQ(gps.Arrow(), &arrow);
}

TEST_F(HousePiecesTest, DelayedContinuationsGoWithTheirObjects) {
  // The marker's wait to show again, and the house's wait before loading a level.
  auto& markerObject = engine::SceneObject::Create("Marker");
  auto& marker = markerObject.AddComponent<Game::Entities::StartMissionTrigger>();
  Frames(1);
  EXPECT_FALSE(markerObject.ActiveSelf()) << "hidden until placed";
  marker.ResetTrigger();
  engine::Destroy(markerObject);
  auto& houseObject = engine::SceneObject::Create("House");
  auto& house = houseObject.AddComponent<Game::Entities::HouseController>();
  Frames(1);
  house.LoadLevel(6);
  EXPECT_TRUE(house.Loading());
  house.LoadLevel(7);  // ignored: one load a hub's life
  engine::Destroy(houseObject);
  // Time runs on after both objects are gone, so a continuation still pending would run here. For
  // the marker, getting through this without a failure is the whole check.
  Seconds(1.5f);
  EXPECT_FALSE(LogContains("No scene 6")) << "the load was dropped with the house";
}

}  // namespace
