/*
 * Both casts move the segment into the shape's own frame, solve there, and turn the normal back to
 * world space; the fraction needs no conversion, as the pose keeps lengths. They share one signed
 * distance function: the ray uses it to reject starts inside, the sweep to choose how far to
 * advance. Boxes and spheres have a closed form for rays, while a capsule ray runs as a sweep of
 * radius 0. Check IsPrimitive first, because for other shapes the distance is a constant 0, which
 * the sweep reads as a touch.
 */
#include "engine/physics/detail/ExactShapes.h"

#include <cmath>

namespace engine::physics_detail {

namespace {

// Signed distance from a local point to the shape, and the outward direction there.
btScalar Distance(const btCollisionShape* shape, const btVector3& p, btVector3& normal) {
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      btVector3 q(std::fabs(p.x()) - h.x(), std::fabs(p.y()) - h.y(), std::fabs(p.z()) - h.z());
      btVector3 outside(std::max(q.x(), btScalar(0)), std::max(q.y(), btScalar(0)), std::max(q.z(), btScalar(0)));
      btScalar out = outside.length();
      if (out > 0) {
        normal = btVector3(std::copysign(outside.x(), p.x()), std::copysign(outside.y(), p.y()),
                           std::copysign(outside.z(), p.z())) /
                 out;
        return out;
      }
      // Inside, every q is zero or negative and the largest belongs to the nearest face. With half
      // extents 1 and p = (0.9, 0, -0.2), q is (-0.1, -1, -0.8): normal +x, distance -0.1.
      int axis = q.maxAxis();
      normal = btVector3(0, 0, 0);
      normal[axis] = p[axis] < 0 ? -1 : 1;
      return q[axis];
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
      btScalar len = p.length();
      // The centre has no outward direction, so a fixed unit vector avoids dividing by zero.
      normal = len > 1e-9 ? p / len : btVector3(0, 1, 0);
      return len - r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* c = static_cast<const btCapsuleShape*>(shape);
      int up = c->getUpAxis();
      btVector3 onAxis(0, 0, 0);
      onAxis[up] = std::max(-c->getHalfHeight(), std::min(c->getHalfHeight(), p[up]));
      btVector3 d = p - onAxis;
      btScalar len = d.length();
      if (len > 1e-9) {
        normal = d / len;
      } else {
        normal = btVector3(0, 0, 0);
        // On the axis any perpendicular direction is equally near; the next coordinate axis is
        // one.
        normal[(up + 1) % 3] = 1;
      }
      return len - c->getRadius();
    }
    default:
      normal = btVector3(0, 1, 0);
      return 0;
  }
}

}  // namespace

bool IsPrimitive(const btCollisionShape* s) {
  int t = s->getShapeType();
  return t == BOX_SHAPE_PROXYTYPE || t == SPHERE_SHAPE_PROXYTYPE || t == CAPSULE_SHAPE_PROXYTYPE;
}

bool ExactRay(const btCollisionShape* shape, const btTransform& pose, const btVector3& from, const btVector3& to,
              ExactHit& hit) {
  btTransform inv = pose.inverse();
  btVector3 o = inv * from, d = inv.getBasis() * (to - from);
  btVector3 n;
  if (Distance(shape, o, n) <= 0) return false;  // starts inside
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    btScalar tmin = 0, tmax = 1;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
      // Parallel to this pair of faces: the ray stays between them or never gets there, and
      // dividing by d[i] would blow up.
      if (std::fabs(d[i]) < btScalar(1e-12)) {
        if (std::fabs(o[i]) > h[i]) return false;
        continue;
      }
      btScalar t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
      if (t1 > t2) std::swap(t1, t2);
      // The last face entered is the one hit. From x = 3 to x = -1 with half extent 1, the slab
      // spans 0.5 to 1, so tmin is 0.5 and the normal +x.
      if (t1 > tmin) {
        tmin = t1;
        axis = i;
      }
      tmax = std::min(tmax, t2);
      if (tmin > tmax) return false;
    }
    if (axis < 0) return false;
    btVector3 ln(0, 0, 0);
    ln[axis] = d[axis] > 0 ? -1 : 1;
    hit.fraction = tmin;
    hit.normal = pose.getBasis() * ln;
    hit.point = from.lerp(to, tmin);
    return true;
  }
  if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
    btScalar a = d.dot(d), b = 2 * o.dot(d), c = o.dot(o) - r * r;
    btScalar disc = b * b - 4 * a * c;
    if (a <= 0 || disc < 0) return false;
    // The start is outside, so the smaller root is the entry; a negative one means the sphere lies
    // behind.
    btScalar t = (-b - std::sqrt(disc)) / (2 * a);
    if (t < 0 || t > 1) return false;
    hit.fraction = t;
    hit.normal = pose.getBasis() * ((o + d * t) / r);
    hit.point = from.lerp(to, t);
    return true;
  }
  return ExactSweep(shape, pose, 0, from, to, hit) == SweepResult::Hit;
}

SweepResult ExactSweep(const btCollisionShape* shape, const btTransform& pose, btScalar radius, const btVector3& from,
                       const btVector3& to, ExactHit& hit) {
  btTransform inv = pose.inverse();
  btVector3 o = inv * from, d = inv.getBasis() * (to - from);
  btScalar len = d.length();
  // Also keeps the division by len below valid.
  if (len <= 0) return SweepResult::Miss;
  // Conservative advancement: the distance never shrinks faster than the centre moves.
  const btScalar tolerance = btScalar(1e-5);
  btScalar t = 0;
  btVector3 n;
  for (int i = 0; i < 96; ++i) {
    btScalar gap = Distance(shape, o + d * t, n) - radius;
    if (gap <= tolerance) {
      hit.fraction = t;
      hit.normal = pose.getBasis() * n;
      hit.point = pose * (o + d * t - n * radius);
      return SweepResult::Hit;
    }
    // Turns metres into a fraction: a 2 m gap on a 10 m segment advances t by 0.2.
    t += gap / len;
    if (t > 1) return SweepResult::Miss;
  }
  return SweepResult::Unknown;  // grazing for too long: undecided
}

}  // namespace engine::physics_detail
