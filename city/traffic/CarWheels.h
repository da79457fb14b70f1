// A traffic car's drive on four wheel colliders: 0 and 1 steer and drive (front right,
// front left), 2 and 3 are the rear (right, left); the pairs (0, 1) and (2, 3) share an
// anti-roll bar. Steer keeps a target angle within -30..30 degrees that Tick (each
// physics step) applies to the front wheels. Drive scales the motor torque by how far
// the car already faces the wanted direction and brakes harder the more it does not.
#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace taTraffic {

class CarWheels : public engine::Component {
 public:
  static constexpr float kMaxSteerAngle = 30;   // degrees
  static constexpr float kSteerStep = 60;       // degrees per physics step at most

  engine::Ref<engine::RigidBody> _rigidbody;
  float _motorTorque = 400;
  float _brakeTorque = 800;
  float _antiRollStrength = 5000;
  std::array<engine::Ref<engine::WheelCollider>, 4> _wheels;
  std::array<engine::Ref<engine::SceneObject>, 4> _wheelVisuals;
  // Carried with the car's tuning; no rule reads them.
  float _lateralStiffness = 0, _steeringSpeed = 0, _brakeAmount = 0, _accelAmount = 0;

  void Steer(const engine::Vec3& direction);
  void Drive(float accel, float brake);
  void Brake(float brakeFactor);
  void Tick();  // each physics step
  void HandleAntiRollBar(engine::WheelCollider& right, engine::WheelCollider& left);
  void SetTopSpeed(float kmh) { _topSpeed = kmh; }
  // The body moves along its forward axis at half the top speed.
  void GoToTopSpeed();
  void Pause();
  void Resume();

  float SpeedKpH() const;
  float TopSpeed() const { return _topSpeed; }
  float SteerToForwardCoefficient() const { return _steerToForwardCoefficient; }
  float TargetSteerAngle() const { return _targetSteerAngle; }
  float SteerAngle() const { return _steerAngle; }

  void Start() override;

 private:
  float _topSpeed = 25;  // km/h
  float _steerToForwardCoefficient = 1;
  engine::Vec3 _desiredTurnDirection;
  float _targetSteerAngle = 0;
  float _steerAngle = 0;
};

// Kept on car templates; CarWheels does the anti-roll work.
class AntiRollBar : public engine::Component {};

}  // namespace taTraffic
