/*
 * Each LateUpdate flattens the target's forward into a unit heading, derives the wanted position
 * from it and eases there. Snap clears _placed so the same path jumps instead.
 */
#include "content/ChaseCamera.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace content {

engine::Vec3 ChaseCamera::DesiredPosition() const {
  engine::SceneObject* t = Target.Get();
  if (!t) return GetTransform().Position();
  engine::Vec3 p = t->GetTransform().Position();
  // With the target at the origin heading along +z, the defaults give (0, 2.2, -5.5).
  return p - _heading * Distance + engine::Vec3{0, Height, 0};
}

void ChaseCamera::Snap() {
  _placed = false;
  LateUpdate();
}

void ChaseCamera::LateUpdate() {
  engine::SceneObject* t = Target.Get();
  if (!t) return;
  engine::Vec3 f = t->GetTransform().Forward();
  f.y = 0;
  float len = std::sqrt(f.x * f.x + f.z * f.z);
  if (len > 0.05f) _heading = f / len;  // pointing straight up or down: keep the last heading
  engine::Vec3 want = DesiredPosition();
  engine::Transform& me = GetTransform();
  float dt = engine::Time::DeltaTime();
  if (!_placed || FollowTime <= 0 || dt <= 0) {
    me.SetPosition(want);
    // Clears the speed SmoothDamp carries between frames, so the next eased frame does not start
    // with motion from before the jump.
    _velocity = {};
    _placed = true;
  } else {
    me.SetPosition(engine::Mathf::SmoothDamp(me.Position(), want, _velocity, FollowTime));
  }
  me.LookAt(t->GetTransform().Position() + engine::Vec3{0, LookHeight, 0});
}

}  // namespace content
