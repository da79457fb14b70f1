#include "bike/effects/ExhaustMaterialController.h"

#include "bike/vehicle/VelkoBike.h"

namespace Plugins::VelkoBike::Helpers {

void ExhaustMaterialController::Start() {
  SetIncandescence(0);
  if (auto* bike = GetComponentInParent<::VelkoBike::VelkoBike>(true)) bike->AddExhaustMaterialController(this);
}

}  // namespace Plugins::VelkoBike::Helpers
