/*
 * Splits the aiming in two: Update stores a pitch in _targetEuler, and FixedUpdate writes the
 * latest stored value to the local rotation.
 */
#include "bike/vehicle/VelkoJoint.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"

namespace Plugins::VelkoBike {

// Has to run before the other callbacks, which use _transform without a null check.
void VelkoJoint::Awake() { _transform = &GetTransform(); }

void VelkoJoint::Start() {
  if (!Target) return;
  engine::Vec3 target = Target->GetTransform().Position(), joint = _transform->Position();
  engine::Log::Info(engine::Format("Target Y: {0} | Joint Y {1}", target.y, joint.y));
  engine::Log::Info(engine::Format("Distance: {0}", engine::Vec3::Distance(target, joint)));
}

void VelkoJoint::Update() {
  // Without a target the last pitch stays stored, and FixedUpdate goes on applying it; before any
  // target that is zero rotation.
  if (!Target) return;
  engine::Vec3 target = Target->GetTransform().Position(), joint = _transform->Position();
  float d = engine::Vec3::Distance(joint, target);
  float h = target.y - joint.y;
  _targetEuler = {std::atan2(h, d) * engine::Mathf::Rad2Deg + AngleOffset, 0, 0};
}

void VelkoJoint::FixedUpdate() { _transform->SetLocalEulerAngles(_targetEuler); }

}  // namespace Plugins::VelkoBike
