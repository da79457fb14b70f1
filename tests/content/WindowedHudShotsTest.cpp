// The riding HUD as a player sees it in a real window over the city: the HUD over a
// ride (speed, gear, rev bar), the pose wheel held open, the first-person view and the
// pause panel. Needs a display (CTest runs it under xvfb-run with
// RIDECITY_REQUIRE_DISPLAY); the pictures go to RIDECITY_RIDER_SHOTS when set, else to a
// temporary folder that is removed afterwards.
#include <gtest/gtest.h>

#include <cstdlib>

#include "bike/camera/CameraController.h"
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

}  // namespace
