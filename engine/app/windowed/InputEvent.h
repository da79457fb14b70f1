// Device events from the window, in the order they happened, for the input module.
// What goes in: the SDL event stream. What comes out: these small records, with
// portable names — keys as "a".."z", "digit0".."digit9", "space", "enter", "escape",
// "leftArrow", "leftShift", "f1"...; gamepad buttons as "buttonSouth", "buttonEast",
// "buttonWest", "buttonNorth", "leftShoulder", "rightShoulder", "start", "select",
// "leftStickPress", "rightStickPress", "dpad/up" (down, left, right); gamepad axes
// as "leftStick/x", "leftStick/y", "rightStick/x", "rightStick/y" (-1..1, y up) and
// "leftTrigger", "rightTrigger" (0..1). Pointer positions are screen pixels with the
// origin at the bottom-left corner, y up (the engine's screen convention).
#pragma once
#include <string>

#include "engine/math/Vec.h"

namespace engine {

enum class InputEventType {
  KeyDown,
  KeyUp,
  Text,  // typed text (UTF-8), for text fields
  PointerMove,
  PointerDown,
  PointerUp,
  Scroll,
  TouchDown,
  TouchMove,
  TouchUp,
  GamepadAdded,
  GamepadRemoved,
  GamepadButtonDown,
  GamepadButtonUp,
  GamepadAxis,
  FocusLost,  // the window lost the keyboard: release held keys
  FocusGained,
};

struct InputEvent {
  InputEventType Type = InputEventType::KeyDown;
  double Time = 0;          // seconds on the backend's clock
  std::string Control;      // key, mouse button ("left", "right", "middle"), gamepad button or axis name
  std::string Text;         // Text events
  bool Repeat = false;      // a key held down repeating
  bool Shift = false, Ctrl = false, Alt = false;
  Vec2 Position;            // pointer and touch
  Vec2 Delta;               // pointer movement, scroll amount
  float Value = 0;          // axis value; 1 or 0 for buttons
  int Device = 0;           // gamepad instance id, touch finger id
  std::string DeviceName;   // gamepad name (GamepadAdded and every gamepad event)
  int Scancode = 0;         // the raw key code, for keys with no portable name ("" Control)
};

}  // namespace engine
