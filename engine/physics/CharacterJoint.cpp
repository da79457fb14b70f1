/*
 * Holds a point on this body to a point on the connected one with impulses applied every fixed
 * step. Start fixes the connected point unless it was configured earlier, and FixedUpdate corrects
 * velocities, then damps the relative spin.
 */
#include "engine/physics/CharacterJoint.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"

namespace engine {

void CharacterJoint::AutoConfigureConnectedAnchor() {
  RigidBody* other = ConnectedBody.Get();
  if (!other) return;
  // Taken from local to world to the other body's local space, so the gap is zero at this moment.
  _connectedAnchor = other->GetTransform().InverseTransformPoint(GetTransform().TransformPoint(Anchor));
  _configured = true;
}

float CharacterJoint::Gap() const {
  RigidBody* other = ConnectedBody.Get();
  if (!other) return 0;
  return Vec3::Distance(GetTransform().TransformPoint(Anchor), other->GetTransform().TransformPoint(_connectedAnchor));
}

void CharacterJoint::Start() {
  if (!_configured) AutoConfigureConnectedAnchor();
}

void CharacterJoint::FixedUpdate() {
  RigidBody* a = GetComponent<RigidBody>();
  RigidBody* b = ConnectedBody.Get();
  if (!a || !b || !_configured) return;
  if (a->IsKinematic() && b->IsKinematic()) return;
  float dt = Time::FixedDeltaTime();
  if (dt <= 0) return;
  const Vec3 axes[] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
  Vec3 pa = GetTransform().TransformPoint(Anchor);
  Vec3 pb = b->GetTransform().TransformPoint(_connectedAnchor);
  Vec3 error = pa - pb;
  // Turns the gap into a closing speed: 0.2 with dt 0.02 gives 10, so a gap of 0.1 asks for speed
  // 1.
  float correction = std::clamp(ErrorCorrection, 0.f, 1.f) / dt;
  // Correcting one axis can disturb the others, so velocities are read again on each pass.
  for (int it = 0; it < std::max(1, Iterations); ++it) {
    for (const Vec3& n : axes) {
      float k = a->InverseEffectiveMass(pa, n) + b->InverseEffectiveMass(pb, n);
      if (k <= 1e-9f) continue;
      float relative = Vec3::Dot(a->GetPointVelocity(pa) - b->GetPointVelocity(pb), n);
      // With error 0.1, correction 10, no relative speed and k 2, lambda is -0.5.
      float lambda = (-correction * Vec3::Dot(error, n) - relative) / k;
      a->AddForceAtPosition(n * lambda, pa, ForceMode::Impulse);
      b->AddForceAtPosition(n * -lambda, pb, ForceMode::Impulse);
    }
  }
  float damping = std::clamp(SwingDamping, 0.f, 1.f);
  if (damping > 0 && !a->IsKinematic() && !b->IsKinematic()) {
    Vec3 rel = a->AngularVelocity() - b->AngularVelocity();
    float ma = a->Mass(), mb = b->Mass();
    // The lighter body takes the larger share: masses 1 and 3 with damping 0.5 give 0.375 and
    // 0.125 of the difference.
    a->SetAngularVelocity(a->AngularVelocity() - rel * (damping * mb / (ma + mb)));
    b->SetAngularVelocity(b->AngularVelocity() + rel * (damping * ma / (ma + mb)));
  }
}

}  // namespace engine
