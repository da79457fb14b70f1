// The workshop as a player sees it, in a real window: the bike with its tank painted
// blue and a flame sticker on it, the sticker placer with the cursor decal on the
// fairing, and the same bike ridden in the city. Needs a display (CTest runs it under
// xvfb-run with RIDECITY_REQUIRE_DISPLAY); the pictures go to RIDECITY_WORKSHOP_SHOTS
// when set, else to a temporary folder that is removed afterwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "bike/vehicle/VelkoBike.h"
#include "engine/app/Windowed.h"
#include "engine/app/windowed/Png.h"
#include "engine/app/windowed/SdlBackend.h"
#include "engine/core/World.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "menus/stickers/StickerPlacerController.h"
#include "menus/stickers/UIStickerPicker.h"
#include "tests/content/WorkshopTestSupport.h"

namespace {

using testing_support::Press;
using testing_support::Shown;

class WindowedWorkshopShots : public workshop_test::WorkshopTest {
 protected:
  void TearDown() override {
    if (_backend) engine::StopWindowed();
    if (_removeDir) std::filesystem::remove_all(_dir);
    WorkshopTest::TearDown();
  }
  bool OpenWindow() {
    engine::WindowOptions o;
    o.Width = 1280;
    o.Height = 720;
    o.VSync = false;
    o.Resizable = false;
    auto start = engine::StartWindowed(o, false);
    if (!start.Ok) {
      if (std::getenv("RIDECITY_REQUIRE_DISPLAY")) ADD_FAILURE() << start.Error;
      return false;
    }
    _backend = start.Backend;
    if (const char* dir = std::getenv("RIDECITY_WORKSHOP_SHOTS")) {
      _dir = dir;
    } else {
      _dir = std::filesystem::temp_directory_path() / ("ridecity-workshop-shots-" + std::to_string(::getpid()));
      _removeDir = true;
    }
    std::filesystem::create_directories(_dir);
    return true;
  }
  engine::PixelImage Picture() {
    engine::PixelImage img;
    _backend->GetRenderer().RenderFrame(_backend->DrawableWidth(), _backend->DrawableHeight());
    EXPECT_TRUE(_backend->GetRenderer().ReadPixels(img));
    return img;
  }
  void Shot(const char* name) {
    std::string error;
    _backend->GetRenderer().RenderFrame(_backend->DrawableWidth(), _backend->DrawableHeight());
    EXPECT_TRUE(engine::SaveScreenshot(_backend->GetRenderer(), (_dir / name).string(), &error)) << error;
  }
  static int Count(const engine::PixelImage& img, const std::function<bool(const engine::Color&)>& match) {
    int n = 0;
    for (int y = 0; y < img.Height; ++y)
      for (int x = 0; x < img.Width; ++x) n += match(img.At(x, y)) ? 1 : 0;
    return n;
  }
  static bool Flame(const engine::Color& c) { return c.r > 0.45f && c.g > 0.25f && c.b < 0.15f && c.r > c.g; }
  // The stripes' orange, lit or in shade.
  static bool Orange(const engine::Color& c) { return c.r > 0.25f && c.r > c.g * 1.4f && c.g > c.b * 1.6f; }
  static bool Blue(const engine::Color& c) { return c.b > 0.3f && c.b > c.r * 2.f && c.b > c.g * 1.4f; }

  engine::SdlBackend* _backend = nullptr;
  std::filesystem::path _dir;
  bool _removeDir = false;
};

TEST_F(WindowedWorkshopShots, APaintedBikeWithAStickerTheCursorDecalAndTheCityRide) {
  Open();
  if (!OpenWindow()) GTEST_SKIP() << "no display";
  Frames(2);
  const auto before = Picture();
  const int flameBefore = Count(before, Flame);

  // The tank in blue.
  ASSERT_TRUE(Tap("Workshop Canvas/Home/Paint"));
  ASSERT_TRUE(TapEntry("Workshop Canvas/Paint Zones/Content", 0));
  Frames(1);
  ASSERT_TRUE(TapEntry("Workshop Canvas/Swatches/Content", 1));
  ASSERT_TRUE(Tap("Workshop Canvas/Actions/Buy"));

  // The big stripes sticker on the tank, then the flame chosen for the right side cover.
  ASSERT_TRUE(Tap("Workshop Canvas/Home/Stickers"));
  Frames(2);
  Shot("workshop-sticker-picker.png");
  ASSERT_TRUE(TapSticker(0));
  ASSERT_TRUE(Tap("Workshop Canvas/Stickers/Buy"));
  ASSERT_TRUE(Tap("Workshop Canvas/Stickers/Place"));
  Frames(20);
  TouchScreen(ScreenOf(Model()->FindStickerParent(0)->GetTransform().Position()));
  ASSERT_TRUE(Tap("Workshop Canvas/Sticker Placer/Confirm"));
  ASSERT_TRUE(TapSticker(15));
  ASSERT_TRUE(Tap("Workshop Canvas/Stickers/Buy"));
  ASSERT_TRUE(Tap("Workshop Canvas/Stickers/Place"));
  Frames(20);
  const int orangeBefore = Count(Picture(), Orange);
  TouchScreen(ScreenOf(Model()->FindStickerParent(2)->GetTransform().Position()));
  ASSERT_TRUE(engine::FindObjectOfType<Code::Stickers::StickerPlacerController>()->ChosenParent());
  Frames(2);
  Shot("workshop-sticker-cursor.png");
  const int stripes = Count(Picture(), Orange);
  EXPECT_GT(stripes, orangeBefore + 200) << "the cursor decal's orange stripes on the side cover";
  ASSERT_TRUE(Tap("Workshop Canvas/Sticker Placer/Confirm"));
  ASSERT_TRUE(Tap("Workshop Canvas/Stickers/Back"));
  Frames(30);
  const auto painted = Picture();
  Shot("workshop-painted.png");
  EXPECT_GT(Count(painted, Blue), 400) << "the blue tank";
  EXPECT_GT(Count(painted, Flame), flameBefore + 30) << "the flame sticker on the tank";

  // The exhausts on their camera, and the poses panel with its display model.
  ASSERT_TRUE(Tap("Workshop Canvas/Home/Exhausts"));
  ASSERT_TRUE(TapEntry("Workshop Canvas/Parts/Content", 1));
  Frames(30);
  Shot("workshop-parts.png");
  ASSERT_TRUE(Tap("Workshop Canvas/Parts/Back"));
  ASSERT_TRUE(Tap("Workshop Canvas/Home/Poses"));
  Frames(40);
  Shot("workshop-poses.png");
  ASSERT_TRUE(Tap("Workshop Canvas/Poses/Back"));

  // The next ride in the city wears it.
  ASSERT_TRUE(Tap("Workshop Canvas/Home/Leave"));
  for (int i = 0; i < 400 && !Shown("Menu Canvas/Main Panel/Play"); ++i) Frames(1);
  if (Shown("Menu Canvas/Login Popup")) {
    ASSERT_TRUE(Press("Menu Canvas/Login Popup/Box/Later"));
  }
  ASSERT_TRUE(Press("Menu Canvas/Main Panel/Play"));
  Frames(40);
  ASSERT_TRUE(Press("Menu Canvas/Game Modes/Content/Next Mission"));
  VelkoBike::VelkoBike* bike = nullptr;
  for (int i = 0; i < 900 && !(bike = engine::FindObjectOfType<VelkoBike::VelkoBike>()); ++i) Frames(1);
  ASSERT_TRUE(bike);
  Frames(30);
  if (Shown("Start Panel")) {
    ASSERT_TRUE(Press("Start Panel/Start Button"));  // the delivery starts
  }
  Frames(60);
  // A photographer beside the road: the chase camera sees the rider's back only.
  auto& photo = engine::SceneObject::Create("Photo Camera");
  auto& camera = photo.AddComponent<engine::Camera>();
  camera.Depth = 50;
  camera.ClearFlags = engine::CameraClearFlags::SolidColor;
  camera.BackgroundColor = {0.45f, 0.65f, 0.92f, 1};
  camera.FieldOfView = 35;
  const auto& t = bike->GetTransform();
  photo.GetTransform().SetPosition(t.Position() + t.Right() * 4.f + t.Forward() * 0.4f + engine::Vec3{0, 1.3f, 0});
  photo.GetTransform().LookAt(t.Position() + engine::Vec3{0, 0.8f, 0});
  Frames(1);
  const auto ride = Picture();
  Shot("city-ride-stickers.png");
  EXPECT_GT(Count(ride, Blue), 300) << "the blue tank";
  EXPECT_GT(Count(ride, Orange), 30)
      << "the stripes on the right side cover";
}

}  // namespace
