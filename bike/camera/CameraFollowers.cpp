/*
 * Drives small visual effects from the engine's frame callbacks. Steering, shake and focus work in
 * Update, while the head follower copies its target's position in LateUpdate, after the frame's
 * Updates have moved that target. The components share no state, and those that need a wheel,
 * target or volume do nothing in a frame without one.
 */
#include "bike/camera/CameraFollowers.h"

#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/IWheel.h"
#include "engine/physics/Physics.h"
#include "engine/render/PostProcessVolume.h"
#include "framework/injection/Container.h"

namespace Game::Entities {

float FollowFrontWheelSteer::SteerFor(float steerAngle, float kph) const {
  float s = _invert ? -steerAngle : steerAngle;
  if (!_enableCounterSteer || !_bike || _bike->SpeedForMinSteer <= 0) return s;
  // With SpeedForMinSteer at 50, 25 kph gives half the angle, 50 gives none, and 60 or more gives
  // -0.2 times it, a slight turn the other way. The guard above also keeps this division away from
  // zero.
  return s * engine::Mathf::Clamp(1.f - kph / _bike->SpeedForMinSteer, -0.2f, 1.f);
}

void FollowFrontWheelSteer::OnEnable() {
  if (!_bike) _bike = GetComponentInParent<VelkoBike::VelkoBike>(true);
}

void FollowFrontWheelSteer::Update() {
  if (!_wheel) return;
  float kph = _bike ? _bike->CurrentAirSpeedKph() : 0.f;
  engine::Transform& t = GetTransform();
  engine::Vec3 e = t.LocalEulerAngles();
  // Only the vertical axis goes through SteerFor; the horizontal one follows the wheel at full
  // angle whatever the speed.
  if (_axis == SteerAxis::Vertical)
    t.SetLocalEulerAngles({e.x, e.y, SteerFor(_wheel->SteerAngle(), kph)});
  else
    t.SetLocalEulerAngles({e.x, _invert ? -_wheel->SteerAngle() : _wheel->SteerAngle(), e.z});
}

void FollowHeadPosition::Awake() { taJect::Container::Bind<FollowHeadPosition>().To(this); }

void FollowHeadPosition::LateUpdate() {
  if (auto* target = _target.Get()) GetTransform().SetPosition(target->GetTransform().Position());
}

void CameraShake::OnEnable() {
  // Only the first enable stores the origin. A later one would pick up a jittered position, and
  // the centre of the shake would wander.
  if (_stored) return;
  _stored = true;
  _origin = GetTransform().Position();
}

void CameraShake::Update() { GetTransform().SetPosition(_origin + engine::Random::InsideUnitSphere() * shakeAmount); }

void DepthOfFieldDistanceFollowPoint::Update() {
  engine::PostProcessVolume* volume = _volume.Get();
  if (!volume) return;
  engine::Transform& t = GetTransform();
  engine::RaycastHit hit;
  // When nothing is hit within range, the last focus distance stays.
  if (engine::Physics::Raycast(t.Position(), t.Forward(), hit, 5.f))
    volume->DepthOfField.FocusDistance = engine::Vec3::Distance(t.Position(), hit.Point);
}

}  // namespace Game::Entities
