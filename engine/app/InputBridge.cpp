/*
 * Turns platform events into calls on the virtual input devices and the current UI event system.
 * Feed is the way in: a key press is offered to the UI first and reaches the game only if the UI
 * leaves it, while mouse and touch events go to both. The held sets pair each press with one
 * release, and the pad table links platform devices to engine pads. ReleaseAll empties the held
 * sets, so releases that arrive late find nothing to do.
 */
#include "engine/app/InputBridge.h"

#include <cmath>
#include <optional>

#include "engine/input/InputSystem.h"
#include "engine/input/Keys.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// An unknown name gives nullopt, which makes Feed ignore the event.
std::optional<GamepadButton> PadButton(const std::string& n) {
  static const std::map<std::string, GamepadButton> names = {
      {"buttonSouth", GamepadButton::South},       {"buttonEast", GamepadButton::East},
      {"buttonWest", GamepadButton::West},         {"buttonNorth", GamepadButton::North},
      {"leftShoulder", GamepadButton::LeftShoulder}, {"rightShoulder", GamepadButton::RightShoulder},
      {"start", GamepadButton::Start},             {"select", GamepadButton::Select},
      {"dpad/up", GamepadButton::DpadUp},          {"dpad/down", GamepadButton::DpadDown},
      {"dpad/left", GamepadButton::DpadLeft},      {"dpad/right", GamepadButton::DpadRight},
      {"leftStickPress", GamepadButton::LeftStickPress}, {"rightStickPress", GamepadButton::RightStickPress},
  };
  auto it = names.find(n);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

std::optional<MouseButton> MouseOf(const std::string& n) {
  if (n == "left") return MouseButton::Left;
  if (n == "right") return MouseButton::Right;
  if (n == "middle") return MouseButton::Middle;
  return std::nullopt;
}

PointerButton PointerOf(MouseButton b) {
  return b == MouseButton::Right ? PointerButton::Right : b == MouseButton::Middle ? PointerButton::Middle
                                                                                  : PointerButton::Left;
}

// Radial deadzone, rescaled so just past it reads as just above 0.
Vec2 Deadzone(Vec2 v, float dz) {
  float m = std::sqrt(v.x * v.x + v.y * v.y);
  // This return also keeps a centred stick from dividing by zero below.
  if (m <= dz) return {};
  // With a deadzone of 0.15, a stick at (0.575, 0) gives 0.425 / 0.85 = 0.5, so (0.5, 0) comes
  // out. The cap holds the length at 1: a corner reading of (1, 1) becomes about (0.71, 0.71).
  float k = std::min(1.f, (m - dz) / (1 - dz)) / m;
  return v * k;
}

PointerEvent Pointer(PointerAction a, Vec2 at, int id, PointerButton b = PointerButton::Left, Vec2 scroll = {}) {
  PointerEvent e;
  e.Action = a;
  e.Position = at;
  e.PointerId = id;
  e.Button = b;
  e.ScrollDelta = scroll;
  return e;
}

// Folds negative device ids onto 0 and up (-1 becomes 0, -2 becomes 1), so a finger can't share
// the mouse's pointer id of -1.
int FingerId(int device) { return device < 0 ? -(device + 1) : device; }

// Letters and other keys give nullopt, so they go on to the game even while a text field has the
// focus; their characters arrive separately as Text events.
std::optional<EditKey> EditKeyOf(const std::string& n) {
  if (n == "enter" || n == "numpadEnter") return EditKey::Submit;
  if (n == "escape") return EditKey::Cancel;
  if (n == "backspace") return EditKey::Backspace;
  if (n == "delete") return EditKey::Delete;
  if (n == "leftArrow") return EditKey::Left;
  if (n == "rightArrow") return EditKey::Right;
  if (n == "home") return EditKey::Home;
  if (n == "end") return EditKey::End;
  return std::nullopt;
}

}  // namespace

int InputBridge::PadId(int device) const {
  auto it = _pads.find(device);
  return it == _pads.end() ? 0 : it->second.id;
}

void InputBridge::ReleaseAll() {
  auto& in = InputSystem::Virtual();
  for (const auto& k : _heldKeys) in.ReleaseKey(k);
  _heldKeys.clear();
  for (int b : _heldMouse) {
    in.ReleaseMouseButton(static_cast<MouseButton>(b));
    // No event position exists here, so the UI gets the release at the last known mouse position.
    // Without it a press or drag in the UI would stay open.
    EventSystem::Current().Post(Pointer(PointerAction::Up, _mouse, MousePointerId, PointerOf(static_cast<MouseButton>(b))));
  }
  _heldMouse.clear();
}

void InputBridge::Feed(const InputEvent& e) {
  auto& in = InputSystem::Virtual();
  auto& ui = EventSystem::Current();
  switch (e.Type) {
    case InputEventType::KeyDown:
      // Menus from the keyboard: Tab (Shift+Tab back) moves through the selectables,
      // the arrows too once something is selected, Enter presses the selection. Keys
      // the UI takes do not also drive the game.
      if (e.Control == "tab") {
        // Shift is known only from its own earlier KeyDown, so it must have been fed before Tab.
        const bool back = _heldKeys.count("leftShift") || _heldKeys.count("rightShift");
        // If the UI has nowhere to move, Tab carries on below as an ordinary key.
        if (ui.Navigate(back ? -1 : 1)) break;
      }
      // Skipped during text entry, so that the left and right arrows and Enter reach the text
      // field instead of moving the selection.
      if (!ui.WantsTextInput() && ui.HasLiveSelection()) {
        const int step = e.Control == "upArrow" || e.Control == "leftArrow"     ? -1
                         : e.Control == "downArrow" || e.Control == "rightArrow" ? 1
                                                                                 : 0;
        if (step != 0 && ui.Navigate(step)) break;
        if ((e.Control == "enter" || e.Control == "numpadEnter") && ui.SendKey(EditKey::Submit)) break;
      }
      if (ui.WantsTextInput()) {
        if (auto k = EditKeyOf(e.Control)) {
          ui.SendKey(*k);
          break;  // a key that edits the text does not also drive the game
        }
      }
      // Repeats are dropped only here, after the UI had its turn: a held Backspace or arrow keeps
      // acting in the UI, while the game sees one press.
      if (e.Repeat || e.Control.empty() || !KeyFromName(e.Control)) break;
      if (_heldKeys.insert(e.Control).second) in.PressKey(e.Control);
      break;
    case InputEventType::KeyUp:
      // A key the UI took was never added to the set, so its release doesn't reach the game
      // either.
      if (_heldKeys.erase(e.Control)) in.ReleaseKey(e.Control);
      break;
    case InputEventType::Text:
      if (ui.WantsTextInput()) ui.SendText(e.Text);
      break;
    case InputEventType::PointerMove:
      _mouse = e.Position;
      in.MoveMouseTo(e.Position);
      ui.Post(Pointer(PointerAction::Move, e.Position, MousePointerId));
      break;
    case InputEventType::PointerDown:
    case InputEventType::PointerUp: {
      auto b = MouseOf(e.Control);
      if (!b) break;
      bool down = e.Type == InputEventType::PointerDown;
      _mouse = e.Position;
      in.MoveMouseTo(e.Position);
      if (down) {
        // A second Down without an Up between them still moves the mouse but presses nothing and
        // posts nothing.
        if (!_heldMouse.insert(static_cast<int>(*b)).second) break;
        in.PressMouseButton(*b);
      } else {
        // After ReleaseAll the real Up finds the set empty and stops here, so the UI doesn't get a
        // second Up.
        if (!_heldMouse.erase(static_cast<int>(*b))) break;
        in.ReleaseMouseButton(*b);
      }
      ui.Post(Pointer(down ? PointerAction::Down : PointerAction::Up, e.Position, MousePointerId, PointerOf(*b)));
      break;
    }
    case InputEventType::Scroll:
      in.ScrollMouse(e.Delta);
      // The wheel scrolls whatever lies under the last mouse position; the event's own position
      // isn't read.
      ui.Post(Pointer(PointerAction::Scroll, _mouse, MousePointerId, PointerButton::Left, e.Delta));
      break;
    case InputEventType::TouchDown:
    case InputEventType::TouchMove:
    case InputEventType::TouchUp: {
      // Added at the first touch rather than at start, because the mouse stands in for a touch
      // only while there is no touch screen.
      if (!_touchscreen) {
        in.AddTouchscreen();
        _touchscreen = true;
      }
      int id = FingerId(e.Device);
      PointerAction a = e.Type == InputEventType::TouchDown ? PointerAction::Down
                        : e.Type == InputEventType::TouchUp ? PointerAction::Up
                                                            : PointerAction::Move;
      if (a == PointerAction::Down) in.TouchDown(id, e.Position);
      else if (a == PointerAction::Up) in.TouchUp(id);
      else in.TouchMove(id, e.Position);
      ui.Post(Pointer(a, e.Position, id));
      break;
    }
    case InputEventType::GamepadAdded: {
      // A repeated announcement keeps the existing pad, its id and its stick values.
      if (_pads.count(e.Device)) break;
      Pad p;
      p.id = in.AddGamepad(e.DeviceName.empty() ? "Gamepad" : e.DeviceName, e.DeviceName);
      _pads[e.Device] = p;
      break;
    }
    case InputEventType::GamepadRemoved: {
      auto it = _pads.find(e.Device);
      if (it == _pads.end()) break;
      in.RemoveGamepad(it->second.id);
      _pads.erase(it);
      break;
    }
    case InputEventType::GamepadButtonDown:
    case InputEventType::GamepadButtonUp: {
      auto it = _pads.find(e.Device);
      auto b = PadButton(e.Control);
      if (it == _pads.end() || !b) break;
      if (e.Type == InputEventType::GamepadButtonDown) in.PressGamepadButton(*b, it->second.id);
      else in.ReleaseGamepadButton(*b, it->second.id);
      break;
    }
    case InputEventType::GamepadAxis: {
      auto it = _pads.find(e.Device);
      if (it == _pads.end()) break;
      Pad& p = it->second;
      if (e.Control == "leftTrigger") in.SetGamepadTrigger(GamepadStick::Left, e.Value, p.id);
      else if (e.Control == "rightTrigger") in.SetGamepadTrigger(GamepadStick::Right, e.Value, p.id);
      else {
        // rfind with position 0 tests only the start of the name. A name that starts with
        // rightStick and ends in x sets sticks[1].x; any other last letter sets y.
        int stick = e.Control.rfind("leftStick", 0) == 0 ? 0 : e.Control.rfind("rightStick", 0) == 0 ? 1 : -1;
        if (stick < 0) break;
        Vec2& v = p.sticks[stick];
        (e.Control.back() == 'x' ? v.x : v.y) = e.Value;
        // The stored axes stay raw and the deadzone is applied to the pair at each change. An x of
        // 0.1 alone gives nothing, but once y reaches 0.5 the length is about 0.51 and x counts
        // too. Filtering each axis before storing it would lose that x.
        in.SetGamepadStick(stick == 0 ? GamepadStick::Left : GamepadStick::Right, Deadzone(v, kStickDeadzone), p.id);
      }
      break;
    }
    case InputEventType::FocusLost:
      ReleaseAll();
      break;
    // Nothing is pressed again on return: a key still held counts only after a fresh KeyDown.
    case InputEventType::FocusGained:
      break;
  }
}

}  // namespace engine
