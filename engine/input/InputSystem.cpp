#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputAction.h"
#include "engine/input/VirtualInput.h"

namespace engine {
namespace {
// False before the system exists and after it is gone (actions destroyed at exit).
bool gAlive = false;

constexpr uint64_t kBarrier = UINT64_MAX;
constexpr uint64_t Tag(uint64_t group, uint64_t device, uint64_t index) { return (group << 40) | (device << 8) | index; }
}  // namespace

// ---- devices ---------------------------------------------------------------------

bool ButtonState::WasPressedThisFrame() const {
  return pressedAt >= 0 && pressedAt == InputSystem::Get().UpdateCount();
}
bool ButtonState::WasReleasedThisFrame() const {
  return releasedAt >= 0 && releasedAt == InputSystem::Get().UpdateCount();
}

Keyboard* Keyboard::Current() { return InputSystem::Get().GetKeyboard(); }
bool Keyboard::IsPressed(std::string_view name) const {
  auto k = KeyFromName(name);
  return k && IsPressed(*k);
}
bool Keyboard::WasPressedThisFrame(std::string_view name) const {
  auto k = KeyFromName(name);
  return k && WasPressedThisFrame(*k);
}
bool Keyboard::WasReleasedThisFrame(std::string_view name) const {
  auto k = KeyFromName(name);
  return k && WasReleasedThisFrame(*k);
}

Mouse* Mouse::Current() { return InputSystem::Get().GetMouse(); }

Gamepad* Gamepad::Current() { return InputSystem::Get().CurrentGamepad(); }
std::vector<Gamepad*> Gamepad::All() { return InputSystem::Get().Gamepads(); }
Vec2 Gamepad::Dpad() const {
  return {Value(GamepadButton::DpadRight) - Value(GamepadButton::DpadLeft),
          Value(GamepadButton::DpadUp) - Value(GamepadButton::DpadDown)};
}

Touchscreen* Touchscreen::Current() { return InputSystem::Get().GetTouchscreen(); }
const std::vector<Touch>& Touchscreen::ActiveTouches() { return InputSystem::Get().ActiveTouches(); }
bool Touchscreen::MouseStandsIn() { return InputSystem::Get().MouseStandsInForTouch(); }

// ---- the system ------------------------------------------------------------------

InputSystem& InputSystem::Get() {
  static InputSystem system;
  return system;
}

VirtualInput& InputSystem::Virtual() {
  Get();  // make sure the frame hook is in place before anything is queued
  static VirtualInput v;
  return v;
}

InputSystem::InputSystem() {
  gAlive = true;
  World::Get().AddHook(FramePhase::BeginFrame, [](float) { InputSystem::Get().Update(); });
  World::Get().AddResetListener([] { InputSystem::Get().ResetDevices(); });
}

InputSystem::~InputSystem() { gAlive = false; }

bool InputSystem::Alive() { return gAlive; }

void InputSystem::Register(InputAction* a) {
  if (std::find(_actions.begin(), _actions.end(), a) == _actions.end()) _actions.push_back(a);
}

void InputSystem::Unregister(InputAction* a) { std::erase(_actions, a); }

Gamepad* InputSystem::CurrentGamepad() {
  for (auto& p : _pads)
    if (p->_id == _currentPad) return p.get();
  return nullptr;
}

std::vector<Gamepad*> InputSystem::Gamepads() {
  std::vector<Gamepad*> out;
  for (auto& p : _pads) out.push_back(p.get());
  return out;
}

Gamepad* InputSystem::FindPad(int id) {
  if (id == VirtualInput::kCurrentPad) return CurrentGamepad();
  for (auto& p : _pads)
    if (p->_id == id) return p.get();
  return nullptr;
}

const std::vector<Touch>& InputSystem::ActiveTouches() const {
  return _touchscreenPresent ? _touchscreen._touches : _mouseTouches;
}

void InputSystem::Update() {
  ++_update;
  _mouse._delta = {};
  _mouse._scroll = {};
  StartTouchFrame();

  std::vector<Event> events;
  events.swap(_queue);
  // Controls changed since the actions were last resolved.
  std::vector<uint64_t> changed;
  for (const Event& e : events) {
    uint64_t key = ConflictKey(e);
    if (key == kBarrier) {
      if (!changed.empty()) EvaluateActions();
      Apply(e);
      EvaluateActions();
      changed.clear();
      continue;
    }
    if (key != 0) {
      if (std::find(changed.begin(), changed.end(), key) != changed.end()) {
        EvaluateActions();
        changed.clear();
      }
      changed.push_back(key);
    }
    Apply(e);
  }
  UpdateMouseTouch();
  _touchscreen._touches.clear();
  for (auto& r : _touchRecords) _touchscreen._touches.push_back(r.touch);
  EvaluateActions();
}

void InputSystem::EvaluateActions() {
  for (InputAction* a : _actions) a->Evaluate(true);
}

uint64_t InputSystem::ConflictKey(const Event& e) const {
  auto padId = [&]() -> uint64_t {
    int id = e.device == VirtualInput::kCurrentPad ? _currentPad : e.device;
    return static_cast<uint64_t>(id & 0xffffffff);
  };
  switch (e.type) {
    case Event::Type::Key: return Tag(1, 0, e.index);
    case Event::Type::MouseButton: return Tag(2, 0, e.index);
    case Event::Type::GamepadButton: return Tag(3, padId(), e.index);
    case Event::Type::GamepadStick: return Tag(4, padId(), e.index);
    case Event::Type::GamepadStickAxis: return Tag(4, padId(), e.index / 2);
    case Event::Type::KeyboardPresent:
    case Event::Type::MousePresent:
    case Event::Type::GamepadAdd:
    case Event::Type::GamepadRemove:
    case Event::Type::TouchscreenPresent: return kBarrier;
    default: return 0;  // movement adds up; touches are not bound to actions
  }
}

void InputSystem::SetButton(ButtonState& s, float value) {
  value = std::clamp(value, 0.f, 1.f);
  s.value = value;
  bool down = value > 0 && value >= ButtonPressPoint;
  if (down && !s.down) s.pressedAt = _update;
  if (!down && s.down) s.releasedAt = _update;
  s.down = down;
}

void InputSystem::RefreshEitherSideKeys() {
  for (Key k : {Key::Shift, Key::Ctrl, Key::Alt}) {
    auto [l, r] = KeySides(k);
    float v = std::max(_keyboard._keys[static_cast<int>(l)].value, _keyboard._keys[static_cast<int>(r)].value);
    SetButton(_keyboard._keys[static_cast<int>(k)], v);
  }
}

void InputSystem::Apply(const Event& e) {
  using T = Event::Type;
  auto needPad = [&](const char* what) -> Gamepad* {
    Gamepad* p = FindPad(e.device);
    if (!p)
      Log::Error(std::string("[Input] ") + what + ": " +
                 (e.device == VirtualInput::kCurrentPad ? std::string("no gamepad is connected")
                                                        : std::string("no gamepad with id ").append(std::to_string(e.device))));
    return p;
  };
  auto used = [&](Gamepad& p, bool nonZero) {
    if (nonZero) _currentPad = p._id;
  };
  switch (e.type) {
    case T::KeyboardPresent:
      if (!e.value) _keyboard = Keyboard{};
      _keyboardPresent = e.value != 0;
      break;
    case T::Key:
      if (!_keyboardPresent) {
        Log::Warning(std::string("[Input] key '").append(KeyName(static_cast<Key>(e.index))) + "' ignored: no keyboard");
        break;
      }
      SetButton(_keyboard._keys[e.index], e.value);
      RefreshEitherSideKeys();
      break;
    case T::MousePresent:
      if (!e.value) _mouse = Mouse{};
      _mousePresent = e.value != 0;
      break;
    case T::MouseMoveTo:
      _mouse._delta += e.vec - _mouse._position;
      _mouse._position = e.vec;
      break;
    case T::MouseMoveAxis: {
      Vec2 to = _mouse._position;
      (e.index % 2 == 0 ? to.x : to.y) = e.value;
      _mouse._delta += to - _mouse._position;
      _mouse._position = to;
      break;
    }
    case T::MouseMoveBy:
      _mouse._delta += e.vec;
      _mouse._position += e.vec;
      break;
    case T::MouseButton:
      if (_mousePresent) SetButton(_mouse._buttons[e.index], e.value);
      break;
    case T::MouseScroll: _mouse._scroll += e.vec; break;
    case T::GamepadAdd: {
      auto pad = std::make_unique<Gamepad>();
      pad->_id = e.device;
      pad->_displayName = e.name;
      pad->_product = e.product;
      _currentPad = e.device;
      _pads.push_back(std::move(pad));
      break;
    }
    case T::GamepadRemove: {
      Gamepad* p = needPad("cannot remove the gamepad");
      if (!p) break;
      auto it = std::find_if(_pads.begin(), _pads.end(), [&](auto& q) { return q.get() == p; });
      p->_connected = false;
      _unplugged.push_back(std::move(*it));
      _pads.erase(it);
      if (_currentPad == p->_id) _currentPad = _pads.empty() ? 0 : _pads.back()->_id;
      break;
    }
    case T::GamepadButton:
      if (Gamepad* p = needPad("gamepad button ignored")) {
        SetButton(p->_buttons[e.index], e.value);
        used(*p, e.value != 0);
      }
      break;
    case T::GamepadStick:
      if (Gamepad* p = needPad("gamepad stick ignored")) {
        p->_sticks[e.index] = e.vec;
        used(*p, e.vec != Vec2{});
      }
      break;
    case T::GamepadStickAxis:
      if (Gamepad* p = needPad("gamepad stick ignored")) {
        Vec2& s = p->_sticks[e.index / 2];
        (e.index % 2 == 0 ? s.x : s.y) = e.value;
        used(*p, e.value != 0);
      }
      break;
    case T::TouchscreenPresent:
      _touchscreenPresent = e.value != 0;
      if (!_touchscreenPresent) {
        _touchRecords.clear();
        _touchscreen._touches.clear();
      }
      break;
    case T::TouchDown:
    case T::TouchMove:
    case T::TouchUp:
    case T::TouchCancel: {
      if (!_touchscreenPresent) {
        Log::Warning(std::string("[Input] touch ").append(std::to_string(e.device)) + " ignored: no touch screen (add one first)");
        break;
      }
      auto it = std::find_if(_touchRecords.begin(), _touchRecords.end(),
                             [&](auto& r) { return r.touch.Id == e.device && r.touch.IsActive() && !r.endPending; });
      TouchRecord* r = it == _touchRecords.end() ? nullptr : &*it;
      if (e.type == T::TouchDown && !r) {
        TouchRecord n;
        n.touch = Touch{e.device, TouchPhase::Began, e.vec, {}, e.vec};
        n.beganAt = _update;
        _touchRecords.push_back(n);
        break;
      }
      if (!r) {
        Log::Warning(std::string("[Input] touch ").append(std::to_string(e.device)) + " is not down");
        break;
      }
      if (e.type == T::TouchDown || e.type == T::TouchMove) {
        r->touch.Delta += e.vec - r->touch.Position;
        r->touch.Position = e.vec;
        if (r->touch.Phase != TouchPhase::Began) r->touch.Phase = TouchPhase::Moved;
        break;
      }
      TouchPhase end = e.type == T::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      if (r->beganAt == _update) {
        r->endPending = true;  // show Began this frame, the end next frame
        r->pendingPhase = end;
      } else {
        r->touch.Phase = end;
      }
      break;
    }
  }
}

void InputSystem::StartTouchFrame() {
  std::erase_if(_touchRecords, [](auto& r) { return !r.touch.IsActive(); });
  for (auto& r : _touchRecords) {
    r.touch.Delta = {};
    if (r.endPending) {
      r.touch.Phase = r.pendingPhase;
      r.endPending = false;
    } else {
      r.touch.Phase = TouchPhase::Stationary;
    }
  }
}

void InputSystem::UpdateMouseTouch() {
  _mouseTouches.clear();
  if (!_mousePresent) {
    _mouseTouchActive = _mouseTouchEndPending = false;
    return;
  }
  const ButtonState& left = _mouse._buttons[static_cast<int>(MouseButton::Left)];
  Touch t{_mouseTouchId, TouchPhase::Began, _mouse._position, _mouse._delta, _mouseTouchStart};
  if (_mouseTouchEndPending) {
    t.Phase = TouchPhase::Ended;
    _mouseTouches.push_back(t);
    _mouseTouchEndPending = _mouseTouchActive = false;
    return;
  }
  if (left.pressedAt == _update || (left.down && !_mouseTouchActive)) {
    t.Id = ++_mouseTouchId;
    t.StartPosition = _mouseTouchStart = _mouse._position;
    _mouseTouchActive = true;
    _mouseTouchEndPending = !left.down;  // clicked within one frame
    _mouseTouches.push_back(t);
    return;
  }
  if (!_mouseTouchActive) return;
  if (left.down) {
    t.Phase = _mouse._delta != Vec2{} ? TouchPhase::Moved : TouchPhase::Stationary;
  } else {
    t.Phase = TouchPhase::Ended;
    _mouseTouchActive = false;
  }
  _mouseTouches.push_back(t);
}

Vec2 InputSystem::ReadControl(const ControlRef& c) const {
  auto finish = [&](Vec2 v) -> Vec2 {
    if (!c.IsVectorControl() || c.part == ControlPart::Whole) return v;
    return {ExtractPart(v, c.part), 0};
  };
  switch (c.device) {
    case InputDeviceKind::Keyboard:
      if (!_keyboardPresent || c.control < 0 || c.control >= static_cast<int>(Key::Count)) return {};
      return {_keyboard._keys[c.control].value, 0};
    case InputDeviceKind::Mouse:
      if (!_mousePresent) return {};
      if (c.control == kMousePosition) return finish(_mouse._position);
      if (c.control == kMouseDelta) return finish(_mouse._delta);
      if (c.control == kMouseScroll) return finish(_mouse._scroll);
      if (c.control >= 0 && c.control < static_cast<int>(MouseButton::Count)) return {_mouse._buttons[c.control].value, 0};
      return {};
    case InputDeviceKind::Gamepad: {
      Vec2 best;
      float bestMag = -1;
      for (auto& p : _pads) {
        Vec2 v;
        if (c.control == kPadLeftStick) v = finish(p->_sticks[0]);
        else if (c.control == kPadRightStick) v = finish(p->_sticks[1]);
        else if (c.control == kPadDpad) v = finish(p->Dpad());
        else if (c.control >= 0 && c.control < static_cast<int>(GamepadButton::Count)) v = {p->_buttons[c.control].value, 0};
        float m = c.ReadsVector() ? v.Magnitude() : std::abs(v.x);
        if (m > bestMag) {
          best = v;
          bestMag = m;
        }
      }
      return best;
    }
  }
  return {};
}

void InputSystem::ResetDevices() {
  _queue.clear();
  _keyboard = Keyboard{};
  _mouse = Mouse{};
  _keyboardPresent = _mousePresent = true;
  _touchscreenPresent = false;
  _touchscreen._touches.clear();
  _touchRecords.clear();
  for (auto& p : _pads) {
    p->_connected = false;
    _unplugged.push_back(std::move(p));
  }
  _pads.clear();
  _currentPad = 0;
  _nextPadId = 1;
  _mouseTouches.clear();
  _mouseTouchActive = _mouseTouchEndPending = false;
  _mouseTouchId = 0;
  ButtonPressPoint = 0.5f;
  for (InputAction* a : _actions) a->ResetState();
}

}  // namespace engine
