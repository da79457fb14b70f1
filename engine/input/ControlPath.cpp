/*
 * Turns control paths into ControlRef values and back, and picks one axis out of a two-dimensional
 * reading. Parsing cuts the text into a device name and slash-separated names, looks these up in
 * constant tables and stops at the first problem with a message. ToString reads the mouse, gamepad
 * and part tables in the other direction, so a new control or alias needs only a table row, but
 * its place among the rows matters. Key names come from the keyboard's own lookup functions.
 */
#include "engine/input/ControlPath.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/input/Devices.h"
#include "engine/input/InputText.h"
#include "engine/input/Keys.h"

namespace engine {
namespace {

using input_text::EqualsNoCase;

// One row of a lookup table. The number has a meaning only together with its table: a mouse index,
// a gamepad index or a ControlPart.
struct Named {
  std::string_view name;
  int control;
};

// Canonical names first: ToString uses the first entry of each control.
constexpr Named kMouseControls[] = {
    {"leftButton", static_cast<int>(MouseButton::Left)},
    {"rightButton", static_cast<int>(MouseButton::Right)},
    {"middleButton", static_cast<int>(MouseButton::Middle)},
    {"position", kMousePosition},
    {"delta", kMouseDelta},
    {"scroll", kMouseScroll},
    {"press", static_cast<int>(MouseButton::Left)},
};

// The d-pad directions carry their slash inside the name, so the parser has to join two path names
// before looking them up.
constexpr Named kPadControls[] = {
    {"buttonSouth", static_cast<int>(GamepadButton::South)},
    {"buttonEast", static_cast<int>(GamepadButton::East)},
    {"buttonWest", static_cast<int>(GamepadButton::West)},
    {"buttonNorth", static_cast<int>(GamepadButton::North)},
    {"leftShoulder", static_cast<int>(GamepadButton::LeftShoulder)},
    {"rightShoulder", static_cast<int>(GamepadButton::RightShoulder)},
    {"leftTrigger", static_cast<int>(GamepadButton::LeftTrigger)},
    {"rightTrigger", static_cast<int>(GamepadButton::RightTrigger)},
    {"start", static_cast<int>(GamepadButton::Start)},
    {"select", static_cast<int>(GamepadButton::Select)},
    {"dpad/up", static_cast<int>(GamepadButton::DpadUp)},
    {"dpad/down", static_cast<int>(GamepadButton::DpadDown)},
    {"dpad/left", static_cast<int>(GamepadButton::DpadLeft)},
    {"dpad/right", static_cast<int>(GamepadButton::DpadRight)},
    {"leftStickPress", static_cast<int>(GamepadButton::LeftStickPress)},
    {"rightStickPress", static_cast<int>(GamepadButton::RightStickPress)},
    {"leftStick", kPadLeftStick},
    {"rightStick", kPadRightStick},
    {"dpad", kPadDpad},
    // Common other names of the face buttons.
    {"a", static_cast<int>(GamepadButton::South)},
    {"cross", static_cast<int>(GamepadButton::South)},
    {"b", static_cast<int>(GamepadButton::East)},
    {"circle", static_cast<int>(GamepadButton::East)},
    {"x", static_cast<int>(GamepadButton::West)},
    {"square", static_cast<int>(GamepadButton::West)},
    {"y", static_cast<int>(GamepadButton::North)},
    {"triangle", static_cast<int>(GamepadButton::North)},
};

// "x" and "y" are face buttons in the gamepad table too; the place in the path tells them apart.
// "<Gamepad>/x" is the west button, "<Gamepad>/leftStick/x" an axis. Whole has no row, as it is
// what a path without a part means.
constexpr Named kParts[] = {
    {"x", static_cast<int>(ControlPart::X)},       {"y", static_cast<int>(ControlPart::Y)},
    {"up", static_cast<int>(ControlPart::Up)},     {"down", static_cast<int>(ControlPart::Down)},
    {"left", static_cast<int>(ControlPart::Left)}, {"right", static_cast<int>(ControlPart::Right)},
};

// Returns a pointer into the constant table, valid for the whole run, or null for an unknown name.
template <size_t N>
const Named* Find(const Named (&table)[N], std::string_view name) {
  for (const Named& n : table)
    if (EqualsNoCase(n.name, name)) return &n;
  return nullptr;
}

// The first match wins, so the left mouse button gives "leftButton" and not "press". An index
// without a row gives "?", which does not parse back.
template <size_t N>
std::string_view NameOf(const Named (&table)[N], int control) {
  for (const Named& n : table)
    if (n.control == control) return n.name;
  return "?";
}

// The pieces are views into s, so the text behind it must outlive them.
std::vector<std::string_view> Split(std::string_view s) {
  std::vector<std::string_view> out;
  size_t start = 0;
  // With <= a trailing slash still yields a last, empty piece: "delta/" gives "delta" and "". The
  // parser relies on this to reject such paths.
  while (start <= s.size()) {
    size_t slash = s.find('/', start);
    if (slash == std::string_view::npos) slash = s.size();
    out.push_back(s.substr(start, slash - start));
    start = slash + 1;
  }
  return out;
}

// The result is always false, so a caller returning bool can report and fail in one statement. A
// null error drops the message.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

// The device has to be checked first because the indices overlap: 3 is the position on a mouse but
// the north button on a gamepad.
bool ControlRef::IsVectorControl() const {
  switch (device) {
    case InputDeviceKind::Keyboard: return false;
    case InputDeviceKind::Mouse: return control == kMousePosition || control == kMouseDelta || control == kMouseScroll;
    case InputDeviceKind::Gamepad: return control == kPadLeftStick || control == kPadRightStick || control == kPadDpad;
  }
  return false;
}

// Gives the table's spelling whatever the input used: "<gamepad>/LEFTSTICK/Left" parses and comes
// back as "<Gamepad>/leftStick/left".
std::string ControlRef::ToString() const {
  std::string s;
  switch (device) {
    case InputDeviceKind::Keyboard: s = std::string("<Keyboard>/").append(KeyName(static_cast<Key>(control))); break;
    case InputDeviceKind::Mouse: s = std::string("<Mouse>/").append(NameOf(kMouseControls, control)); break;
    case InputDeviceKind::Gamepad: s = std::string("<Gamepad>/").append(NameOf(kPadControls, control)); break;
  }
  if (part != ControlPart::Whole) s += std::string("/").append(NameOf(kParts, static_cast<int>(part)));
  return s;
}

// The working pieces are views into path, but the result holds only numbers and may outlive the
// text. On success error is left untouched.
std::optional<ControlRef> ParseControlPath(std::string_view path, std::string* error) {
  std::string_view p = input_text::Trim(path);
  if (p.empty() || p.front() != '<') {
    Fail(error, "a control path starts with the device in angle brackets, as \"<Keyboard>/w\"");
    return std::nullopt;
  }
  size_t close = p.find('>');
  if (close == std::string_view::npos) {
    Fail(error, "the device name has no closing '>'");
    return std::nullopt;
  }
  // For "<Gamepad>/leftStick/left" close is 8, so layout is "Gamepad" and rest is
  // "/leftStick/left".
  std::string_view layout = p.substr(1, close - 1);
  std::string_view rest = p.substr(close + 1);
  // The size test catches a lone slash, as in "<Mouse>/".
  if (rest.empty() || rest.front() != '/' || rest.size() < 2) {
    Fail(error, "no control after the device name");
    return std::nullopt;
  }
  std::vector<std::string_view> segs = Split(rest.substr(1));
  for (auto seg : segs)
    if (seg.empty()) {
      Fail(error, "empty name between slashes");
      return std::nullopt;
    }

  ControlRef ref;
  // The last segment may be a part of a two-dimensional control.
  auto takePart = [&](size_t controlSegs) -> bool {
    // controlSegs is how many names the control itself used up. ref.device and ref.control must be
    // set before the call, since the test for a vector control reads them.
    if (segs.size() == controlSegs) return true;
    if (segs.size() != controlSegs + 1) return Fail(error, "too many names after the control");
    if (!ref.IsVectorControl()) return Fail(error, std::string("'").append(segs.back()) + "' is not a part of this control");
    const Named* part = Find(kParts, segs.back());
    if (!part) return Fail(error, std::string("unknown part '").append(segs.back()) + "'");
    ref.part = static_cast<ControlPart>(part->control);
    return true;
  };

  if (EqualsNoCase(layout, "Keyboard")) {
    ref.device = InputDeviceKind::Keyboard;
    auto key = KeyFromName(segs[0]);
    if (!key) {
      Fail(error, std::string("unknown key '").append(segs[0]) + "'");
      return std::nullopt;
    }
    ref.control = static_cast<int>(*key);
    // No key is a vector control, so any second name after a key fails here.
    if (!takePart(1)) return std::nullopt;
    return ref;
  }
  if (EqualsNoCase(layout, "Mouse")) {
    ref.device = InputDeviceKind::Mouse;
    const Named* c = Find(kMouseControls, segs[0]);
    if (!c) {
      Fail(error, std::string("unknown mouse control '").append(segs[0]) + "'");
      return std::nullopt;
    }
    ref.control = c->control;
    if (!takePart(1)) return std::nullopt;
    return ref;
  }
  if (EqualsNoCase(layout, "Gamepad")) {
    ref.device = InputDeviceKind::Gamepad;
    // "dpad/up" is a button of its own; "dpad" alone is the vector.
    const Named* c = nullptr;
    // The two-name lookup must come first. "dpad/up" then becomes the button with both names used
    // and part Whole, while "dpad/x" finds no such row and falls back to the d-pad vector with
    // part X.
    size_t used = 1;
    if (segs.size() >= 2) {
      std::string two = std::string(segs[0]) + std::string("/").append(segs[1]);
      c = Find(kPadControls, two);
      if (c) used = 2;
    }
    if (!c) c = Find(kPadControls, segs[0]);
    if (!c) {
      Fail(error, std::string("unknown gamepad control '").append(segs[0]) + "'");
      return std::nullopt;
    }
    ref.control = c->control;
    if (!takePart(used)) return std::nullopt;
    return ref;
  }
  Fail(error, std::string("unknown device '").append(layout) + "' (Keyboard, Mouse or Gamepad)");
  return std::nullopt;
}

// For v = (-0.4, 0.7) Left gives 0.4, Right 0, Up 0.7 and Down 0, while X keeps its sign and gives
// -0.4.
float ExtractPart(Vec2 v, ControlPart part) {
  switch (part) {
    case ControlPart::Whole: return v.x;
    case ControlPart::X: return v.x;
    case ControlPart::Y: return v.y;
    case ControlPart::Up: return std::max(0.f, v.y);
    case ControlPart::Down: return std::max(0.f, -v.y);
    case ControlPart::Left: return std::max(0.f, -v.x);
    case ControlPart::Right: return std::max(0.f, v.x);
  }
  // Reached only by a value outside the enum.
  return 0.f;
}

}  // namespace engine
