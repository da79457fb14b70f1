// Reading the rider's action map into the input records, as the riding and walking
// systems do on a tick when the map is read (a real gamepad is present).
//   riding   Horizontal, Vertical, Throttle, Brake, Clutch (held), GearUp, GearDown,
//            Action (pressed this frame), HorizontalAim <- "CameraHorizontal"
//   walking  Horizontal, Vertical <- "VerticalMove", HorizontalAim, VerticalAim,
//            Crouch, Action (pressed this frame), Sprint (held)
// A real gamepad is the current pad whose display name and product name both lack
// "uinput" (case-sensitive): phones expose their virtual pads under that name.
#pragma once
#include "bike/input/BikeInput.h"
#include "bike/input/HumanoidInput.h"
#include "bike/input/InputActions.h"

namespace engine {
class Gamepad;
}

namespace VelkoBike::Input {

bool IsRealGamepad(const engine::Gamepad* pad);
// The current gamepad is a real one.
bool HasRealGamepad();
// The level's riding and walking systems read "PlayerActions" into the input records
// themselves: exactly while a real gamepad is connected. Otherwise the controls write them.
inline bool SystemsReadPlayerActions() { return HasRealGamepad(); }

void ReadRidingActions(InputActions& actions, BikeInput& input);
void ReadWalkingActions(InputActions& actions, HumanoidInput& input);

}  // namespace VelkoBike::Input
