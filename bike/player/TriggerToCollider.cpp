/*
 * Turns a contact of the trigger volume into at most one crash request on the bike: the checks run
 * in order and the first that matches ends the handling.
 */
#include "bike/player/TriggerToCollider.h"

#include <cmath>

#include "bike/vehicle/VelkoBike.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace Game::Entities {

void TriggerToCollider::OnTriggerEnter(engine::Collider& other) {
  auto* bike = Bike.Get();
  if (!bike || other.IsTrigger()) return;  // a volume is nothing to crash into
  const engine::SceneObject& otherObject = other.GetSceneObject();
  if (otherObject.CompareTag(dontCollideWithTag) || otherObject.CompareTag("SmallObject")) return;

  float roll = bike->GetTransform().LocalEulerAngles().z;
  // Folds the angle to its distance from upright: 300 becomes 60 and passes, 290 becomes 70 and
  // crashes.
  if (roll > 180) roll = 360 - roll;
  if (std::fabs(roll) > kMaxRollDegrees) {
    bike->Crash(true, true);
    return;
  }

  auto* own = GetComponent<engine::Collider>();
  if (!own) return;
  engine::Vec3 direction;
  float distance = 0;
  // Stays 0 when no overlap is found, so neither rule below applies. With a unit direction 60
  // degrees off the bike's forward, d is 0.5.
  float d = 0;
  if (engine::Physics::ComputePenetration(*own, other, direction, distance))
    d = std::fabs(engine::Vec3::Dot(bike->GetTransform().Forward(), direction));
  if (d >= kCarHeadOn && otherObject.Layer() == engine::LayerMask::NameToLayer("Car")) {
    bike->Crash(true, true);
  } else if (d >= kWheelieHeadOn && bike->IsWheeling()) {
    bike->Crash(false, true);
  }
}

}  // namespace Game::Entities
