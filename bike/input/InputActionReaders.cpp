/*
 * Copies the action map's current state into the riding or walking record, and tells physical
 * gamepads from virtual ones. Each read assigns its fields afresh, so a press flag lasts until the
 * next read unless its consumer clears it sooner.
 */
#include "bike/input/InputActionReaders.h"

#include "engine/input/Devices.h"

namespace VelkoBike::Input {

// "uinput" in either name is enough to reject the pad; no pad at all also gives false.
bool IsRealGamepad(const engine::Gamepad* pad) {
  if (!pad) return false;
  // A missing name contains nothing, so it counts as a real pad.
  return pad->DisplayName().find("uinput") == std::string::npos && pad->Product().find("uinput") == std::string::npos;
}

bool HasRealGamepad() { return IsRealGamepad(engine::Gamepad::Current()); }

// Leaves SmoothHorizontal, RearBrake and VerticalAim as they were.
void ReadRidingActions(InputActions& actions, BikeInput& input) {
  auto map = actions.PlayerActions();
  input.Horizontal = map.Horizontal()->ReadValue<float>();
  input.Vertical = map.Vertical()->ReadValue<float>();
  input.Throttle = map.Throttle()->ReadValue<float>();
  input.Brake = map.Brake()->ReadValue<float>();
  input.Clutch = map.Clutch()->IsPressed();
  input.GearUp = map.GearUp()->WasPressedThisFrame();
  input.GearDown = map.GearDown()->WasPressedThisFrame();
  input.Action = map.Action()->WasPressedThisFrame();
  input.HorizontalAim = map.CameraHorizontal()->ReadValue<float>();
}

// Forward movement has its own action, VerticalMove, separate from the Vertical that riding reads.
void ReadWalkingActions(InputActions& actions, HumanoidInput& input) {
  auto map = actions.PlayerActions();
  input.Horizontal = map.Horizontal()->ReadValue<float>();
  input.Vertical = map.VerticalMove()->ReadValue<float>();
  input.HorizontalAim = map.HorizontalAim()->ReadValue<float>();
  input.VerticalAim = map.VerticalAim()->ReadValue<float>();
  input.Crouch = map.Crouch()->WasPressedThisFrame();
  input.Action = map.Action()->WasPressedThisFrame();
  input.Sprint = map.Sprint()->IsPressed();
}

}  // namespace VelkoBike::Input
