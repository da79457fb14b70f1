// The ray from a camera through a point of the screen (the half-line itself is
// engine/math/Ray.h, shared with the renderer).
#pragma once
#include "engine/math/Quat.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec.h"

namespace engine {

// What a camera needs for a screen ray. Screen points are in pixels from the
// bottom-left corner of the view, y up.
struct ScreenRayCamera {
  Vec3 Position;
  Quat Rotation;                   // looks along its forward axis (z)
  float VerticalFieldOfView = 60;  // degrees, perspective
  bool Orthographic = false;
  float OrthographicSize = 5;      // half the view height in world units
  float NearClip = 0.3f;
  Vec2 ViewSize{1920, 1080};       // pixels
};

// The ray from the camera through a screen point; it starts on the near plane.
Ray ScreenPointToRay(const ScreenRayCamera& camera, const Vec2& screenPoint);

}  // namespace engine
