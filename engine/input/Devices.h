// Input devices as the game reads them: keyboard, mouse, gamepads and the touch screen.
//
// Devices only change inside InputSystem::Update (the frame's BeginFrame step), which
// applies the events queued since the last frame. So within one frame every read is
// stable, and "pressed this frame" is true in exactly one frame per press: the frame
// whose update saw the press. A press and a release queued for the same frame are both
// seen (pressed and released this frame, not held).
//
// Screen positions are in pixels with the origin at the bottom-left corner, y up.
// Main thread only. Device pointers stay valid for the whole run (a pad that is
// unplugged keeps its object, with Connected() false), but read Current() each frame.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Keys.h"
#include "engine/math/Vec.h"

namespace engine {

// One button-like control: a key, a mouse button, a pad button or trigger.
struct ButtonState {
  float value = 0;             // 0..1; analog for triggers
  bool down = false;           // value at or above the press point
  long long pressedAt = -1;    // input update of the last press
  long long releasedAt = -1;   // input update of the last release

  bool IsPressed() const { return down; }
  bool WasPressedThisFrame() const;
  bool WasReleasedThisFrame() const;
};

class Keyboard {
 public:
  static Keyboard* Current();  // null when no keyboard is attached

  bool IsPressed(Key key) const { return State(key).IsPressed(); }
  bool WasPressedThisFrame(Key key) const { return State(key).WasPressedThisFrame(); }
  bool WasReleasedThisFrame(Key key) const { return State(key).WasReleasedThisFrame(); }
  // By name ("w", "f12", "leftArrow"); an unknown name reads as not pressed.
  bool IsPressed(std::string_view name) const;
  bool WasPressedThisFrame(std::string_view name) const;
  bool WasReleasedThisFrame(std::string_view name) const;
  const ButtonState& State(Key key) const { return _keys[static_cast<int>(key)]; }

 private:
  friend class InputSystem;
  std::array<ButtonState, static_cast<int>(Key::Count)> _keys{};
};

enum class MouseButton { Left, Right, Middle, Count };

class Mouse {
 public:
  static Mouse* Current();  // null when no mouse is attached

  Vec2 Position() const { return _position; }
  Vec2 Delta() const { return _delta; }    // movement during this frame, pixels
  Vec2 Scroll() const { return _scroll; }  // wheel movement during this frame
  bool IsPressed(MouseButton b) const { return State(b).IsPressed(); }
  bool WasPressedThisFrame(MouseButton b) const { return State(b).WasPressedThisFrame(); }
  bool WasReleasedThisFrame(MouseButton b) const { return State(b).WasReleasedThisFrame(); }
  const ButtonState& State(MouseButton b) const { return _buttons[static_cast<int>(b)]; }

 private:
  friend class InputSystem;
  Vec2 _position, _delta, _scroll;
  std::array<ButtonState, static_cast<int>(MouseButton::Count)> _buttons{};
};

enum class GamepadButton {
  South, East, West, North,  // face buttons, named by where they sit
  LeftShoulder, RightShoulder,
  LeftTrigger, RightTrigger,  // analog 0..1, pressed from the press point on
  Start, Select,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  LeftStickPress, RightStickPress,
  Count
};
enum class GamepadStick { Left, Right };

class Gamepad {
 public:
  // The pad that was connected or used last; null when none is connected.
  static Gamepad* Current();
  static std::vector<Gamepad*> All();  // connected pads, in order of connection

  int Id() const { return _id; }
  // Names the platform reports; either may be empty when the platform has none.
  const std::string& DisplayName() const { return _displayName; }
  const std::string& Product() const { return _product; }
  bool Connected() const { return _connected; }

  Vec2 LeftStick() const { return _sticks[0]; }
  Vec2 RightStick() const { return _sticks[1]; }
  Vec2 Stick(GamepadStick s) const { return _sticks[static_cast<int>(s)]; }
  Vec2 Dpad() const;  // (right - left, up - down)
  float LeftTrigger() const { return Value(GamepadButton::LeftTrigger); }
  float RightTrigger() const { return Value(GamepadButton::RightTrigger); }
  float Value(GamepadButton b) const { return State(b).value; }
  bool IsPressed(GamepadButton b) const { return State(b).IsPressed(); }
  bool WasPressedThisFrame(GamepadButton b) const { return State(b).WasPressedThisFrame(); }
  bool WasReleasedThisFrame(GamepadButton b) const { return State(b).WasReleasedThisFrame(); }
  const ButtonState& State(GamepadButton b) const { return _buttons[static_cast<int>(b)]; }

 private:
  friend class InputSystem;
  int _id = 0;
  std::string _displayName, _product;
  bool _connected = true;
  std::array<Vec2, 2> _sticks{};
  std::array<ButtonState, static_cast<int>(GamepadButton::Count)> _buttons{};
};

enum class TouchPhase {
  Began,       // the finger went down in this frame
  Moved,       // it moved in this frame
  Stationary,  // it stayed put
  Ended,       // it lifted in this frame (listed for this one frame)
  Canceled,    // the platform took it away in this frame (listed for this one frame)
};

struct Touch {
  int Id = 0;  // stable while the finger is down
  TouchPhase Phase = TouchPhase::Began;
  Vec2 Position;       // pixels
  Vec2 Delta;          // movement in this frame
  Vec2 StartPosition;  // where it went down
  bool IsActive() const { return Phase != TouchPhase::Ended && Phase != TouchPhase::Canceled; }
};

class Touchscreen {
 public:
  static Touchscreen* Current();  // null when no touch screen is attached
  // The touches of this frame in the order they began, those that ended in this frame
  // included. A finger that goes down and up within one frame is listed as Began and
  // then as Ended in the next frame, so neither is lost.
  const std::vector<Touch>& Touches() const { return _touches; }

  // The touches the game should read: the touch screen's, or, with no touch screen,
  // the left mouse button standing in for one finger (empty with no mouse either).
  static const std::vector<Touch>& ActiveTouches();
  static bool MouseStandsIn();  // true when ActiveTouches comes from the mouse

 private:
  friend class InputSystem;
  std::vector<Touch> _touches;
};

}  // namespace engine
