// Exact ray and sphere-sweep hits on boxes, spheres and capsules. Bullet's iterative
// convex casts drift with the shape's size (millimetres on a 200 m box, decimetres on a
// 2 km one), which a wheel's suspension feels; these replace its answer for primitives.
#pragma once
#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

struct ExactHit {
  btScalar fraction = 1;  // along the segment from..to
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};  // on the shape's surface
};

// True when the shape is one these functions solve exactly.
bool IsPrimitive(const btCollisionShape* shape);

// First hit of the segment from..to (world) on a primitive at pose; a segment that
// starts inside gives no hit. Returns false on a miss.
bool ExactRay(const btCollisionShape* shape, const btTransform& pose, const btVector3& from, const btVector3& to,
              ExactHit& hit);

// First touch of a sphere of radius r swept from..to; a sphere overlapping at the
// start touches at fraction 0. Returns false on a miss (or when it cannot decide,
// in which case the caller keeps Bullet's answer).
enum class SweepResult { Miss, Hit, Unknown };
SweepResult ExactSweep(const btCollisionShape* shape, const btTransform& pose, btScalar radius, const btVector3& from,
                       const btVector3& to, ExactHit& hit);

}  // namespace engine::physics_detail
