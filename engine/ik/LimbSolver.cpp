/*
 * Solves a two-bone limb in closed form: it works out where the middle joint must lie, turns the
 * upper bone to put it there, then turns the lower bone to aim the end at the target. Only
 * rotations are written, and no state is kept between calls.
 */
#include "engine/ik/LimbSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Quat.h"

namespace engine {

namespace {

// Any unit vector perpendicular to v (v unit).
Vec3 AnyPerpendicular(const Vec3& v) {
  // Up is no use for a nearly vertical v, as the cross product would shrink toward zero.
  Vec3 p = Vec3::Cross(v, std::fabs(v.y) < 0.9f ? Vec3::Up() : Vec3::Right());
  return p.Normalized();
}

void TurnBone(Transform& bone, const Vec3& fromDir, const Vec3& toDir) {
  if (fromDir.SqrMagnitude() < 1e-12f || toDir.SqrMagnitude() < 1e-12f) return;
  bone.SetRotation(Quat::FromToRotation(fromDir, toDir) * bone.Rotation());
}

}  // namespace

float LimbSolver::Solve(Transform& upper, Transform& lower, const Transform& end, const LimbGoal& goal) {
  const Vec3 a = upper.Position(), b = lower.Position(), c = end.Position();
  const float lenA = (b - a).Magnitude(), lenB = (c - b).Magnitude();
  const float w = std::clamp(goal.PositionWeight, 0.f, 1.f);
  if (w <= 0 || lenA < 1e-6f || lenB < 1e-6f) return 0;

  const Vec3 target = Vec3::LerpUnclamped(c, goal.Target, w);
  Vec3 toTarget = target - a;
  float d = toTarget.Magnitude();
  // With the target on the upper joint there is no direction to it, so the limb's current one is
  // kept.
  const Vec3 dir = d > 1e-6f ? toTarget / d : (c - a).Normalized();
  const float maxReach = (lenA + lenB) * 0.9999f;
  const float minReach = std::fabs(lenA - lenB) * 1.0001f + 1e-5f;
  // Stays just short of fully straight and fully folded: bones of 0.3 and 0.25 reach from about
  // 0.05 to 0.55.
  const float reached = std::clamp(d, minReach, maxReach);

  // Bend direction: the current plane, turned toward the goal by its weight.
  Vec3 bend = Vec3::ProjectOnPlane(b - a, dir);
  if (bend.SqrMagnitude() < 1e-10f) bend = AnyPerpendicular(dir);
  bend = bend.Normalized();
  if (goal.BendGoal && goal.BendGoalWeight > 0) {
    Vec3 toGoal = Vec3::ProjectOnPlane(*goal.BendGoal - a, dir);
    if (toGoal.SqrMagnitude() > 1e-10f) {
      Vec3 mixed = Vec3::Lerp(bend, toGoal.Normalized(), std::clamp(goal.BendGoalWeight, 0.f, 1.f));
      if (mixed.SqrMagnitude() > 1e-10f) bend = mixed.Normalized();
    }
  }

  // Law of cosines for the angle at the upper joint.
  float cosA = (lenA * lenA + reached * reached - lenB * lenB) / (2 * lenA * reached);
  cosA = std::clamp(cosA, -1.f, 1.f);
  const float sinA = std::sqrt(std::max(0.f, 1 - cosA * cosA));
  // For lengths 3 and 4 and a reach of 5, cosA is 18 / 30 = 0.6 and sinA 0.8, so the joint lies
  // 1.8 along dir and 2.4 along bend.
  const Vec3 newMid = a + dir * (lenA * cosA) + bend * (lenA * sinA);

  TurnBone(upper, b - a, newMid - a);
  // Read again, because turning the upper bone has moved this joint and the end.
  const Vec3 mid = lower.Position();
  TurnBone(lower, end.Position() - mid, a + dir * reached - mid);
  return std::max(0.f, d - reached);
}

}  // namespace engine
