// One wheel of a bike: the wheel collider it wraps plus the bike's own tyre tuning
// (lateral stiffness by speed, longitudinal grip by speed, burnout grip, engine-braking
// rolling resistance). A plain record held by the bike controller; the only place the
// bike framework talks to a wheel collider. Without a wheel collider every read is 0
// or false and every write is dropped.
//
// Units: rpm in revolutions per minute, speeds in km/h, torques in N·m, radius in m.
#pragma once
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace engine {
class Component;
class IWheel;
}

namespace Plugins::VelkoBike {

class VelkoWheel {
 public:
  // The wrapped wheel: a wheel collider, or the scripted double in tests.
  class WheelRef {
   public:
    WheelRef() = default;
    // Any component that is a wheel (engine::WheelCollider, engine::ScriptedWheel).
    template <class W>
    WheelRef(W* wheel) : _component(wheel), _wheel(wheel) {}
    engine::IWheel* Get() const { return _component ? _wheel : nullptr; }
    engine::IWheel* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

   private:
    engine::Ref<engine::Component> _component;
    engine::IWheel* _wheel = nullptr;
  };
  WheelRef WheelController;
  float MinimumLateralStiffness = 0.8f;   // lateral friction stiffness at standstill
  float MaximumLateralStiffness = 0.8f;   // at the bike's SpeedForMaximumLateralStiffness
  float AirSpeedForMinimumSlip = 100;     // body speed of the full longitudinal grip
  float MaximumLongitudinalGrip = 2;      // longitudinal grip at that speed
  bool ABS = false;                       // front-lock release active (steer wheel)
  int ABSFrames = 0;                      // steps counted while the release is active
  float SmoothRpm = 0;                    // the wheel's rpm as last sampled
  bool OnBurnout = false;                 // burnout grip in force

  // Pass-through to the wheel collider.
  float MotorTorque() const;
  void SetMotorTorque(float torque);
  float SteerAngle() const;
  void SetSteerAngle(float degrees);
  bool IsGrounded() const;
  void SetBrakeTorque(float torque);
  float Rpm() const;
  float Radius() const;
  void SetAngularVelocity(float radiansPerSecond);
  float LateralSlip() const;  // sideways slip of the ground hit, 0 in the air
  void SetLateralGrip(float grip);
  engine::Vec3 Position() const;  // world centre of the wheel

  // Ground speed of the wheel from SmoothRpm and its diameter, always >= 0.
  float CurrentSpeedKph() const;
  // The collider reports a longitudinal or a lateral skid.
  bool IsSlipping() const;
  // Captures the collider's rolling resistance and grips as the wheel's own values.
  void Initialize();
  void CalculateSmoothRpm() { SmoothRpm = Rpm(); }
  void CalculateLateralStiffness(float speedFactor, float throttle, float brake, float airSpeed);
  void ToggleBurnout(bool enabled);
  // On the ground: the given torque; in the air: 0.
  void UpdateRollingResistanceTorque(float torque);
  // On the ground: engine braking by gear index (1..5 -> 25, 20, 15, 10, 5; else the
  // captured value); in the air: 0.
  void UpdateRollingResistanceTorque(int gear);
  void ResetRollingResistanceTorque();

  float InitialRollingResistanceTorque() const { return _initialRollingResistanceTorque; }
  float InitialLongitudinalGrip() const { return _initialLongitudinalGrip; }
  float InitialLateralGrip() const { return _initialLateralGrip; }

 private:
  void SetRollingResistance(float torque);
  float _initialRollingResistanceTorque = 0;
  float _initialLongitudinalGrip = 1;
  float _initialLateralGrip = 1;
};

}  // namespace Plugins::VelkoBike
