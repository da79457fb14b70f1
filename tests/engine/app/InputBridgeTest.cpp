// Window events reaching the engine's devices and the UI, headless: the bridge gets
// the same records the SDL backend makes.
#include <gtest/gtest.h>

#include "engine/app/InputBridge.h"
#include "engine/input/Devices.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Feeds hand-made event records to a bridge and reads the result back through the static device
// accessors. Googletest builds a fresh fixture for each test, so held keys and pad ids kept in the
// bridge can't carry over to the next one.
class InputBridgeTest : public testing_support::EngineTest {
 protected:
  // The defaults let a test name only the fields its event uses. The device number doubles as the
  // gamepad's number and the touch's id. Repeat can't be set from here.
  void Send(InputEventType type, const char* control = "", float value = 0, Vec2 pos = {}, int device = 0,
            const char* name = "") {
    InputEvent e;
    e.Type = type;
    e.Control = control;
    e.Value = value;
    e.Position = pos;
    e.Device = device;
    e.DeviceName = name;
    _bridge.Feed(e);
  }
  InputBridge _bridge;
};

TEST_F(InputBridgeTest, KeysAreHeldUntilReleasedAndRepeatsAreIgnored) {
  Send(InputEventType::KeyDown, "w");
  Frames(1);
  EXPECT_TRUE(Keyboard::Current()->WasPressedThisFrame("w"));
  // Built by hand because Send has no way to set Repeat.
  InputEvent repeat;
  repeat.Type = InputEventType::KeyDown;
  repeat.Control = "w";
  repeat.Repeat = true;
  _bridge.Feed(repeat);
  // This frame ends the one in which "w" went down. If the repeat counted as a new press,
  // WasPressedThisFrame would be true again below.
  Frames(1);
  EXPECT_TRUE(Keyboard::Current()->IsPressed("w"));
  EXPECT_FALSE(Keyboard::Current()->WasPressedThisFrame("w"));
  Send(InputEventType::KeyUp, "w");
  Send(InputEventType::KeyDown, "");  // a key with no portable name is dropped quietly
  Frames(1);
  EXPECT_FALSE(Keyboard::Current()->IsPressed("w"));
  EXPECT_EQ(CountLogged(LogType::Error), 0);
}

TEST_F(InputBridgeTest, LosingFocusReleasesHeldKeysAndButtons) {
  Send(InputEventType::KeyDown, "a");
  Send(InputEventType::PointerDown, "left", 1, {10, 10});
  Frames(1);
  ASSERT_TRUE(Keyboard::Current()->IsPressed("a"));
  // The event names no key or button, so the bridge has to release whatever is held on both
  // devices.
  Send(InputEventType::FocusLost);
  Frames(1);
  EXPECT_FALSE(Keyboard::Current()->IsPressed("a"));
  EXPECT_FALSE(Mouse::Current()->IsPressed(MouseButton::Left));
  Send(InputEventType::KeyUp, "a");  // the late release changes nothing
  Frames(1);
  EXPECT_FALSE(Keyboard::Current()->IsPressed("a"));
}

TEST_F(InputBridgeTest, GameControllersConnectByNameAndFeedSticksTriggersAndButtons) {
  Send(InputEventType::GamepadAdded, "", 0, {}, 7, "Xbox Series X Controller");
  Frames(1);
  // The pointer is kept and read again after the removal at the end, so the pad object has to
  // outlive its connection.
  Gamepad* pad = Gamepad::Current();
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->DisplayName(), "Xbox Series X Controller");
  EXPECT_EQ(pad->Id(), _bridge.PadId(7));

  Send(InputEventType::GamepadAxis, "leftStick/x", -1, {}, 7);
  // The stick's length here is about 1.001, well outside the deadzone, so the small y survives. A
  // deadzone applied to each axis alone could turn 0.05 into 0.
  Send(InputEventType::GamepadAxis, "leftStick/y", 0.05f, {}, 7);
  Send(InputEventType::GamepadAxis, "rightTrigger", 0.8f, {}, 7);
  Send(InputEventType::GamepadButtonDown, "buttonSouth", 1, {}, 7);
  Frames(1);
  EXPECT_NEAR(pad->LeftStick().x, -1, 0.01f);
  EXPECT_NEAR(pad->LeftStick().y, 0.05f, 0.01f) << "radial deadzone: a pushed stick keeps its small axis";
  EXPECT_FLOAT_EQ(pad->RightTrigger(), 0.8f);
  EXPECT_TRUE(pad->IsPressed(GamepadButton::South));

  // A stick at rest drifts a little: the deadzone reads it as centred.
  Send(InputEventType::GamepadAxis, "leftStick/x", 0.08f, {}, 7);
  // With x at 0.08 the length is 0.1, and both axes must read exactly zero, not merely close to
  // it.
  Send(InputEventType::GamepadAxis, "leftStick/y", -0.06f, {}, 7);
  Send(InputEventType::GamepadButtonUp, "buttonSouth", 0, {}, 7);
  // Sent after pad 7's own release, so a press leaking over from device 99 would show as South
  // held.
  Send(InputEventType::GamepadButtonDown, "buttonSouth", 1, {}, 99);  // an unknown device is ignored
  Frames(1);
  EXPECT_EQ(pad->LeftStick(), (Vec2{}));
  EXPECT_FALSE(pad->IsPressed(GamepadButton::South));

  Send(InputEventType::GamepadRemoved, "", 0, {}, 7);
  Frames(1);
  EXPECT_EQ(Gamepad::Current(), nullptr);
  EXPECT_FALSE(pad->Connected());
}

TEST_F(InputBridgeTest, TheMouseIsThePointerForTheUiAndTheOneTouchForTheGame) {
  auto& canvas = uitest::MakeCanvas();
  auto& button = uitest::MakeButton("Go", canvas);
  int clicks = 0;
  button.OnClick.AddListener([&] { ++clicks; });
  Frames(1);
  Send(InputEventType::PointerMove, "", 0, uitest::ScreenCentre);
  Send(InputEventType::PointerDown, "left", 1, uitest::ScreenCentre);
  Frames(1);
  ASSERT_EQ(Touchscreen::ActiveTouches().size(), 1u);
  // Read one frame after the press, while the touch is still in its first phase.
  EXPECT_EQ(Touchscreen::ActiveTouches()[0].Phase, TouchPhase::Began);
  EXPECT_EQ(Touchscreen::ActiveTouches()[0].Position, uitest::ScreenCentre);
  EXPECT_TRUE(EventSystem::Current().IsPointerOverUI());
  // The click needs both halves: press and release land on the same point, over the button.
  Send(InputEventType::PointerUp, "left", 0, uitest::ScreenCentre);
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputBridgeTest, TouchesBringATouchScreenAndTapTheUi) {
  auto& canvas = uitest::MakeCanvas();
  auto& button = uitest::MakeButton("Go", canvas);
  int clicks = 0;
  button.OnClick.AddListener([&] { ++clicks; });
  Frames(1);
  // The 3 is the finger's id. It comes back as the touch's Id, and the TouchUp must repeat it to
  // end the same touch.
  Send(InputEventType::TouchDown, "", 0, uitest::ScreenCentre, 3);
  Frames(1);
  ASSERT_NE(Touchscreen::Current(), nullptr);
  ASSERT_EQ(Touchscreen::ActiveTouches().size(), 1u);
  EXPECT_EQ(Touchscreen::ActiveTouches()[0].Id, 3);
  Send(InputEventType::TouchUp, "", 0, uitest::ScreenCentre, 3);
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
