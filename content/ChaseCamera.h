// A plain chase camera for free rides: it sits behind and above its target along the
// target's heading (flattened onto the ground, so a wheelie or a lean does not swing
// it), follows with a short lag, and looks at a point just above the target.
// Placed in LateUpdate, after the bike has moved for the frame.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace content {

class ChaseCamera : public engine::Cloneable<ChaseCamera> {
 public:
  engine::Ref<engine::SceneObject> Target;
  float Distance = 5.5f;     // metres behind the target
  float Height = 2.2f;       // metres above it
  float LookHeight = 0.9f;   // the point looked at, above the target
  float FollowTime = 0.12f;  // seconds of lag (0: rigid)

  // Where the camera wants to be for the target's current pose.
  engine::Vec3 DesiredPosition() const;
  // Jumps to the desired pose at once (at start and after a teleport).
  void Snap();
  void LateUpdate() override;

 private:
  engine::Vec3 _velocity;
  engine::Vec3 _heading{0, 0, 1};
  bool _placed = false;
};

}  // namespace content
