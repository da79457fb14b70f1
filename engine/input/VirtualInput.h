// The virtual-device API: the one way input enters the engine. Tests and the headless
// runner call it directly; the windowed backend translates platform events into the
// same calls. Every call queues an event; nothing changes until the next frame's
// input update (InputSystem::Update), so
//
//   InputSystem::Virtual().PressKey("w");
//   Frames(1);   // now W is held and was pressed this frame
//   Frames(1);   // still held, no longer "pressed this frame"
//
// Bad requests (an unknown key name, a stick on a pad that is not there) are logged as
// errors and ignored.
#pragma once
#include <string>
#include <string_view>

#include "engine/input/Devices.h"
#include "engine/input/Keys.h"
#include "engine/math/Vec.h"

namespace engine {

class VirtualInput {
 public:
  static constexpr int kCurrentPad = 0;  // the pad Gamepad::Current() names at that time

  // Keyboard.
  void PressKey(Key key);
  void ReleaseKey(Key key);
  void PressKey(std::string_view name);
  void ReleaseKey(std::string_view name);
  void TapKey(std::string_view name);  // pressed and released within the next frame
  void SetKeyboardPresent(bool present);

  // Mouse. Positions in pixels, origin bottom-left.
  void MoveMouseTo(Vec2 position);  // the movement adds to this frame's delta
  void MoveMouseBy(Vec2 delta);
  void PressMouseButton(MouseButton button = MouseButton::Left);
  void ReleaseMouseButton(MouseButton button = MouseButton::Left);
  void ScrollMouse(Vec2 amount);
  void SetMousePresent(bool present);

  // Gamepads. AddGamepad returns the new pad's id; it becomes the current pad.
  int AddGamepad(std::string displayName = "Gamepad", std::string product = "");
  void RemoveGamepad(int pad = kCurrentPad);
  void PressGamepadButton(GamepadButton button, int pad = kCurrentPad);
  void ReleaseGamepadButton(GamepadButton button, int pad = kCurrentPad);
  void SetGamepadButton(GamepadButton button, float value, int pad = kCurrentPad);  // triggers: 0..1
  void SetGamepadTrigger(GamepadStick side, float value, int pad = kCurrentPad);
  void SetGamepadStick(GamepadStick stick, Vec2 value, int pad = kCurrentPad);

  // Touch screen (fingers by id).
  void AddTouchscreen();
  void RemoveTouchscreen();
  void TouchDown(int id, Vec2 position);
  void TouchMove(int id, Vec2 position);
  void TouchUp(int id);
  void TouchCancel(int id);

  // Sets any control by path, for input scripts: keys and buttons take 0 or 1 (triggers
  // any amount); "<Gamepad>/leftStick/left" 1 pushes the stick fully left (its other
  // axis kept); "<Mouse>/delta/x" 5 moves the mouse by 5 pixels. Returns false (and
  // logs why) when the path does not name a control that can be set.
  bool SetControl(std::string_view path, float value);
};

}  // namespace engine
