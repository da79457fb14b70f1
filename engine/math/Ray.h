// A half-line: an origin and a unit direction, in world space.
#pragma once
#include "engine/math/Vec.h"

namespace engine {

struct Ray {
  Vec3 Origin;
  Vec3 Direction{0, 0, 1};
  Ray() = default;
  Ray(const Vec3& origin, const Vec3& direction) : Origin(origin), Direction(direction.Normalized()) {}
  Vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

}  // namespace engine
