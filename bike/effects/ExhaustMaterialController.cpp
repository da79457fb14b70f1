/*
 * Zeroes the glow before registering, so the host gets a controller already cold.
 */
#include "bike/effects/ExhaustMaterialController.h"

namespace Plugins::VelkoBike::Helpers {

void ExhaustMaterialController::Start() {
  SetIncandescence(0);
  if (auto* bike = GetComponentInParent<IExhaustHost>(true)) bike->AddExhaustMaterialController(this);
}

}  // namespace Plugins::VelkoBike::Helpers
