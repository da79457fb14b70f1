#include "bike/vehicle/BikeEscModule.h"

#include "bike/vehicle/VelkoBike.h"
#include "engine/physics/IWheel.h"

namespace VelkoBike {

void BikeEscModule::Start() {
  auto* bike = GetComponent<VelkoBike>();
  if (!bike) return;
  _escEnabled = false;
  _wheelController = bike->Parts().DriveWheel.WheelController;
  if (auto* w = _wheelController.Get()) _disabledEscForce = w->AntiSquat();
  // The gauges' ESC presenter picks the module up when the HUD exists.
}

void BikeEscModule::EnableEsc() {
  _escEnabled = true;
  if (auto* w = _wheelController.Get()) w->SetAntiSquat(_enabledEscForce);
}

void BikeEscModule::DisableEsc() {
  _escEnabled = false;
  if (auto* w = _wheelController.Get()) w->SetAntiSquat(_disabledEscForce);
}

}  // namespace VelkoBike
