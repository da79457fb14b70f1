// The on-screen riding and walking controls on the city level (headless): the steering
// stick's band and knob radius, the look stick held off while riding inputs are held,
// the hold buttons into the input record, the action button only at a standstill, the
// gear buttons behind "manualGear", and the switch between screen and keyboard play.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "bike/hud/GameUIController.h"
#include "bike/player/OnScreenControls.h"
#include "bike/player/UIInputControllers.h"
#include "content/FreeRide.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/injection/Container.h"
#include "tests/content/CityTestSupport.h"

namespace {

using engine::Vec2;
using namespace Game::Presenters;

// Plays the city level from the saddle and works the on-screen widgets in two ways: straight
// through members such as Press, Move and Pressed, or through pointer events as a finger or mouse
// would send them. Each test calls StartRide first, since ride and controls are null until then,
// and reads most results from the input record.
class OnScreenControlsTest : public city_test::CityTest {
 protected:
  void StartRide() {
    StartGame();
    ride = content::FreeRide::StartOnBike(true);
    ASSERT_NE(ride, nullptr);
    controls = ride->Controls();
    ASSERT_NE(controls, nullptr);
    Frames(1);
  }
  // The player taps the screen: the widgets come up.
  void UseScreen() {
    // The button stays down over one whole frame and the release gets a frame of its own, so the
    // per-frame update can see both.
    engine::InputSystem::Virtual().PressMouseButton();
    Frames(1);
    engine::InputSystem::Virtual().ReleaseMouseButton();
    Frames(1);
  }
  // Null counts as hidden, and so does a widget whose own switch is on under an inactive parent.
  // Transparency is not looked at.
  static bool Shown(const engine::Component* c) { return c && c->GetSceneObject().ActiveInHierarchy(); }
  static bool Shown(const engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }

  content::FreeRide* ride = nullptr;
  UIBikeInputController* controls = nullptr;
};

TEST_F(OnScreenControlsTest, TheSteeringStickHasADeadBandForPullingAndAKnobRadius) {
  StartRide();
  UseScreen();
  UIJoystickArea& steer = *controls->_steer;
  // The stick's values are the offset from the touch-down point over the 200-unit knob radius: 80
  // / 200 = 0.4 across and 90 / 200 = 0.45 up.
  steer.Press({200, 200});
  steer.Move({280, 290}, {80, 90});
  EXPECT_FLOAT_EQ(Input()->Horizontal, 0.4f);
  EXPECT_FLOAT_EQ(Input()->Vertical, 0.f) << "0.45 is inside the +-0.5 band";
  // 120 / 200 = 0.6 is outside the band and comes through whole: the band zeroes small values but
  // is not subtracted from larger ones.
  steer.Move({280, 320}, {0, 30});
  EXPECT_FLOAT_EQ(Input()->Vertical, 0.6f);

  // 300 units to the right, past the radius: knob and value both stop at 200, hence x = 200 + 200
  // and a full 1.
  steer.Move({500, 200}, {220, -120});
  Vec2 knob = steer._knob->AnchoredPosition();
  EXPECT_NEAR(knob.x, 400, 1e-3f) << "the knob stops 200 units from the base";
  EXPECT_NEAR(knob.y, 200, 1e-3f);
  EXPECT_FLOAT_EQ(Input()->Horizontal, 1.f);

  Frames(6);  // the fade in is over
  steer.Release();
  EXPECT_FLOAT_EQ(Input()->Horizontal, 0.f) << "released: zero at once";
  EXPECT_FLOAT_EQ(Input()->Vertical, 0.f);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(steer._group->Alpha(), 1.f) << "the graphics stay for 0.5 s";
  // 1.2 s after the release in all, enough for the wait and the fade out that follows it.
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(steer._group->Alpha(), 0.f);
}

TEST_F(OnScreenControlsTest, AFingerOnTheScreenDrivesTheStickThroughThePointer) {
  StartRide();
  UseScreen();
  UIJoystickArea& steer = *controls->_steer;
  Vec2 at = steer._area->LocalToScreen({200, 200});
  auto& events = engine::EventSystem::Current();
  // Down, move and up carry the same pointer id, 3, so they count as one finger's touch.
  events.PointerDown(at, 3);
  ASSERT_TRUE(steer.Down());
  Vec2 right = steer._area->LocalToScreen({300, 200});
  events.PointerMove(right, 3);
  EXPECT_NEAR(Input()->Horizontal, 0.5f, 1e-3f) << "100 units right of the touch-down point";
  events.PointerUp(right, 3);
  EXPECT_FALSE(steer.Down());
  EXPECT_FLOAT_EQ(Input()->Horizontal, 0.f);
}

TEST_F(OnScreenControlsTest, TheLookStickIsHeldOffWhileThrottleIsHeldAndFadesUnderAStillFinger) {
  StartRide();
  UseScreen();
  UIJoystickArea& aim = *controls->_aim;
  controls->_throttle->Pressed = true;
  // The input record takes over a button's Pressed on the next frame, so the hold must be a frame
  // old before the look stick moves.
  Frames(1);
  aim.Press({100, 100});
  aim.Move({200, 100}, {100, 0});
  EXPECT_FLOAT_EQ(Input()->HorizontalAim, 0.f) << "throttle held: no camera request";
  controls->_throttle->Pressed = false;
  Frames(1);
  EXPECT_FLOAT_EQ(Input()->Throttle, 0.f);
  // The same spot with no step still gives a full request: the value comes from the finger's
  // offset, 100 / 200 = 0.5, and not from its latest movement.
  aim.Move({200, 100}, {0, 0});
  EXPECT_FLOAT_EQ(Input()->HorizontalAim, 1.5f) << "0.5 x 3";
  // Six frames of 1/60 s at 10 a second take off 1, so 1.5 falls to 0.5. A Move in between would
  // set the value anew.
  Frames(6);
  EXPECT_NEAR(Input()->HorizontalAim, 1.5f - 6 * 10.f / 60.f, 1e-3f) << "a still finger: fades at 10 a second";
  aim.Release();
  EXPECT_FLOAT_EQ(Input()->HorizontalAim, 0.f);
}

TEST_F(OnScreenControlsTest, HoldButtonsRideAndTheActionButtonShowsOnlyAtAStandstill) {
  StartRide();
  UseScreen();
  EXPECT_TRUE(Shown(controls->_throttle.Get()));
  // Zeroed so that speed left over from the start cannot keep the action button hidden.
  Bike()->Body()->SetVelocity({});
  Frames(1);
  EXPECT_TRUE(Shown(controls->_action.Get())) << "standing still";
  EXPECT_FALSE(Shown(controls->_gearButtons.Get())) << "no \"manualGear\": no gear buttons";
  controls->_throttle->Pressed = true;
  Seconds(2);
  EXPECT_FLOAT_EQ(Input()->Throttle, 1.f);
  EXPECT_GT(Bike()->CurrentAirSpeedKph(), 5.f);
  EXPECT_FALSE(Shown(controls->_action.Get())) << "moving: no getting off";
  controls->_throttle->Pressed = false;
  controls->_brake->Pressed = true;
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(Input()->Brake, 1.f);
  EXPECT_FLOAT_EQ(Input()->Throttle, 0.f);

  engine::SettingsStore::SetInt("manualGear", 1);
  // Applies the changed setting at once; no frame has to run before the buttons show.
  controls->RefreshGearButtons();
  EXPECT_TRUE(Shown(controls->_gearButtons.Get()));
  controls->GearUp();
  EXPECT_TRUE(Input()->GearUp);
}

TEST_F(OnScreenControlsTest, TheWidgetsShowAfterATapAndHideAfterAKeyWhichRidesAgain) {
  StartRide();
  EXPECT_FALSE(Shown(controls->_throttle.Get())) << "keyboard play shows no on-screen controls";
  UseScreen();
  EXPECT_TRUE(Shown(controls->_throttle.Get()));
  auto& keys = engine::InputSystem::Virtual();
  keys.PressKey("w");
  Seconds(1);
  EXPECT_FALSE(Shown(controls->_throttle.Get()));
  EXPECT_GT(Input()->Throttle, 0.9f) << "the keyboard rides";
  keys.ReleaseKey("w");
}

TEST_F(OnScreenControlsTest, TheMouseDragsTheLookAreaAndTheSlideThrottleWithoutTouchingTheRide) {
  StartRide();
  UseScreen();
  // The mouse's pointer events, as the window hands them to the UI.
  auto& events = engine::EventSystem::Current();
  // Takes its points in rect's own coordinates and runs a frame after each step. The checks in
  // whileHeld come before PointerUp because the release resets what they read.
  auto drag = [&](engine::RectTransform& rect, Vec2 from, Vec2 to, const std::function<void()>& whileHeld) {
    events.PointerDown(rect.LocalToScreen(from));
    Frames(1);
    events.PointerMove(rect.LocalToScreen(to));
    Frames(1);
    whileHeld();
    events.PointerUp(rect.LocalToScreen(to));
    Frames(1);
  };

  // The look area: offsets from where the button went down, in screen pixels.
  UICameraMovementArea* look = controls->_cameraArea.Get();
  ASSERT_NE(look, nullptr) << "the riding controls know their look area";
  ASSERT_TRUE(Shown(look));
  auto* lookRect = look->GetSceneObject().GetComponent<engine::RectTransform>();
  // The expected offsets are worked out in screen pixels because the canvas may be scaled: at a
  // scale of 2 the drag of 120 by 60 units gives Horizontal 240 and Vertical 120 / 200 = 0.6.
  Vec2 down = lookRect->LocalToScreen({100, 40}), up = lookRect->LocalToScreen({220, 100});
  drag(*lookRect, {100, 40}, {220, 100}, [&] {
    EXPECT_NEAR(look->Horizontal, up.x - down.x, 0.5f);
    EXPECT_NEAR(look->Vertical(), std::clamp((up.y - down.y) / 200.f, -1.f, 1.f), 1e-3f);
    EXPECT_FLOAT_EQ(Input()->HorizontalAim, 0.f) << "the look area has no effect on the ride";
  });
  EXPECT_FLOAT_EQ(look->Horizontal, 0.f) << "released";

  // The slide throttle: its delta from the touch-down height, 0.3 of its height for full.
  auto* slide = testing_support::Widget<UIThrottleArea>("Throttle Area");
  ASSERT_NE(slide, nullptr);
  ASSERT_TRUE(Shown(slide));
  // Pulling down counts as positive: 100 - 70 = 30, and 30 / 45 is about 0.67 of full.
  drag(*slide->_area, {32, 100}, {32, 70}, [&] {
    EXPECT_NEAR(slide->Delta, 30, 0.5f);
    EXPECT_NEAR(slide->NormalizedDelta(), 30 / (0.3f * 150), 0.02f);
    EXPECT_NEAR(slide->_handle->AnchoredPosition().y, 70, 0.5f) << "the handle follows the pointer";
    EXPECT_FLOAT_EQ(Input()->Throttle, 0.f) << "nothing listens to it";
  });
  // 150 / 2 = 75 differs from both the touch-down height of 100 and the release height of 70, so a
  // handle left where it was would fail here.
  EXPECT_NEAR(slide->_handle->AnchoredPosition().y, 75, 1e-3f) << "back at half its height";
}

}  // namespace
