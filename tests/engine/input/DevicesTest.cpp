// Devices as the game sees them, fed through the virtual-device API and frames.
#include <gtest/gtest.h>

#include "engine/input/Devices.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Calls on the virtual input are queued, and the device objects change only when Frames(1) runs a
// frame's input update. Tests therefore queue input, run a frame, then read. Queued calls take
// effect in the order they were made, and what is true "this frame" lasts until the next Frames
// call.
class DevicesTest : public testing_support::EngineTest {
 protected:
  // Base classes are constructed before members, so the EngineTest part already exists when this
  // reference is bound.
  VirtualInput& in = InputSystem::Virtual();
};

// Held state and edges are separate: IsPressed stays true for as long as the key is down, while
// the pressed and released flags are each true for a single frame.
TEST_F(DevicesTest, KeyPressedThisFrameForExactlyOneFrame) {
  in.PressKey("w");
  Keyboard* kb = Keyboard::Current();
  ASSERT_NE(kb, nullptr);
  EXPECT_FALSE(kb->IsPressed(Key::W)) << "nothing changes before the frame's input update";

  Frames(1);
  EXPECT_TRUE(kb->IsPressed(Key::W));
  EXPECT_TRUE(kb->WasPressedThisFrame(Key::W));
  EXPECT_TRUE(kb->WasPressedThisFrame("W")) << "names ignore case";

  Frames(1);
  EXPECT_TRUE(kb->IsPressed(Key::W));
  EXPECT_FALSE(kb->WasPressedThisFrame(Key::W));

  in.ReleaseKey("w");
  Frames(1);
  EXPECT_FALSE(kb->IsPressed(Key::W));
  EXPECT_TRUE(kb->WasReleasedThisFrame(Key::W));
  Frames(1);
  EXPECT_FALSE(kb->WasReleasedThisFrame(Key::W));
}

// The key is already up again when the frame is read, so both edges are reported while IsPressed
// is false. Game code that only polls IsPressed would miss such a tap.
TEST_F(DevicesTest, TapWithinOneFrameIsBothPressedAndReleased) {
  in.TapKey("f12");
  Frames(1);
  Keyboard* kb = Keyboard::Current();
  EXPECT_TRUE(kb->WasPressedThisFrame(Key::F12));
  EXPECT_TRUE(kb->WasReleasedThisFrame(Key::F12));
  EXPECT_FALSE(kb->IsPressed(Key::F12));
  Frames(1);
  EXPECT_FALSE(kb->WasPressedThisFrame(Key::F12));
  EXPECT_FALSE(kb->WasReleasedThisFrame(Key::F12));
}

// Key::Shift is down while either side is down, and its edges come from that combined state, not
// from the single keys.
TEST_F(DevicesTest, EitherSideKeysFollowBothSides) {
  Keyboard* kb = Keyboard::Current();
  in.PressKey(Key::LeftShift);
  Frames(1);
  EXPECT_TRUE(kb->WasPressedThisFrame(Key::Shift));
  // Both changes fall in one frame. Shift was down before it and is down after it, so swapping
  // sides gives neither a press nor a release.
  in.PressKey(Key::RightShift);
  in.ReleaseKey(Key::LeftShift);
  Frames(1);
  EXPECT_TRUE(kb->IsPressed(Key::Shift)) << "still held by the right key";
  EXPECT_FALSE(kb->WasPressedThisFrame(Key::Shift));
  EXPECT_FALSE(kb->WasReleasedThisFrame(Key::Shift));
  in.ReleaseKey(Key::RightShift);
  Frames(1);
  EXPECT_TRUE(kb->WasReleasedThisFrame(Key::Shift));

  in.PressKey("ctrl");  // presses the left one
  Frames(1);
  EXPECT_TRUE(kb->IsPressed(Key::LeftCtrl));
  EXPECT_TRUE(kb->IsPressed(Key::Ctrl));
}

// An unknown name is not fatal in either direction: pressing it logs a message, and asking for it
// reads as not pressed.
TEST_F(DevicesTest, UnknownKeyNameIsLoggedAndIgnored) {
  in.PressKey("hyper");
  Frames(1);
  EXPECT_TRUE(LogContains("unknown key 'hyper'"));
  EXPECT_FALSE(Keyboard::Current()->IsPressed("hyper"));
}

TEST_F(DevicesTest, KeyboardCanBeAbsent) {
  // The press is queued ahead of the removal, so this also checks that it does not outlive the
  // keyboard's absence.
  in.PressKey("t");
  in.SetKeyboardPresent(false);
  Frames(1);
  EXPECT_EQ(Keyboard::Current(), nullptr);
  in.SetKeyboardPresent(true);
  Frames(1);
  // Current() is null while the keyboard is absent, so it is fetched again here and checked before
  // use.
  ASSERT_NE(Keyboard::Current(), nullptr);
  EXPECT_FALSE(Keyboard::Current()->IsPressed(Key::T)) << "a keyboard comes back with its keys up";
}

TEST_F(DevicesTest, MouseDeltaAndScrollLastOneFrame) {
  in.MoveMouseTo({100, 50});
  Frames(1);
  Mouse* m = Mouse::Current();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Position(), (Vec2{100, 50}));
  // Starting from (100, 50), the first move adds (10, -10) and the second (5, 0), giving a delta
  // of (15, -10). MoveMouseBy counts from the position queued just before it, which is how the
  // mouse ends at (115, 40).
  in.MoveMouseTo({110, 40});
  in.MoveMouseBy({5, 0});
  in.ScrollMouse({0, 1});
  Frames(1);
  EXPECT_EQ(m->Position(), (Vec2{115, 40}));
  EXPECT_EQ(m->Delta(), (Vec2{15, -10})) << "moves within a frame add up";
  EXPECT_EQ(m->Scroll(), (Vec2{0, 1}));
  // With no new input, delta and scroll fall back to zero, but the position stays.
  Frames(1);
  EXPECT_EQ(m->Delta(), Vec2{});
  EXPECT_EQ(m->Scroll(), Vec2{});
  EXPECT_EQ(m->Position(), (Vec2{115, 40}));

  in.PressMouseButton(MouseButton::Right);
  Frames(1);
  EXPECT_TRUE(m->WasPressedThisFrame(MouseButton::Right));
  EXPECT_FALSE(m->IsPressed(MouseButton::Left));
}

TEST_F(DevicesTest, GamepadAddedAndRemoved) {
  EXPECT_EQ(Gamepad::Current(), nullptr);
  // The id is handed out at once, before the pad is connected, so later calls can already name it.
  int id = in.AddGamepad("Wireless Controller", "Pad Pro");
  EXPECT_EQ(Gamepad::Current(), nullptr) << "connects at the next frame";
  Frames(1);
  Gamepad* pad = Gamepad::Current();
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->Id(), id);
  EXPECT_EQ(pad->DisplayName(), "Wireless Controller");
  EXPECT_EQ(pad->Product(), "Pad Pro");
  EXPECT_TRUE(pad->Connected());

  in.SetGamepadStick(GamepadStick::Left, {-0.5f, 1});
  // A trigger is chosen by side with the GamepadStick enum. The 0.8 set here counts as pressed,
  // while the 0.3 in the last test of this file does not.
  in.SetGamepadTrigger(GamepadStick::Right, 0.8f);
  in.PressGamepadButton(GamepadButton::South);
  Frames(1);
  EXPECT_EQ(pad->LeftStick(), (Vec2{-0.5f, 1}));
  EXPECT_FLOAT_EQ(pad->RightTrigger(), 0.8f);
  EXPECT_TRUE(pad->IsPressed(GamepadButton::RightTrigger)) << "a trigger past the press point is pressed";
  EXPECT_TRUE(pad->WasPressedThisFrame(GamepadButton::South));

  // No id is passed, and the only pad goes away.
  in.RemoveGamepad();
  Frames(1);
  EXPECT_EQ(Gamepad::Current(), nullptr);
  EXPECT_TRUE(Gamepad::All().empty());
  EXPECT_FALSE(pad->Connected()) << "an old pointer stays readable after the pad is unplugged";
}

// Both pads connect in the same frame, and the one added later becomes current. Input on the other
// pad then takes over.
TEST_F(DevicesTest, CurrentGamepadIsTheOneConnectedOrUsedLast) {
  int first = in.AddGamepad("First", "");
  int second = in.AddGamepad("Second", "");
  Frames(1);
  EXPECT_EQ(Gamepad::Current()->Id(), second);
  in.PressGamepadButton(GamepadButton::North, first);
  Frames(1);
  EXPECT_EQ(Gamepad::Current()->Id(), first);
  // Removing the current pad falls back to one that is still connected instead of leaving none.
  in.RemoveGamepad(first);
  Frames(1);
  ASSERT_NE(Gamepad::Current(), nullptr);
  EXPECT_EQ(Gamepad::Current()->Id(), second);
  EXPECT_EQ(Gamepad::Current()->DisplayName(), "Second");
  EXPECT_EQ(Gamepad::Current()->Product(), "") << "a missing product name reads empty";
}

// Each of the two calls needs a pad and logs its own error, hence the count of 2.
TEST_F(DevicesTest, GamepadInputWithoutAPadIsLogged) {
  in.SetGamepadStick(GamepadStick::Left, {1, 0});
  in.RemoveGamepad();
  Frames(1);
  EXPECT_EQ(CountLogged(LogType::Error), 2);
  EXPECT_TRUE(LogContains("no gamepad is connected"));
}

// A reset must clear two things: state already applied, which is "a", the pad and the touch
// screen, and input still waiting in the queue, which is "b".
TEST_F(DevicesTest, ResetLeavesAKeyboardAndAMouseAtRest) {
  in.AddGamepad("Pad", "");
  in.PressKey("a");
  in.AddTouchscreen();
  Frames(1);
  in.PressKey("b");  // still queued at the reset
  Application::Get().Reset();
  // This frame matters, because a "b" left in the queue would only show up once an input update
  // has run.
  Frames(1);
  EXPECT_EQ(Gamepad::Current(), nullptr);
  EXPECT_EQ(Touchscreen::Current(), nullptr);
  ASSERT_NE(Keyboard::Current(), nullptr);
  EXPECT_FALSE(Keyboard::Current()->IsPressed(Key::A));
  EXPECT_FALSE(Keyboard::Current()->IsPressed(Key::B));
}

// ---- touch -------------------------------------------------------------------------

TEST_F(DevicesTest, TouchGoesThroughItsPhases) {
  // The screen has to be added before the touch, since a touch without one is logged and dropped.
  // Both may be queued in the same frame.
  in.AddTouchscreen();
  in.TouchDown(7, {10, 20});
  Frames(1);
  ASSERT_NE(Touchscreen::Current(), nullptr);
  EXPECT_FALSE(Touchscreen::MouseStandsIn());
  auto& touches = Touchscreen::ActiveTouches();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].Id, 7);
  EXPECT_EQ(touches[0].Phase, TouchPhase::Began);
  EXPECT_EQ(touches[0].Position, (Vec2{10, 20}));

  Frames(1);
  EXPECT_EQ(Touchscreen::ActiveTouches()[0].Phase, TouchPhase::Stationary);

  // Moves within a frame are merged into one: from (10, 20) to (18, 25) is a delta of (8, 5).
  // StartPosition stays where the finger came down.
  in.TouchMove(7, {15, 20});
  in.TouchMove(7, {18, 25});
  Frames(1);
  // Taken as a copy, because the list of active touches changes with each frame.
  Touch t = Touchscreen::ActiveTouches()[0];
  EXPECT_EQ(t.Phase, TouchPhase::Moved);
  EXPECT_EQ(t.Delta, (Vec2{8, 5}));
  EXPECT_EQ(t.StartPosition, (Vec2{10, 20}));

  // The new touch is listed after the one that is ending, so index 0 is still id 7.
  in.TouchDown(8, {300, 300});
  in.TouchUp(7);
  Frames(1);
  ASSERT_EQ(Touchscreen::ActiveTouches().size(), 2u);
  EXPECT_EQ(Touchscreen::ActiveTouches()[0].Phase, TouchPhase::Ended) << "an ended touch is listed for its last frame";
  EXPECT_EQ(Touchscreen::ActiveTouches()[1].Phase, TouchPhase::Began);

  // Id 7 has had its last frame and drops out now, which moves id 8 to index 0. A canceled touch
  // is also listed for one last frame.
  in.TouchCancel(8);
  Frames(1);
  ASSERT_EQ(Touchscreen::ActiveTouches().size(), 1u);
  EXPECT_EQ(Touchscreen::ActiveTouches()[0].Id, 8);
  EXPECT_EQ(Touchscreen::ActiveTouches()[0].Phase, TouchPhase::Canceled);
  Frames(1);
  EXPECT_TRUE(Touchscreen::ActiveTouches().empty());
}

// A touch carries a single phase per frame, so the end is held back until the next one. Keys
// differ: a tap reports both of its edges in the same frame.
TEST_F(DevicesTest, TouchDownAndUpInOneFrameShowsBothPhases) {
  in.AddTouchscreen();
  in.TouchDown(1, {5, 5});
  in.TouchUp(1);
  Frames(1);
  ASSERT_EQ(Touchscreen::ActiveTouches().size(), 1u);
  EXPECT_EQ(Touchscreen::ActiveTouches()[0].Phase, TouchPhase::Began);
  Frames(1);
  ASSERT_EQ(Touchscreen::ActiveTouches().size(), 1u);
  EXPECT_EQ(Touchscreen::ActiveTouches()[0].Phase, TouchPhase::Ended);
  Frames(1);
  EXPECT_TRUE(Touchscreen::ActiveTouches().empty());
}

TEST_F(DevicesTest, TouchWithoutATouchScreenIsLoggedAndIgnored) {
  in.TouchDown(1, {5, 5});
  Frames(1);
  EXPECT_TRUE(LogContains("no touch screen"));
  EXPECT_TRUE(Touchscreen::ActiveTouches().empty());
}

// Without a touch screen, the mouse button acts as a finger and goes through the same phases as a
// real touch.
TEST_F(DevicesTest, MouseStandsInForOneTouch) {
  EXPECT_TRUE(Touchscreen::MouseStandsIn());
  // The move is queued before the press, so the touch begins at (50, 60).
  in.MoveMouseTo({50, 60});
  in.PressMouseButton();
  Frames(1);
  auto& touches = Touchscreen::ActiveTouches();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].Phase, TouchPhase::Began);
  EXPECT_EQ(touches[0].Position, (Vec2{50, 60}));
  // Kept to check that the id stays the same during the drag and that a later click gets another.
  int id = touches[0].Id;

  Frames(1);
  ASSERT_EQ(Touchscreen::ActiveTouches().size(), 1u);
  EXPECT_EQ(Touchscreen::ActiveTouches()[0].Phase, TouchPhase::Stationary);

  in.MoveMouseTo({70, 60});
  Frames(1);
  Touch t = Touchscreen::ActiveTouches()[0];
  EXPECT_EQ(t.Phase, TouchPhase::Moved);
  EXPECT_EQ(t.Delta, (Vec2{20, 0}));
  EXPECT_EQ(t.Id, id);
  EXPECT_EQ(t.StartPosition, (Vec2{50, 60}));

  in.ReleaseMouseButton();
  Frames(1);
  ASSERT_EQ(Touchscreen::ActiveTouches().size(), 1u);
  EXPECT_EQ(Touchscreen::ActiveTouches()[0].Phase, TouchPhase::Ended);
  Frames(1);
  EXPECT_TRUE(Touchscreen::ActiveTouches().empty());

  // A click within one frame: Began, then Ended, under a new id.
  in.PressMouseButton();
  in.ReleaseMouseButton();
  Frames(1);
  ASSERT_EQ(Touchscreen::ActiveTouches().size(), 1u);
  EXPECT_EQ(Touchscreen::ActiveTouches()[0].Phase, TouchPhase::Began);
  // A fresh id lets game code tell this click from the touch that just ended.
  EXPECT_NE(Touchscreen::ActiveTouches()[0].Id, id);
  Frames(1);
  ASSERT_EQ(Touchscreen::ActiveTouches().size(), 1u);
  EXPECT_EQ(Touchscreen::ActiveTouches()[0].Phase, TouchPhase::Ended);
}

TEST_F(DevicesTest, RealTouchScreenReplacesTheMouse) {
  in.AddTouchscreen();
  in.PressMouseButton();
  Frames(1);
  EXPECT_FALSE(Touchscreen::MouseStandsIn());
  EXPECT_TRUE(Touchscreen::ActiveTouches().empty()) << "the mouse is not a finger when a touch screen exists";
}

// ---- setting controls by path --------------------------------------------------------

TEST_F(DevicesTest, SetControlByPath) {
  // The frame connects the pad before any gamepad path is set.
  in.AddGamepad("Pad", "");
  Frames(1);
  EXPECT_TRUE(in.SetControl("<Keyboard>/W", 1));
  EXPECT_TRUE(in.SetControl("<Gamepad>/rightTrigger", 0.3f));
  // A direction sets its axis with the matching sign: left at 1 makes x -1, up at 0.5 makes y 0.5.
  // The second call leaves x as the first one set it.
  EXPECT_TRUE(in.SetControl("<Gamepad>/leftStick/left", 1));
  EXPECT_TRUE(in.SetControl("<Gamepad>/leftStick/up", 0.5f));
  EXPECT_TRUE(in.SetControl("<Mouse>/delta/x", 4));
  Frames(1);
  EXPECT_TRUE(Keyboard::Current()->IsPressed(Key::W));
  EXPECT_FLOAT_EQ(Gamepad::Current()->RightTrigger(), 0.3f);
  EXPECT_FALSE(Gamepad::Current()->IsPressed(GamepadButton::RightTrigger));
  EXPECT_EQ(Gamepad::Current()->LeftStick(), (Vec2{-1, 0.5f})) << "each part sets its own axis";
  EXPECT_EQ(Mouse::Current()->Delta(), (Vec2{4, 0}));

  // This path parses, but a whole stick is a vector and cannot be set from one number. The next
  // one fails because the key is unknown. Each refusal returns false and logs one error.
  EXPECT_FALSE(in.SetControl("<Gamepad>/leftStick", 1));
  EXPECT_FALSE(in.SetControl("<Keyboard>/nokey", 1));
  EXPECT_EQ(CountLogged(LogType::Error), 2);
}

}  // namespace
