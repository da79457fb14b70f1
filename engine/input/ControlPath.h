// Control paths name one control of a kind of device: "<Keyboard>/w",
// "<Gamepad>/rightTrigger", "<Gamepad>/leftStick/left", "<Mouse>/delta/right".
// Matching ignores case ("<gamepad>/RightStick/RIGHT" is the same control). A path names
// every device of its kind: "<Gamepad>/buttonSouth" reads the pad whose button is
// pressed hardest when several pads are connected.
//
// Two-dimensional controls (sticks, the d-pad, mouse position, delta and scroll) read
// as a vector; their parts read as one axis: "x" and "y" signed, "up", "down", "left"
// and "right" as the non-negative amount in that direction (a stick's "left" is
// max(0, -x)). The full list of names is in engine/input/README.md.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vec.h"

namespace engine {

enum class InputDeviceKind { Keyboard, Mouse, Gamepad };
enum class ControlPart { Whole, X, Y, Up, Down, Left, Right };

// Mouse control indices: the buttons take the MouseButton values, then these.
inline constexpr int kMousePosition = 3, kMouseDelta = 4, kMouseScroll = 5;
// Gamepad control indices: the buttons take the GamepadButton values, then these.
inline constexpr int kPadLeftStick = 100, kPadRightStick = 101, kPadDpad = 102;

struct ControlRef {
  InputDeviceKind device = InputDeviceKind::Keyboard;
  int control = 0;  // a Key, a mouse or a gamepad control index
  ControlPart part = ControlPart::Whole;

  bool IsVectorControl() const;  // the control itself is two-dimensional
  bool ReadsVector() const { return IsVectorControl() && part == ControlPart::Whole; }
  std::string ToString() const;  // canonical path, as "<Gamepad>/rightStick/right"
  bool operator==(const ControlRef&) const = default;
};

// Parses a control path; on failure returns nullopt and, when error is given, says why.
std::optional<ControlRef> ParseControlPath(std::string_view path, std::string* error = nullptr);

// The part of a two-dimensional value a path asks for (Whole gives v.x).
float ExtractPart(Vec2 v, ControlPart part);

}  // namespace engine
