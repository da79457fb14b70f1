// A wheel that simulates nothing: tests of vehicle controllers set what it reports
// (grounded, spin, slips, skids, ground hit) and read what the controller asked of it
// (motor and brake torque, steer angle). It sits on a scene object like WheelCollider.
#pragma once
#include "engine/core/Component.h"
#include "engine/physics/IWheel.h"

namespace engine {

class ScriptedWheel : public Cloneable<ScriptedWheel>, public IWheel {
 public:
  // What the test scripts.
  void SetGrounded(bool grounded) { _grounded = grounded; }
  void SetRpm(float rpm);
  void SetRadius(float radius) { _radius = radius; }
  void SetForwardSlip(float slip) { _hit.ForwardSlip = slip; }
  void SetSidewaysSlip(float slip) { _hit.SidewaysSlip = slip; }
  void SetSkidding(bool longitudinal, bool lateral) { _skidLong = longitudinal; _skidLat = lateral; }
  // The whole ground hit (grounded must be set too for it to be reported).
  void SetGroundHit(const WheelHit& hit) { _hit = hit; }

  // IWheel.
  float MotorTorque() const override { return _motorTorque; }
  void SetMotorTorque(float torque) override { _motorTorque = torque; }
  float BrakeTorque() const override { return _brakeTorque; }
  void SetBrakeTorque(float torque) override { _brakeTorque = torque; }
  float SteerAngle() const override { return _steerAngle; }
  void SetSteerAngle(float degrees) override { _steerAngle = degrees; }
  float Rpm() const override;
  float AngularVelocity() const override { return _spin; }
  void SetAngularVelocity(float radiansPerSecond) override { _spin = radiansPerSecond; }
  float Radius() const override { return _radius; }
  bool IsGrounded() const override { return _grounded; }
  bool GetGroundHit(WheelHit& hit) const override;
  float ForwardSlip() const override { return _grounded ? _hit.ForwardSlip : 0.f; }
  float SidewaysSlip() const override { return _grounded ? _hit.SidewaysSlip : 0.f; }
  // The object's own pose, turned by the steer angle.
  void GetWorldPose(Vec3& position, Quat& rotation) const override;
  float LongitudinalGrip() const override { return _longGrip; }
  void SetLongitudinalGrip(float grip) override { _longGrip = grip; }
  float LateralGrip() const override { return _latGrip; }
  void SetLateralGrip(float grip) override { _latGrip = grip; }
  float LongitudinalStiffness() const override { return _longStiffness; }
  void SetLongitudinalStiffness(float s) override { _longStiffness = s; }
  float LateralStiffness() const override { return _latStiffness; }
  void SetLateralStiffness(float s) override { _latStiffness = s; }
  float FrictionCircleStrength() const override { return _circle; }
  void SetFrictionCircleStrength(float s) override { _circle = s; }
  float RollingResistanceTorque() const override { return _rolling; }
  void SetRollingResistanceTorque(float t) override { _rolling = t; }
  float AntiSquat() const override { return _antiSquat; }
  void SetAntiSquat(float a) override { _antiSquat = a; }
  bool IsSkiddingLongitudinally() const override { return _grounded && _skidLong; }
  bool IsSkiddingLaterally() const override { return _grounded && _skidLat; }

 private:
  float _motorTorque = 0, _brakeTorque = 0, _steerAngle = 0;
  float _spin = 0, _radius = 0.35f;
  bool _grounded = true, _skidLong = false, _skidLat = false;
  WheelHit _hit;
  float _longGrip = 1, _latGrip = 1, _longStiffness = 1, _latStiffness = 1, _circle = 1, _rolling = 0, _antiSquat = 0;
};

}  // namespace engine
