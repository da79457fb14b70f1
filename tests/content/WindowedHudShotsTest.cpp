// The riding HUD as a player sees it in a real window over the city: the HUD over a
// ride (speed, gear, rev bar), the pose wheel held open, the first-person view and the
// pause panel. Needs a display (CTest runs it under xvfb-run with
// RIDECITY_REQUIRE_DISPLAY); the pictures go to RIDECITY_RIDER_SHOTS when set, else to a
// temporary folder that is removed afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "bike/camera/CameraController.h"
#include "city/traffic/TrafficController.h"
#include "content/CityDistricts.h"
#include "content/FreeRide.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/injection/Container.h"
#include "framework/state/GameData.h"
#include "tests/content/CityTestSupport.h"
#include "tests/content/WindowShots.h"

namespace {

class WindowedHudShots : public city_test::CityTest {
 protected:
  void TearDown() override {
    shots.Close();
    CityTest::TearDown();
  }
  // A free ride in the city with three poses equipped, then the window opened.
  bool Open() {
    StartGame([](Code::MainMenu::LocalData& d) {
      for (auto& b : *d.OwnedBikes) b.EquippedPoses = std::vector<int32_t>{0, 1, 2};
      taJect::Container::ResolvePermanent<Code::GlobalControllers::GameData>()->MissionType =
          Game::Missions::MissionType::None;
    });
    ride = content::FreeRide::StartOnBike(false);
    if (!ride) return false;
    std::string error;
    if (!shots.Open(1280, 720, error)) {
      if (std::getenv("RIDECITY_REQUIRE_DISPLAY")) ADD_FAILURE() << error;
      return false;
    }
    Frames(2);
    return true;
  }
  // Rows of the picture that are strong red (r high, g and b low) across most of their
  // width: a band across the view, unlike a red car ahead.
  int RedBandRows() {
    engine::PixelImage img = shots.Read();
    int rows = 0;
    for (int y = 0; y < img.Height; ++y) {
      int n = 0;
      for (int x = 0; x < img.Width; ++x) {
        engine::Color c = img.At(x, y);
        n += c.r > 0.6f && c.g < 0.25f && c.b < 0.25f ? 1 : 0;
      }
      rows += n > img.Width * 8 / 10 ? 1 : 0;
    }
    return rows;
  }
  engine::Vec2 Centre(const char* path) {
    auto* o = testing_support::Find(path);
    auto* rect = o ? engine::RectTransform::Of(*o) : nullptr;
    return rect ? rect->ScreenCenter() : engine::Vec2{};
  }

  content::FreeRide* ride = nullptr;
  content_test::WindowShots shots;
};

TEST_F(WindowedHudShots, TheHudOverARideThePoseWheelFirstPersonAndThePausePanel) {
  if (!Open()) GTEST_SKIP() << "no display";
  Ride(3, [this](BikeInput& in) { HoldLine(in, *Bike(), Bike()->GetTransform().Position().x); });
  shots.Save("hud-ride.png");
  EXPECT_NE(testing_support::ReadText("Riding Canvas/Gauge/Speed"), "000") << "riding";

  // The pose wheel held open while riding on.
  auto& events = engine::EventSystem::Current();
  events.PointerDown(Centre("Pose Wheel/Pose Button"));
  Ride(0.4f, [](BikeInput& in) { in.Throttle = 0.5f; });
  EXPECT_TRUE(testing_support::Shown("Pose Wheel/Pose 1"));
  shots.Save("pose-wheel.png");
  events.PointerUp(Centre("Pose Wheel/Pose Button"));
  Frames(1);

  // First person: the "Câmera" button.
  ASSERT_TRUE(testing_support::Press("Riding Canvas/Camera Button"));
  Ride(1, [](BikeInput& in) { in.Throttle = 0.5f; });
  auto* camera = ride->Camera();
  ASSERT_NE(camera, nullptr);
  EXPECT_FALSE(camera->IsThirdPerson());
  shots.Save("first-person.png");
  EXPECT_EQ(RedBandRows(), 0) << "no band of the rider's red jacket across the view";

  // The pause panel from the HUD's pause button.
  ASSERT_TRUE(testing_support::Press("Riding Canvas/Pause Button"));
  Frames(2);
  EXPECT_TRUE(testing_support::Shown("Pause Panel"));
  shots.Save("pause-panel.png");
}

// A traffic car driving a favela street on the hill, seen from behind it.
TEST_F(WindowedHudShots, ATrafficCarOnAFavelaHillStreet) {
  if (!Open()) GTEST_SKIP() << "no display";
  auto* traffic = taJect::Container::Find<taTraffic::TrafficController>();
  ASSERT_NE(traffic, nullptr);
  traffic->MaxCarCount = 0;
  // The smallest ring round the block north-east of the crossing (-988, 1640), on the
  // hill's south face.
  const engine::Vec3 block{-963, 0, 1665};
  taTraffic::Path* lane = nullptr;
  float smallest = 1e9f;
  for (auto& l : traffic->_paths) {
    engine::Vec3 size = l->BoundsMax() - l->BoundsMin();
    if (l->DistanceToBounds({block.x, l->BoundsMin().y, block.z}) == 0 && size.x * size.z < smallest)
      smallest = size.x * size.z, lane = l.Get();
  }
  ASSERT_NE(lane, nullptr);
  auto behind = [&](const engine::Transform& car) {
    engine::Vec3 f = engine::Vec3::ProjectOnPlane(car.Forward(), engine::Vec3::Up()).Normalized();
    engine::Vec3 at = car.Position() - f * 20 - engine::Vec3{f.z, 0, -f.x} * 2.2f;  // over the centre line
    at.y = content::CityDistricts::FavelaStreetHeight(at.x, at.z) + 0.3f;
    Place(at, std::atan2(f.x, f.z) * 57.2958f);
  };
  const engine::Vec3 wait{-1013, content::CityDistricts::FavelaStreetHeight(-1013, 1640) + 0.3f, 1640};
  for (int f = 0; f < 300; ++f) {
    Place(wait, 90);
    Frames(1);
  }
  traffic->MaxCarCount = traffic->CurrentActiveCarsCount + 1;
  // From its control point nearest the block's middle.
  lane->EnsureNodes();
  engine::Vec3 from = lane->Nodes.front()->Position();
  for (auto& n : lane->Nodes) {
    engine::Vec3 p = n->Position();
    if (std::hypot(p.x - block.x, p.z - block.z) < std::hypot(from.x - block.x, from.z - block.z)) from = p;
  }
  traffic->Spawn(*lane, from, lane->PathTopSpeed);
  taTraffic::PathCarActor* car = nullptr;
  for (auto& a : traffic->Actors())
    if (a && a->GetSceneObject().ActiveSelf() && a->Lane() == lane) car = a.Get();
  ASSERT_NE(car, nullptr);
  for (int f = 0; f < 90; ++f) {
    behind(car->GetTransform());
    Frames(1);
  }
  shots.Save("favela-traffic.png");
  EXPECT_TRUE(car->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(car->IsVisible()) << "the car is in view";
  engine::Vec3 p = car->GetTransform().Position();
  EXPECT_LT(std::fabs(p.y - content::CityDistricts::FavelaStreetHeight(p.x, p.z)), 1.f) << "on the street";
}

}  // namespace
