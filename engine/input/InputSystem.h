// The input system: owns the devices, the queue of device events and the list of
// enabled actions.
//
// Input flows one way. Whoever produces input (tests, the headless runner's input
// script, the windowed backend) queues events through Virtual(); once per frame, in
// the BeginFrame phase, Update applies them in order and resolves every enabled
// action; game code then reads devices and actions for the rest of the frame. When a
// control changes twice in one frame (a key pressed and released between two frames)
// the actions are resolved between the two changes, so a quick tap is never lost.
//
// The first call to Get registers the BeginFrame hook and a reset listener: an engine
// reset puts the devices back to a keyboard and a mouse at rest, no gamepad and no
// touch screen. Main thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/ControlPath.h"
#include "engine/input/Devices.h"
#include "engine/math/Vec.h"

namespace engine {

class InputAction;
class VirtualInput;

class InputSystem {
 public:
  static InputSystem& Get();
  static VirtualInput& Virtual();  // the way input goes in

  // Applies the queued events and resolves the actions; the BeginFrame hook calls it.
  void Update();
  // Number of updates so far; "this frame" means "in the latest update".
  long long UpdateCount() const { return _update; }
  // Magnitude from which a button, trigger or action counts as pressed.
  float ButtonPressPoint = 0.5f;

  Keyboard* GetKeyboard() { return _keyboardPresent ? &_keyboard : nullptr; }
  Mouse* GetMouse() { return _mousePresent ? &_mouse : nullptr; }
  Gamepad* CurrentGamepad();
  std::vector<Gamepad*> Gamepads();
  Touchscreen* GetTouchscreen() { return _touchscreenPresent ? &_touchscreen : nullptr; }
  const std::vector<Touch>& ActiveTouches() const;
  bool MouseStandsInForTouch() const { return !_touchscreenPresent && _mousePresent; }

  // The current value of a control: a vector for a whole two-dimensional control, else
  // the value in x. Over several pads, the one with the largest magnitude.
  Vec2 ReadControl(const ControlRef& control) const;

  // Puts every device back to its start state and drops queued events.
  void ResetDevices();
  int QueuedEvents() const { return static_cast<int>(_queue.size()); }

 private:
  friend class InputAction;
  friend class VirtualInput;

  struct Event {
    enum class Type {
      KeyboardPresent, Key,
      MousePresent, MouseMoveTo, MouseMoveAxis, MouseMoveBy, MouseButton, MouseScroll,
      GamepadAdd, GamepadRemove, GamepadButton, GamepadStick, GamepadStickAxis,
      TouchscreenPresent, TouchDown, TouchMove, TouchUp, TouchCancel,
    };
    Event(Type t, int index_ = 0, int device_ = 0, float value_ = 0, Vec2 vec_ = {}, std::string name_ = {},
          std::string product_ = {})
        : type(t), index(index_), device(device_), value(value_), vec(vec_), name(std::move(name_)),
          product(std::move(product_)) {}
    Type type;
    int index = 0;   // key, button, stick; for the *Axis events stick * 2 + axis (0 x, 1 y)
    int device = 0;  // pad id (0: the current pad) or touch id
    float value = 0;
    Vec2 vec;
    std::string name, product;
  };
  struct TouchRecord {
    Touch touch;
    long long beganAt = -1;
    bool endPending = false;  // lifted in the frame it began: ends next frame
    TouchPhase pendingPhase = TouchPhase::Ended;
  };

  InputSystem();
  ~InputSystem();
  static bool Alive();  // false once the system is destroyed at exit
  void Enqueue(Event e) { _queue.push_back(std::move(e)); }
  int NewPadId() { return _nextPadId++; }
  void Register(InputAction* a);
  void Unregister(InputAction* a);
  void EvaluateActions();
  void Apply(const Event& e);
  // A key for "this control", to spot a second change in one frame; 0 = accumulates,
  // UINT64_MAX = changes device presence.
  uint64_t ConflictKey(const Event& e) const;
  void SetButton(ButtonState& s, float value);
  void RefreshEitherSideKeys();
  Gamepad* FindPad(int id);  // 0: the current pad
  void StartTouchFrame();
  void UpdateMouseTouch();
  void RebuildTouchList();

  long long _update = 0;
  std::vector<Event> _queue;
  std::vector<InputAction*> _actions;

  bool _keyboardPresent = true, _mousePresent = true, _touchscreenPresent = false;
  Keyboard _keyboard;
  Mouse _mouse;
  Touchscreen _touchscreen;
  std::vector<TouchRecord> _touchRecords;
  std::vector<std::unique_ptr<Gamepad>> _pads;      // connected, in order of connection
  std::vector<std::unique_ptr<Gamepad>> _unplugged;  // kept so old pointers stay valid
  int _currentPad = 0;
  int _nextPadId = 1;

  // The mouse standing in for one finger.
  std::vector<Touch> _mouseTouches;
  bool _mouseTouchActive = false, _mouseTouchEndPending = false;
  int _mouseTouchId = 0;
  Vec2 _mouseTouchStart;
};

}  // namespace engine
