#include "bike/vehicle/BounceBike.h"

#include "bike/vehicle/VelkoBike.h"

namespace VelkoBike {

void BounceBike::Awake() { _bike = GetComponentInParent<VelkoBike>(true); }

void BounceBike::OnTriggerEnter(engine::Collider& other) {
  if (_bike) _bike->Bounce(Force);
}

}  // namespace VelkoBike
