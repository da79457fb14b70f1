#include "bike/vehicle/BounceBike.h"

#include "bike/vehicle/VelkoBike.h"
#include "engine/physics/Collider.h"

namespace VelkoBike {

void BounceBike::Awake() { _bike = GetComponentInParent<VelkoBike>(true); }

void BounceBike::OnTriggerEnter(engine::Collider& other) {
  if (other.IsTrigger()) return;  // a volume is nothing to bounce off
  if (_bike) _bike->Bounce(Force);
}

}  // namespace VelkoBike
