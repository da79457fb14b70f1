// Two-bone analytic limb solver: upper bone, lower bone and end bone (shoulder, elbow,
// hand or hip, knee, foot). It turns the upper and lower bones so the end bone reaches
// the target (or lies as close as the bones allow, fully stretched toward it), bending
// the middle joint in the plane of the bend goal. Bone lengths never change.
#pragma once
#include "engine/math/Vec.h"

namespace engine {

class Transform;

struct LimbGoal {
  Vec3 Target;              // where the end bone should be, world
  float PositionWeight = 1; // 0 leaves the limb as it is, 1 reaches the target
  const Vec3* BendGoal = nullptr;  // world point the middle joint bends toward (none: keep the current plane)
  float BendGoalWeight = 0;        // 0 keeps the current bend plane, 1 bends fully toward the goal
};

namespace LimbSolver {
// Solves the limb in place. Returns the distance left between the end bone and the
// weighted target (0 when it reached it, > 0 when the target was out of reach).
float Solve(Transform& upper, Transform& lower, const Transform& end, const LimbGoal& goal);
}  // namespace LimbSolver

}  // namespace engine
