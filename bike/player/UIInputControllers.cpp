/*
 * Translates on-screen widgets and the keyboard into the input records that the riding and walking
 * systems consume. Stick and action handlers write to a record when their events arrive, while the
 * Update methods choose the source, poll the hold buttons and fade the aim. Both controllers find
 * their record in the container and do not own it, so their handlers do nothing until it has been
 * found. The riding controller hooks up its widgets each time the player gets on; the walking one
 * does so once, in Start.
 */
#include "bike/player/UIInputControllers.h"

#include <algorithm>
#include <cmath>

#include "bike/input/BikeInput.h"
#include "bike/input/HumanoidInput.h"
#include "bike/input/InputActionReaders.h"
#include "bike/input/InputActions.h"
#include "bike/player/BikeEntity.h"
#include "bike/player/PlayerEntity.h"
#include "bike/seams/BikeSignals.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/input/Keys.h"
#include "engine/math/Mathf.h"
#include "engine/platform/SettingsStore.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/signals/SceneBus.h"

namespace Game::Presenters {
namespace {

using engine::Mathf;

// Moves both values towards 0 without passing it. At 0.02 s a frame the step is 0.2, so an aim of
// 3 is gone after 0.3 s.
void FadeAim(float& horizontal, float& vertical) {
  float step = 10 * engine::Time::DeltaTime();
  vertical = Mathf::MoveTowards(vertical, 0, step);
  horizontal = Mathf::MoveTowards(horizontal, 0, step);
}

bool AnyKeyPressed(const engine::Keyboard& keyboard) {
  for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k)
    if (keyboard.WasPressedThisFrame(static_cast<engine::Key>(k))) return true;
  return false;
}

}  // namespace

// The key check comes last, so a key pressed in the same frame as a touch or click wins. With no
// new input the previous answer stands.
bool PointerOrKeys::Update() {
  if (auto* mouse = engine::Mouse::Current(); mouse && mouse->WasPressedThisFrame(engine::MouseButton::Left))
    _touching = true;
  // Touches that the mouse stands in for are left out, so a mouse switches to the screen through a
  // left press alone.
  if (!engine::Touchscreen::ActiveTouches().empty() && !engine::Touchscreen::MouseStandsIn()) _touching = true;
  if (auto* keyboard = engine::Keyboard::Current(); keyboard && AnyKeyPressed(*keyboard)) _touching = false;
  return _touching;
}

// ---- UIBikeInputController

void UIBikeInputController::Awake() {
  taJect::Container::Bind<Seams::IRideControls>().To(static_cast<Seams::IRideControls*>(this));
  _actions = std::make_shared<InputActions>();
  _actions->PlayerActions().Enable();
}

void UIBikeInputController::Start() {
  // A second call would add the signal handlers again.
  if (_started) return;
  _started = true;
  if (_action) _action->GetSceneObject().SetActive(false);
  Signals::ListenWhile<Signals::PlayerEnteredBikeSignal>(*this, [this] { EnterBike(); });
  Signals::ListenWhile<Signals::PlayerLeftBikeSignal>(*this, [this] { LeaveBike(); });
  // Made while the player already rides: as if just on.
  auto* entity = engine::FindObjectOfType<Entities::BikeEntity>();
  _rideSystems = entity != nullptr;
  // A missing entity counts as riding, so on a track without one the controls work from the start,
  // with no signal to wait for.
  if (!entity || entity->Riding) EnterBike();
  ShowWidgets(Source.Touching());
}

void UIBikeInputController::EnterBike() {
  _onBike = true;
  // The record and the bike are looked up again at each mount, so the handlers below work on the
  // current ones through the members.
  _input = taJect::Container::Find<BikeInput>();
  _bike = engine::FindObjectOfType<VelkoBike::VelkoBike>();
  if (auto* steer = _steer.Get()) {
    steer->JoystickMoved.Set([this] {
      if (!_input || !_steer) return;
      _input->Horizontal = _steer->Horizontal();
      float v = _steer->Vertical();
      // The value is cut, not rescaled: 0.5 gives 0, while 0.6 gives 0.6.
      _input->Vertical = v > 0.5f || v < -0.5f ? v : 0.f;
    });
    steer->JoystickUp.Set([this] {
      if (_input) _input->Horizontal = _input->Vertical = 0;
    });
  }
  if (auto* aim = _aim.Get()) {
    aim->JoystickMoved.Set([this] {
      if (!_input || !_aim) return;
      BikeInput& in = *_input;
      // Any held control or waiting request cancels the look. Otherwise a stick at 0.5 asks for
      // 1.5.
      if (in.Clutch || in.Action || in.GearUp || in.GearDown || in.Brake != 0 || in.Throttle != 0) {
        in.HorizontalAim = in.VerticalAim = 0;
      } else {
        in.HorizontalAim = _aim->Horizontal() * 3;
        in.VerticalAim = _aim->Vertical() * 3;
      }
    });
    aim->JoystickUp.Set([this] {
      if (_input) _input->HorizontalAim = _input->VerticalAim = 0;
    });
  }
  if (auto* area = _cameraArea.Get()) area->JoystickMoved.Set([] {});  // no effect on the ride
  RefreshGearButtons();
  if (auto* action = _action.Get()) {
    action->PointerDown.Set([this] {
      // A press is ignored once the bike is marked as left, so it cannot leave a request behind
      // for the next ride.
      if (_input && !(_bike && _bike->OffBike)) _input->Action = true;
    });
    action->PointerUp.Set([this] {
      if (_input) _input->Action = false;
    });
  }
}

void UIBikeInputController::GearUp() {
  if (_input) _input->GearUp = true;
}

void UIBikeInputController::GearDown() {
  if (_input) _input->GearDown = true;
}

// Shows the gear buttons when manual gears are set and the screen is in use, then has the bike
// update its gear. Before the first mount no bike is stored, so the scene is searched for one.
void UIBikeInputController::RefreshGearButtons() {
  if (auto* gears = _gearButtons.Get())
    gears->SetActive(engine::SettingsStore::GetInt("manualGear", 0) == 1 && Source.Touching());
  if (auto* bike = _bike ? _bike.Get() : engine::FindObjectOfType<VelkoBike::VelkoBike>()) bike->UpdateBikeGear();
}

void UIBikeInputController::ShowWidgets(bool shown) {
  // Acts only on a change, so calling it each frame is cheap. The gear buttons are decided again
  // here, since the widgets may appear long after the setting was last applied.
  if (auto* widgets = _widgets.Get(); widgets && widgets->ActiveSelf() != shown) {
    widgets->SetActive(shown);
    if (auto* gears = _gearButtons.Get()) gears->SetActive(shown && engine::SettingsStore::GetInt("manualGear", 0) == 1);
  }
}

void UIBikeInputController::Update() {
  if (!_onBike) return;
  _gamepadConnected = VelkoBike::Input::HasRealGamepad();
  // A track without ride systems has nobody else to read the map: the keyboard path does.
  if (_gamepadConnected && _rideSystems) {
    ShowWidgets(false);
    return;
  }
  // A connected gamepad skips the source check, so the last choice between screen and keys is
  // still there when it is unplugged.
  bool touching = !_gamepadConnected && Source.Update();
  ShowWidgets(touching);
  // Looks again until the record is bound, which may happen after the player got on.
  if (!_input) _input = taJect::Container::Find<BikeInput>();
  if (!_input) return;
  BikeInput& in = *_input;
  if (!touching) {
    VelkoBike::Input::ReadRidingActions(*_actions, in);
    return;
  }
  // A request still set at this point is dropped, so a press counts only if the ride system reads
  // it before this update.
  if (in.Action) {
    taConsole::ConsoleLog::Log("[UIInput] Input Action was True!", taConsole::ConsoleLog::LogType::Normal);
    in.Action = false;
  }
  in.Brake = _brake && _brake->Pressed ? 1.f : 0.f;
  in.Throttle = _throttle && _throttle->Pressed ? 1.f : 0.f;
  in.Clutch = _clutch && _clutch->Pressed;
  if (auto* action = _action.Get()) {
    // Without a known bike this is false and the get-off button stays hidden.
    bool still = _bike && _bike->CurrentAirSpeedKph() <= 1.f;
    if (action->GetSceneObject().ActiveSelf() != still) action->GetSceneObject().SetActive(still);
  }
  // The stick handler sets the aim when the stick moves; between moves a resting finger lets it
  // fade. Lifting the finger sets it to 0 at once.
  if (_aim && _aim->Down()) FadeAim(in.HorizontalAim, in.VerticalAim);
}

// ---- UIHumanoidInputController

void UIHumanoidInputController::Start() {
  _actions = std::make_shared<InputActions>();
  _actions->PlayerActions().Enable();
  if (auto* walk = _walk.Get()) {
    walk->JoystickMoved.Add([this] {
      if (_input && _walk) {
        _input->Horizontal = _walk->Horizontal();
        _input->Vertical = _walk->Vertical();
      }
    });
    walk->JoystickUp.Add([this] {
      if (_input) _input->Horizontal = _input->Vertical = 0;
    });
  }
  if (auto* aim = _aim.Get()) {
    aim->JoystickMoved.Add([this] {
      if (_input && _aim) {
        _input->HorizontalAim = _aim->Horizontal() * 10;
        _input->VerticalAim = _aim->Vertical() * 10;
      }
    });
    aim->JoystickUp.Add([this] {
      if (_input) _input->HorizontalAim = _input->VerticalAim = 0;
    });
  }
  if (auto* crouch = _crouch.Get()) {
    crouch->PointerDown.Add([this] {
      if (_input) _input->Crouch = true;
    });
    crouch->PointerUp.Add([this] {
      if (_input) _input->Crouch = false;
    });
  }
  if (auto* action = _action.Get()) {
    action->PointerDown.Add([this] {
      // Pressing clears a request still waiting from an earlier release, so one tap yields one
      // action.
      if (_input) _input->Action = false;
    });
    action->PointerUp.Add([this] {
      if (_input) _input->Action = true;  // the interaction fires on release
    });
    action->GetSceneObject().SetActive(false);
    // The handlers hold a reference of their own and test it, so they do nothing once the button
    // object is gone.
    engine::Ref<engine::SceneObject> button = &action->GetSceneObject();
    Signals::ListenWhile<Signals::AimingAtInteractableSignal>(*this, [button] {
      if (button) button->SetActive(true);
    });
    Signals::ListenWhile<Signals::StoppedAimingAtInteractableSignal>(*this, [button] {
      if (button) button->SetActive(false);
    });
  }
}

void UIHumanoidInputController::Update() {
  if (!_input) _input = taJect::Container::Find<HumanoidInput>();
  if (!_input) return;
  _gamepadConnected = VelkoBike::Input::HasRealGamepad();
  bool touching = !_gamepadConnected && Source.Update();
  if (auto* widgets = _widgets.Get(); widgets && widgets->ActiveSelf() != touching) widgets->SetActive(touching);
  // The widgets are already hidden by now; the record is left to the walking systems.
  if (_gamepadConnected) return;
  HumanoidInput& in = *_input;
  if (!touching) {
    // The keyboard walks; the camera keys also turn (the mouse alone is slow to aim with).
    auto* walker = engine::FindObjectOfType<Entities::PlayerEntity>();
    // While the player rides, or when there is no walker, the keys must not write walking input.
    if (!walker || walker->OnBike) return;
    VelkoBike::Input::ReadWalkingActions(*_actions, in);
    float turn = _actions->PlayerActions().CameraHorizontal()->ReadValue<float>();
    // Converts degrees into aim input by undoing the walker's look scaling, and guards the
    // division. With turn 1, 0.02 s, a width of 1920 and a look speed of 10, it adds 460.8, which
    // the walker turns back into 2.4 degrees.
    if (turn != 0 && walker->CameraHorizontalSpeed > 0)
      in.HorizontalAim += turn * kWalkTurnSpeed * engine::Time::DeltaTime() *
                          static_cast<float>(engine::Screen::Width()) / walker->CameraHorizontalSpeed;
    return;
  }
  in.Sprint = _sprint && _sprint->Pressed;
  if (_aim && _aim->Down()) FadeAim(in.HorizontalAim, in.VerticalAim);
}

}  // namespace Game::Presenters
