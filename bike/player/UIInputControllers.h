// The riding and walking controllers of the on-screen widgets. While no real gamepad is
// connected (with one, the level's systems read "PlayerActions" themselves) they write
// the input records: from the widgets once the player has touched or clicked the screen
// (the widgets show then), from the keyboard's "PlayerActions" after a key press (the
// widgets hide), so each record has one writer.
//
// Riding (between PlayerEnteredBikeSignal and PlayerLeftBikeSignal): the steering stick's
// Horizontal, its Vertical only beyond +-0.5; the look stick's values x 3 as the camera
// request unless a pedal, the clutch or a request is held, fading towards 0 at 10 a
// second while the finger stays; throttle, brake and clutch from the hold buttons; the
// action button (get off) shown only at 1 km/h or less; gear buttons with "manualGear" = 1.
// Walking: the walking stick as is, the look stick x 10, crouch while held, the action
// on release (shown while aiming at an interactable), sprint while held.
#pragma once
#include <memory>

#include "bike/player/OnScreenControls.h"
#include "bike/seams/HudSeams.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BikeInput;
class HumanoidInput;
class InputActions;
namespace engine {
class SceneObject;
}
namespace VelkoBike {
class VelkoBike;
}

namespace Game::Presenters {

// Which of the two the player used last: the screen (touch, mouse) or the keyboard.
class PointerOrKeys {
 public:
  // Looks at this frame's devices; true while the screen was used last.
  bool Update();
  bool Touching() const { return _touching; }
  void SetTouching(bool touching) { _touching = touching; }

 private:
  bool _touching = false;
};

class UIBikeInputController : public engine::Component, public Seams::IRideControls {
 public:
  engine::Ref<UIThrottleButton> _throttle, _brake, _clutch, _action;
  engine::Ref<UIJoystickArea> _steer, _aim;
  engine::Ref<UICameraMovementArea> _cameraArea;
  engine::Ref<engine::SceneObject> _gearButtons;
  engine::Ref<engine::SceneObject> _widgets;  // everything shown while the screen is used
  bool _gamepadConnected = false;
  bool _onBike = false;
  PointerOrKeys Source;

  void Awake() override;  // bound as the ride controls
  void Start() override;
  void Update() override;

  void GearUp();
  void GearDown();
  void RefreshGearButtons() override;
  void EnterBike();
  void LeaveBike() { _onBike = false; }

 private:
  BikeInput* _input = nullptr;
  engine::Ref<VelkoBike::VelkoBike> _bike;
  std::shared_ptr<InputActions> _actions;
  bool _started = false;
  bool _rideSystems = true;
  void ShowWidgets(bool shown);
};

class UIHumanoidInputController : public engine::Component {
 public:
  static constexpr float kWalkTurnSpeed = 120;  // keyboard turning, degrees a second

  engine::Ref<UIThrottleButton> _action, _crouch, _sprint;
  engine::Ref<UIJoystickArea> _walk, _aim;
  engine::Ref<engine::SceneObject> _widgets;
  bool _gamepadConnected = false;
  PointerOrKeys Source;

  void Start() override;
  void Update() override;

 private:
  HumanoidInput* _input = nullptr;
  std::shared_ptr<InputActions> _actions;
};

}  // namespace Game::Presenters
