// The bike's instrument canvases and debug bars on a bike with scripted wheels: the rev
// bar's blink, colour and fill, the speed needle's range, the pressure and turbo
// needles' rates, the ESC button and the debug bars.
#include <gtest/gtest.h>

#include <cmath>

#include "bike/hud/BikeGauges.h"
#include "bike/vehicle/BikeEscModule.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/bike/vehicle/BikeRuleTestSupport.h"

namespace {

using namespace Game::Presenters;
using engine::Color;

class BikeGaugesTest : public bike_test::BikeRuleTest {
 protected:
  engine::Image& MakeImage(const char* name) {
    return engine::SceneObject::Create(name).AddComponent<engine::Image>();
  }
  engine::Text& MakeText(const char* name) { return engine::SceneObject::Create(name).AddComponent<engine::Text>(); }
  // Gives the angle as a signed turn from zero, so a needle at -120 degrees reads as -120 even
  // when the transform reports 240.
  static float Z(const engine::Component& c) {
    return engine::Mathf::DeltaAngle(0, c.GetTransform().LocalEulerAngles().z);
  }
};

TEST_F(BikeGaugesTest, TheRevBarBlinksAtTheLimitTakesTheGradientBelowAndIsNeverEmpty) {
  auto& rpm = MakeImage("Rev Bar");
  rpm.SetColor({0.2f, 0.8f, 0.2f, 0.9f});
  auto& canvas = engine::SceneObject::Create("Gauges").AddComponent<BikeCanvas>();
  canvas._bike = Bike;
  canvas._digital = true;
  canvas._rpm = &rpm;
  canvas._gear = &MakeText("Gear");
  canvas._totalKm = &MakeText("Odometer");
  canvas._speed = &MakeText("Speed");
  // AddComponent enabled the canvas before its fields were set. Switching it off and on runs the
  // enabling step again, now with the bar assigned, so its colour can be captured.
  canvas.SetEnabled(false);
  canvas.SetEnabled(true);  // the bar's colour at start becomes the base colour
  EXPECT_EQ(canvas._baseRpmColor, (Color{0.2f, 0.8f, 0.2f, 0.9f}));

  // 0.96: red in the second half of every 0.1 s, the base colour in the first.
  EXPECT_EQ(canvas.RpmColor(0.96f, 2.07f), (Color{1, 0, 0, 1}));
  // 2.02 is 0.02 s into its 0.1 s period, in the first half, while 2.07 is 0.07 s in and therefore
  // red.
  EXPECT_EQ(canvas.RpmColor(0.96f, 2.02f), canvas._baseRpmColor);
  // 0.94: the gradient's colour with the base alpha.
  canvas._useColorGradient = true;
  // From blue at 0 to red at 1, so 0.94 gives r 0.94 and b 0.06. The time 2.07 lies in the
  // blinking half, which shows that nothing blinks below the limit.
  canvas._rpmColors.Keys = {{0, {0, 0, 1, 1}}, {1, {1, 0, 0, 1}}};
  Color c = canvas.RpmColor(0.94f, 2.07f);
  EXPECT_NEAR(c.r, 0.94f, 1e-4f);
  EXPECT_NEAR(c.b, 0.06f, 1e-4f);
  EXPECT_FLOAT_EQ(c.a, 0.9f);

  Bike->TotalDistanceDriven = 12.345;
  Steps(2);
  EXPECT_FLOAT_EQ(rpm.FillAmount(), 0.08f) << "idle: filled to 0.08";
  EXPECT_EQ(canvas._totalKm->GetText(), "12.35");
  // CurrentGear counts from 0, the display from 1.
  EXPECT_EQ(canvas._gear->GetText(), std::to_string(Bike->CurrentGear() + 1));
  EXPECT_EQ(canvas._speed->GetText(), "0");
}

TEST_F(BikeGaugesTest, TheSpeedNeedleMayPassFullScaleOnAPanelTopSpeed) {
  BikeCanvas canvas;
  canvas._usePanelTopSpeed = true;
  canvas._panelTopSpeed = 100;
  // 250 / 100 = 2.5 is cut to 1.8, so the needle may run past full scale but not without end. The
  // ratio passed as second argument is ignored in this mode: 50 gives 0.5, not 0.9.
  EXPECT_FLOAT_EQ(canvas.SpeedFraction(250, 0.5f), 1.8f);
  EXPECT_FLOAT_EQ(canvas.SpeedFraction(50, 0.9f), 0.5f);
  canvas._usePanelTopSpeed = false;
  EXPECT_FLOAT_EQ(canvas.SpeedFraction(250, 1.3f), 1.f) << "the bike's ratio, clamped";
  EXPECT_FLOAT_EQ(canvas.SpeedFraction(250, 0.4f), 0.4f);
}

TEST_F(BikeGaugesTest, PressureNeedlesReachFullScaleInASecondAndTurnAtMost30DegreesAFrame) {
  auto& needle = MakeImage("Needle");
  auto& gauge = engine::SceneObject::Create("Oil").AddComponent<UIBikeOilPressureCanvas>();
  gauge._bike = Bike;
  gauge._needle = &needle;
  gauge._angleLimits = {0, -120};
  float last = 0;
  int frames = 0;
  // The target climbs by the frame time, so 1 / 0.02 = 50 frames fill it. The bound of 200 ends
  // the loop if it never gets there.
  for (; frames < 200 && gauge._target < 1.f; ++frames) {
    gauge.Advance(1.f, 0.02f);
    EXPECT_LE(std::fabs(engine::Mathf::DeltaAngle(last, gauge._angle)), 30.f + 1e-3f);
    last = gauge._angle;
  }
  EXPECT_NEAR(frames, 50, 1) << "1 s at 0.02 s a frame";
  // The angle may lag behind the target, so it gets more frames to settle before the needle is
  // read.
  for (int i = 0; i < 20; ++i) gauge.Advance(1.f, 0.02f);
  EXPECT_NEAR(Z(needle), -120, 1e-2f) << "at full scale";

  // A jump of the target: the needle turns 30 degrees a frame at most.
  gauge._angleLimits = {0, 180};
  gauge._angle = 0;
  gauge.Advance(1.f, 0.02f);
  // The target is already at full scale, so the needle wants to go from 0 to 180 at once. Either
  // direction is equally short, hence the absolute value.
  EXPECT_FLOAT_EQ(std::fabs(gauge._angle), 30.f);
}

TEST_F(BikeGaugesTest, TheTurboNeedleRisesSixAndFallsTwelveDegreesAFrame) {
  auto& needle = MakeImage("Needle");
  auto& turbo = engine::SceneObject::Create("Turbo").AddComponent<UIBikeTurboCanvas>();
  turbo._bike = Bike;
  turbo._needle = &needle;
  turbo._angleLimits = {10, 130};
  turbo._angle = 10;
  turbo.Advance(true, 1);
  EXPECT_FLOAT_EQ(turbo._angle, 16);
  // 31 updates of 6 degrees would reach 196 without a limit. The needle must stay within one step
  // of 130 instead.
  for (int i = 0; i < 30; ++i) turbo.Advance(true, 1);
  EXPECT_NEAR(turbo._angle, 130, 6.f) << "held around full pressure";
  float top = turbo._angle;
  turbo.Advance(false, 1);
  EXPECT_FLOAT_EQ(turbo._angle, top - 12);
  // Twenty more steps could cover 240 degrees, twice the range, so the needle must stop at the
  // lower limit of 10.
  for (int i = 0; i < 20; ++i) turbo.Advance(false, 1);
  EXPECT_FLOAT_EQ(turbo._angle, 10) << "down to rest, not below";
}

// Both gauges are checked straight after being added, before a bike could be assigned, so they
// have to switch themselves off on creation.
TEST_F(BikeGaugesTest, NeedleGaugesWithoutABikeSwitchOff) {
  auto& o = engine::SceneObject::Create("Gauges");
  EXPECT_FALSE(o.AddComponent<UIBikeFuelPressureCanvas>().Enabled());
  EXPECT_FALSE(o.AddComponent<UIBikeTurboCanvas>().Enabled());
}

TEST_F(BikeGaugesTest, TheEscButtonHidesWithoutAModuleAndTogglesIt) {
  auto& button = engine::SceneObject::Create("ESC Button");
  auto& esc = button.AddComponent<UIEscModulePresenter>();
  esc._image = &button.AddComponent<engine::Image>();
  // Adding the presenter is enough to hide its whole object; Initialize with a module shows it
  // again.
  EXPECT_FALSE(button.ActiveSelf()) << "no ESC module: no button";

  auto& module = Bike->GetSceneObject().AddComponent<VelkoBike::BikeEscModule>();
  Steps(1);
  esc.Initialize(module);
  EXPECT_TRUE(button.ActiveSelf());
  esc.ToggleEsc();
  EXPECT_TRUE(module.EscEnabled());
  // The toggle must reach the vehicle: the rear wheel's anti-squat takes the module's enabled
  // force, not just the button's picture.
  EXPECT_FLOAT_EQ(Rear->AntiSquat(), module._enabledEscForce);
  EXPECT_EQ(esc._image->Sprite(), esc._enabledSprite);
  esc.ToggleEsc();
  EXPECT_FALSE(module.EscEnabled());
  EXPECT_EQ(esc._image->Sprite(), esc._disabledSprite);
}

TEST_F(BikeGaugesTest, DebugBarsShowTheValueAndTheNormalisedFill) {
  auto& o = engine::SceneObject::Create("Bar");
  auto& bar = o.AddComponent<UIDebugBar>();
  bar._text = &o.AddComponent<engine::Text>();
  bar._fillImage = &MakeImage("Fill");
  bar.Tick(-0.5f, -0.25f);
  EXPECT_EQ(bar._text->GetText(), "-0.50");
  // The text keeps the sign of the value, while the fill uses the size of the second argument:
  // -0.25 fills a quarter.
  EXPECT_FLOAT_EQ(bar._fillImage->FillAmount(), 0.25f);

  auto& debug = engine::SceneObject::Create("Runtime Debug").AddComponent<UIBikeRuntimeDebug>();
  debug._horizontal = &bar;
  debug.Bike = Bike;
  Input.Horizontal = 0.5f;
  Steps(1);
  EXPECT_EQ(bar._text->GetText(), "0.50");
  // An axis from -1 to 1 is mapped onto the bar, so an input of 0.5 fills (0.5 + 1) / 2 = 0.75,
  // while the text shows the raw value.
  EXPECT_FLOAT_EQ(bar._fillImage->FillAmount(), 0.75f);
}

}  // namespace
