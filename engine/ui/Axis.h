// Per-axis access to 2D vectors for layout code: axis 0 is x, axis 1 is y.
#pragma once
#include "engine/math/Vec.h"

namespace engine::ui_axis {
inline float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float At(const Vec3& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace engine::ui_axis
