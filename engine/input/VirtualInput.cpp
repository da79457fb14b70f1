/*
 * Packs requests for keyboard, mouse, gamepad and touch into events of one shape: a code for the
 * key, button or stick, an id for the pad or finger, a float value and a vector. Device state is
 * not touched here; the calls reach InputSystem only through Enqueue and, for a new pad, NewPadId.
 * The name and path overloads first turn text into codes and then join the typed calls or queue
 * the same events, so a scripted input and a direct one arrive alike. Text that cannot be resolved
 * is logged and queues nothing.
 */
#include "engine/input/VirtualInput.h"

#include "engine/core/Log.h"
#include "engine/input/ControlPath.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {


// Press, release and SetControl must all map the key through here, or a press and its release
// could land on different keys.
Key Stored(Key k) { return KeySides(k).first; }  // the either-side keys press their left key

// Puts a single amount on the axis a part names, with Down and Left negated: Left with 1 gives
// (-1, 0). Whole has no direction and yields the zero vector, so SetControl turns it away before
// calling.
Vec2 Direction(ControlPart part, float v) {
  switch (part) {
    case ControlPart::X: return {v, 0};
    case ControlPart::Y: return {0, v};
    case ControlPart::Up: return {0, v};
    case ControlPart::Down: return {0, -v};
    case ControlPart::Left: return {-v, 0};
    case ControlPart::Right: return {v, 0};
    case ControlPart::Whole: break;
  }
  return {};
}

}  // namespace

// The system's event type is private; the virtual API is its friend and the only writer.
#define QUEUE(type, ...) InputSystem::Get().Enqueue(InputSystem::Event(InputSystem::Event::Type::type, __VA_ARGS__))

void VirtualInput::PressKey(Key key) {
  // Key::Count is the bound of the enum, not a key. It is dropped without a log line, unlike an
  // unknown name.
  if (key == Key::Count) return;
  QUEUE(Key, static_cast<int>(Stored(key)), 0, 1.f);
}
void VirtualInput::ReleaseKey(Key key) {
  if (key == Key::Count) return;
  QUEUE(Key, static_cast<int>(Stored(key)), 0, 0.f);
}
void VirtualInput::PressKey(std::string_view name) {
  if (auto k = KeyFromName(name)) PressKey(*k);
  else Log::Error(std::string("[Input] unknown key '").append(name) + "'");
}
void VirtualInput::ReleaseKey(std::string_view name) {
  if (auto k = KeyFromName(name)) ReleaseKey(*k);
  else Log::Error(std::string("[Input] unknown key '").append(name) + "'");
}
// Looks the name up once, so a bad name logs one error rather than two. The press has to be queued
// before the release; the other way round the key would be left held.
void VirtualInput::TapKey(std::string_view name) {
  if (auto k = KeyFromName(name)) {
    PressKey(*k);
    ReleaseKey(*k);
  } else {
    Log::Error(std::string("[Input] unknown key '").append(name) + "'");
  }
}
// Presence travels in the value slot, 1 for present and 0 for absent, as it does for the mouse and
// the touch screen.
void VirtualInput::SetKeyboardPresent(bool present) { QUEUE(KeyboardPresent, 0, 0, present ? 1.f : 0.f); }

void VirtualInput::MoveMouseTo(Vec2 position) { QUEUE(MouseMoveTo, 0, 0, 0.f, position); }
void VirtualInput::MoveMouseBy(Vec2 delta) { QUEUE(MouseMoveBy, 0, 0, 0.f, delta); }
void VirtualInput::PressMouseButton(MouseButton b) { QUEUE(MouseButton, static_cast<int>(b), 0, 1.f); }
void VirtualInput::ReleaseMouseButton(MouseButton b) { QUEUE(MouseButton, static_cast<int>(b), 0, 0.f); }
void VirtualInput::ScrollMouse(Vec2 amount) { QUEUE(MouseScroll, 0, 0, 0.f, amount); }
void VirtualInput::SetMousePresent(bool present) { QUEUE(MousePresent, 0, 0, present ? 1.f : 0.f); }

// The id is taken at once, while the pad itself waits in the queue. The caller can therefore queue
// buttons and sticks for the new pad straight away, behind its GamepadAdd event.
int VirtualInput::AddGamepad(std::string displayName, std::string product) {
  int id = InputSystem::Get().NewPadId();
  QUEUE(GamepadAdd, 0, id, 0.f, Vec2{}, std::move(displayName), std::move(product));
  return id;
}
void VirtualInput::RemoveGamepad(int pad) { QUEUE(GamepadRemove, 0, pad); }
// Press and release are the values 1 and 0 of SetGamepadButton, which holds the check against
// GamepadButton::Count for triggers too.
void VirtualInput::PressGamepadButton(GamepadButton b, int pad) { SetGamepadButton(b, 1.f, pad); }
void VirtualInput::ReleaseGamepadButton(GamepadButton b, int pad) { SetGamepadButton(b, 0.f, pad); }
void VirtualInput::SetGamepadButton(GamepadButton b, float value, int pad) {
  if (b == GamepadButton::Count) return;
  QUEUE(GamepadButton, static_cast<int>(b), pad, value);
}
// Triggers are buttons with an analog value, so the side only picks which button code is sent.
void VirtualInput::SetGamepadTrigger(GamepadStick side, float value, int pad) {
  SetGamepadButton(side == GamepadStick::Left ? GamepadButton::LeftTrigger : GamepadButton::RightTrigger, value, pad);
}
void VirtualInput::SetGamepadStick(GamepadStick stick, Vec2 value, int pad) {
  QUEUE(GamepadStick, static_cast<int>(stick), pad, 0.f, value);
}

void VirtualInput::AddTouchscreen() { QUEUE(TouchscreenPresent, 0, 0, 1.f); }
void VirtualInput::RemoveTouchscreen() { QUEUE(TouchscreenPresent, 0, 0, 0.f); }
// The finger id goes in the slot that gamepad events use for the pad id.
void VirtualInput::TouchDown(int id, Vec2 position) { QUEUE(TouchDown, 0, id, 0.f, position); }
void VirtualInput::TouchMove(int id, Vec2 position) { QUEUE(TouchMove, 0, id, 0.f, position); }
void VirtualInput::TouchUp(int id) { QUEUE(TouchUp, 0, id); }
void VirtualInput::TouchCancel(int id) { QUEUE(TouchCancel, 0, id); }

// Resolves the path to a device, a control code and a part, then queues the matching event. True
// means the event was queued, not that it has taken effect. Gamepad paths act on pad 0, which is
// kCurrentPad.
bool VirtualInput::SetControl(std::string_view path, float value) {
  std::string why;
  auto c = ParseControlPath(path, &why);
  // Logs the reason and yields false, so each refusal below is a single return and leaves the
  // queue untouched.
  auto fail = [&](const std::string& reason) {
    Log::Error(std::string("[Input] cannot set '").append(path) + "': " + reason);
    return false;
  };
  if (!c) return fail(why);
  switch (c->device) {
    case InputDeviceKind::Keyboard:
      QUEUE(Key, static_cast<int>(Stored(static_cast<Key>(c->control))), 0, value);
      return true;
    case InputDeviceKind::Mouse:
      // Mouse codes below MouseButton::Count are buttons; position, delta and scroll are told
      // apart by the codes after them.
      if (c->control < static_cast<int>(MouseButton::Count)) {
        QUEUE(MouseButton, c->control, 0, value);
        return true;
      }
      // Without this check Direction would turn the whole vector into (0, 0) and the call would
      // report success for a movement of nothing.
      if (c->part == ControlPart::Whole) return fail("a vector takes two values: name one of its parts");
      if (c->control == kMousePosition) {
        if (c->part != ControlPart::X && c->part != ControlPart::Y) return fail("set the position by x or y");
        // Only one coordinate is known here, so the event names the axis, 0 for x and 1 for y,
        // instead of sending a full position that would need a made-up other half.
        QUEUE(MouseMoveAxis, c->part == ControlPart::X ? 0 : 1, 0, value);
        return true;
      }
      // Signed parts work for movement: "<Mouse>/delta/down" with 5 becomes (0, -5).
      if (c->control == kMouseDelta) MoveMouseBy(Direction(c->part, value));
      else ScrollMouse(Direction(c->part, value));
      return true;
    case InputDeviceKind::Gamepad: {
      if (c->control < static_cast<int>(GamepadButton::Count)) {
        SetGamepadButton(static_cast<GamepadButton>(c->control), value);
        return true;
      }
      if (c->control == kPadDpad) return fail("set the d-pad by its buttons, as \"<Gamepad>/dpad/up\"");
      if (c->part == ControlPart::Whole) return fail("a stick takes two values: name one of its parts");
      Vec2 d = Direction(c->part, value);
      bool horizontal = c->part == ControlPart::X || c->part == ControlPart::Left || c->part == ControlPart::Right;
      int stick = c->control == kPadLeftStick ? 0 : 1;
      // Axes are numbered stick * 2, plus 1 for vertical: right stick up with 1 sends axis 3 and
      // value 1, left stick left with 1 sends axis 0 and value -1. Sending one axis rather than a
      // vector is what lets the other keep its value.
      QUEUE(GamepadStickAxis, stick * 2 + (horizontal ? 0 : 1), 0, horizontal ? d.x : d.y);
      return true;
    }
  }
  // Device kinds that have no case in the switch end up here.
  return fail("unknown device");
}

#undef QUEUE

}  // namespace engine
