// The city's minimap and GPS arrow while riding (headless): the picture drawn from the
// city's streets, the rider's arrow, the zoom out at speed and back in, the mission
// markers on the map, and the GPS arrow pointing from the camera at the running leg's
// next objective.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "bike/camera/CameraController.h"
#include "city/map/GpsArrow.h"
#include "city/map/Minimap.h"
#include "city/missions/DeliveryMissionSystem.h"
#include "city/missions/MissionConfigObject.h"
#include "city/missions/MissionTriggers.h"
#include "content/CityMinimap.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "content/CityDistricts.h"
#include "framework/state/GameData.h"
#include "tests/content/MissionTestSupport.h"

namespace {

using engine::Vec3;
using Game::Minimap::MinimapController;
using Game::Minimap::MinimapPoint;
using Game::Minimap::UIGPSController;

class CityMinimapTest : public mission_test::MissionTest {
 protected:
  static MinimapController* Minimap() { return engine::FindObjectOfType<MinimapController>(); }
  static UIGPSController* Gps() { return engine::FindObjectOfType<UIGPSController>(); }
  static MinimapPoint* PointOf(engine::Component* c) { return c ? c->GetComponent<MinimapPoint>() : nullptr; }
  // The sprite the arrow should show from the bike camera toward target.
  static int ExpectedSprite(const Vec3& target) {
    auto* camera = taJect::Container::Find<Game::Entities::CameraController>();
    const auto& t = camera->GetTransform();
    return UIGPSController::SpriteIndex(UIGPSController::Bearing(t.Position(), t.Forward(), target), 60);
  }
  // Sprites a step apart on the ring (the camera moves after the arrow each frame).
  static bool Beside(int a, int b) {
    int d = std::abs(a - b) % 60;
    return std::min(d, 60 - d) <= 1;
  }
};

TEST_F(CityMinimapTest, TheMapIsDrawnFromTheCityAndZoomsOutAtSpeed) {
  StartStory(std::nullopt);
  auto* data = taJect::Container::Find<Code::GlobalControllers::GameData>();
  ASSERT_TRUE(data && data->MinimapInfo);
  EXPECT_EQ(data->MinimapInfo->Map, content::CityMinimap::kPicture);
  EXPECT_LT(data->MinimapInfo->MapOrigin.x, -150) << "the picture covers the whole grid";
  EXPECT_LT(data->MinimapInfo->MapOrigin.y, -170);
  EXPECT_GT(data->MinimapInfo->MapOrigin.y + data->MinimapInfo->MapRealWorldSize.y, 2400);
  // ... and the streamed districts around it, loaded or not.
  const auto& world = content::CityDistricts::World;
  EXPECT_LE(data->MinimapInfo->MapOrigin.x, world.XMin);
  EXPECT_LE(data->MinimapInfo->MapOrigin.y, world.ZMin);
  EXPECT_GE(data->MinimapInfo->MapOrigin.x + data->MinimapInfo->MapRealWorldSize.x, world.XMax);
  EXPECT_GE(data->MinimapInfo->MapOrigin.y + data->MinimapInfo->MapRealWorldSize.y, world.ZMax);
  auto* minimap = Minimap();
  ASSERT_NE(minimap, nullptr);
  EXPECT_TRUE(minimap->Initialized()) << "the ridden bike carries the player marker";
  EXPECT_FLOAT_EQ(minimap->ZoomLevel(), minimap->_maxZoom);
  EXPECT_GT(minimap->PointCount(), 5u) << "the doors show on the map";

  // Full throttle up the avenue: past 40 km/h the map zooms out and icons double.
  Place({12, 0.3f, 100});
  Ride(12, [&](BikeInput& in) { city_test::CityTest::HoldLine(in, *Bike(), 12); },
       [&] { return Bike()->CurrentAirSpeedKph() > 45; });
  ASSERT_GT(Bike()->CurrentAirSpeedKph(), 40.f);
  Ride(1.1f, [&](BikeInput& in) { city_test::CityTest::HoldLine(in, *Bike(), 12); });
  EXPECT_NEAR(minimap->ZoomLevel(), minimap->_minZoom, 0.01f);
  auto* door = engine::FindObjectOfType<MinimapPoint>();
  ASSERT_NE(door, nullptr);
  ASSERT_NE(minimap->IconOf(*door), nullptr);
  EXPECT_FLOAT_EQ(minimap->IconOf(*door)->GetTransform().LocalScale().x, 2);

  // Stopped: back to the full zoom within about a second, icons back to their size.
  Place({12, 0.3f, 600});
  Ride(1.2f);
  EXPECT_NEAR(minimap->ZoomLevel(), minimap->_maxZoom, 0.01f);
  EXPECT_FLOAT_EQ(minimap->IconOf(*door)->GetTransform().LocalScale().x, 1);
}

TEST_F(CityMinimapTest, TheGpsArrowPointsAtTheRunningLegsNextObjective) {
  StartStory(1);
  auto* gps = Gps();
  ASSERT_NE(gps, nullptr);
  EXPECT_FALSE(gps->Shown()) << "hidden until a leg starts";
  ASSERT_TRUE(Press("Start Panel/Start Button"));
  Frames(2);
  ASSERT_TRUE(gps->Shown());
  auto* leg = Leg(0);
  ASSERT_NE(leg, nullptr);
  const Vec3 pickup = leg->Pickup->GetTransform().Position();
  EXPECT_EQ(gps->CurrentSprite(), ExpectedSprite(pickup));
  const int before = gps->CurrentSprite();
  auto* pickupPoint = PointOf(leg->Pickup.Get());
  ASSERT_NE(pickupPoint, nullptr);
  EXPECT_TRUE(Minimap()->HasPoint(*pickupPoint)) << "the pickup is on the map";

  // Turn the bike round: the arrow turns with the view.
  Place(Bike()->GetTransform().Position(), 180);
  Frames(90);  // the camera follows
  EXPECT_PRED2(Beside, gps->CurrentSprite(), ExpectedSprite(pickup));
  const int turned = std::abs(gps->CurrentSprite() - before) % 60;
  EXPECT_NEAR(std::min(turned, 60 - turned), 30, 3) << "half the ring round";

  EnterPickup(0);
  Frames(2);
  EXPECT_FALSE(Minimap()->HasPoint(*pickupPoint)) << "a reached pickup leaves the map";
  EXPECT_PRED2(Beside, gps->CurrentSprite(), ExpectedSprite(leg->Delivery->GetTransform().Position()))
      << "now the delivery";

  taConsole::TaConsole::Instance()->SubmitCommand("endMission");
  Frames(1);
  EXPECT_FALSE(gps->Shown()) << "hidden when the mission completes";
}

}  // namespace
