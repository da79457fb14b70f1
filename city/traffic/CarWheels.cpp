/*
 * Turns a wanted direction and pedal values into wheel torques, steer angles and anti-roll forces.
 * Steer stores the direction and a target angle; Drive works from the direction stored last, so
 * Steer belongs before it. Tick then turns the front wheels, applies the roll forces and moves the
 * visuals to the wheel poses. Unset wheels, visuals or body are skipped.
 */
#include "city/traffic/CarWheels.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace taTraffic {

using engine::Vec3;

float CarWheels::SpeedKpH() const { return _rigidbody ? _rigidbody->Velocity().Magnitude() * 3.6f : 0.f; }

void CarWheels::Steer(const Vec3& direction) {
  _desiredTurnDirection = direction;
  float angle = Vec3::SignedAngle(GetTransform().Forward(), direction, Vec3::Up());
  // Only the angle is clamped: a direction 50 degrees to the side steers 30, while Drive still
  // sees the full 50.
  _targetSteerAngle = std::clamp(angle, -kMaxSteerAngle, kMaxSteerAngle);
}

void CarWheels::Drive(float accel, float brake) {
  float c = Vec3::Dot(GetTransform().Forward(), _desiredTurnDirection);
  _steerToForwardCoefficient = c;
  // With a unit direction 60 degrees off, c is 0.5: at full pedals and default torques each front
  // wheel gets 200 motor torque and each wheel 400 brake torque. At top speed the motor torque is
  // 0.
  float motor = SpeedKpH() < _topSpeed ? c * _motorTorque * accel : 0.f;
  for (int i = 0; i < 4; ++i) {
    engine::WheelCollider* w = _wheels[i].Get();
    if (!w) continue;
    if (i < 2) w->SetMotorTorque(motor);
    w->SetBrakeTorque((1 - c) * _brakeTorque * brake);
  }
}

void CarWheels::Brake(float brakeFactor) {
  for (auto& ref : _wheels)
    if (engine::WheelCollider* w = ref.Get()) {
      w->SetMotorTorque(0);
      w->SetBrakeTorque(_brakeTorque * brakeFactor);
    }
}

void CarWheels::Tick() {
  // Both angles stay within -30..30, so the widest gap is 60 degrees and one step closes it.
  _steerAngle += std::clamp(engine::Mathf::DeltaAngle(_steerAngle, _targetSteerAngle), -kSteerStep, kSteerStep);
  for (int i = 0; i < 2; ++i)
    if (_wheels[i]) _wheels[i]->SetSteerAngle(_steerAngle);
  if (_wheels[0] && _wheels[1]) HandleAntiRollBar(*_wheels[0], *_wheels[1]);
  if (_wheels[2] && _wheels[3]) HandleAntiRollBar(*_wheels[2], *_wheels[3]);
  for (int i = 0; i < 4; ++i) {
    if (!_wheels[i] || !_wheelVisuals[i]) continue;
    Vec3 position;
    engine::Quat rotation;
    _wheels[i]->GetWorldPose(position, rotation);
    _wheelVisuals[i]->GetTransform().SetPositionAndRotation(position, rotation);
  }
}

void CarWheels::HandleAntiRollBar(engine::WheelCollider& right, engine::WheelCollider& left) {
  auto travel = [](engine::WheelCollider& w) {
    engine::WheelHit hit;
    // Travel is the share of the suspension that is extended; a wheel off the ground counts as
    // fully extended.
    if (!w.GetGroundHit(hit)) return 1.f;
    float local = w.GetTransform().InverseTransformPoint(hit.Point).y;
    return (-local - w.Radius()) / w.SuspensionDistance();
  };
  // With left at 0.75 and right at 0.25 the force is 2500: the left side is pushed down and the
  // right side up, which levels the car. A wheel in the air affects the difference but gets no
  // force.
  float force = (travel(left) - travel(right)) * _antiRollStrength;
  if (!_rigidbody) return;
  if (left.IsGrounded())
    _rigidbody->AddForceAtPosition(left.GetTransform().Up() * -force, left.GetTransform().Position());
  if (right.IsGrounded())
    _rigidbody->AddForceAtPosition(right.GetTransform().Up() * force, right.GetTransform().Position());
}

void CarWheels::GoToTopSpeed() {
  // Km/h become m/s before halving: a top speed of 25 gives about 3.5 m/s.
  if (_rigidbody) _rigidbody->SetVelocity(GetTransform().Forward() * (_topSpeed / 3.6f * 0.5f));
}

void CarWheels::Pause() {
  if (_rigidbody) _rigidbody->SetConstraints(engine::RigidBodyConstraints::FreezeAll);
}

void CarWheels::Resume() {
  if (_rigidbody) _rigidbody->SetConstraints(engine::RigidBodyConstraints::None);
}

void CarWheels::Start() {
  for (int i = 0; i < 4; ++i) {
    if (!_wheels[i] || !_wheelVisuals[i]) continue;
    engine::Transform& visual = _wheelVisuals[i]->GetTransform();
    Vec3 position;
    engine::Quat rotation;
    _wheels[i]->GetWorldPose(position, rotation);
    visual.SetParent(&_wheels[i]->GetTransform());
    visual.SetPosition(position);
    visual.SetLocalRotation(rotation);
    if (visual.ChildCount() > 0) visual.GetChild(0).SetLocalEulerAngles({0, -90, 0});
  }
}

}  // namespace taTraffic
