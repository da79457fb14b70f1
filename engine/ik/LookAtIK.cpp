/*
 * Turns the spine part of the way toward the target, then measures the head anew, so that the head
 * only makes up what the spine left over.
 */
#include "engine/ik/LookAtIK.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"

namespace engine {

namespace {

// The turn that points `bone`'s forward at `point`, limited to clampDegrees.
Quat TurnToward(const Transform& bone, const Vec3& point, float clampDegrees) {
  Vec3 forward = bone.Forward();
  Vec3 desired = point - bone.Position();
  if (desired.SqrMagnitude() < 1e-10f) return Quat::Identity();
  desired = desired.Normalized();
  Quat turn = Quat::FromToRotation(forward, desired);
  float angle = Vec3::Angle(forward, desired);
  // Takes just the allowed share of the turn: 70 of a wanted 100 degrees is a Slerp by 0.7.
  if (angle > clampDegrees && angle > 1e-4f) turn = Quat::Slerp(Quat::Identity(), turn, clampDegrees / angle);
  return turn;
}

}  // namespace

void LookAtIK::Solve() {
  float w = Mathf::Clamp01(Weight);
  if (w <= 0 || !Head || !Target) return;
  Vec3 point = Target->GetTransform().Position();
  if (Spine && SpineWeight > 0) {
    Transform& spine = Spine->GetTransform();
    // Measured at the head but applied to the spine: with Weight 1 and SpineWeight 0.3, a 50
    // degree turn bends the spine by 15.
    Quat turn = TurnToward(Head->GetTransform(), point, ClampDegrees);
    spine.SetRotation(Quat::Slerp(Quat::Identity(), turn, w * Mathf::Clamp01(SpineWeight)) * spine.Rotation());
  }
  Transform& head = Head->GetTransform();
  head.SetRotation(Quat::Slerp(Quat::Identity(), TurnToward(head, point, ClampDegrees), w) * head.Rotation());
}

}  // namespace engine
