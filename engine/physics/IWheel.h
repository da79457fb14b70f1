// The interface a vehicle controller drives a wheel through. WheelCollider simulates
// one; ScriptedWheel is a stand-in whose read-outs tests set directly. Units: torques
// in N·m, angles in degrees, spin in rad/s (rpm for Rpm), slips as WheelCollider.h says.
#pragma once
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

class Collider;

// The wheel's contact with the ground during the last physics step.
struct WheelHit {
  Vec3 Point;               // world contact point
  Vec3 Normal;              // ground normal
  Vec3 ForwardDir;          // rolling direction on the ground (steer applied)
  Vec3 SidewaysDir;         // right of ForwardDir on the ground
  float Force = 0;          // suspension force along the wheel's up axis, N
  float Load = 0;           // normal load the tyre works with, N
  float ForwardSlip = 0;    // slip ratio: (spin speed - ground speed) / ground speed
  float SidewaysSlip = 0;   // slip angle, radians; positive when sliding to the right
  engine::Collider* Collider = nullptr;  // the ground; nullptr if it was destroyed
};

class IWheel {
 public:
  virtual ~IWheel() = default;

  // Inputs, held until changed.
  virtual float MotorTorque() const = 0;
  virtual void SetMotorTorque(float torque) = 0;  // signed: positive drives forward
  virtual float BrakeTorque() const = 0;
  virtual void SetBrakeTorque(float torque) = 0;  // >= 0; slows the spin, never reverses it
  virtual float SteerAngle() const = 0;
  virtual void SetSteerAngle(float degrees) = 0;  // about the wheel's up axis, positive to the right

  // Spin.
  virtual float Rpm() const = 0;
  virtual float AngularVelocity() const = 0;  // rad/s, positive rolling forward
  virtual void SetAngularVelocity(float radiansPerSecond) = 0;
  virtual float Radius() const = 0;

  // Ground contact of the last step.
  virtual bool IsGrounded() const = 0;
  virtual bool GetGroundHit(WheelHit& hit) const = 0;  // false in the air
  virtual float ForwardSlip() const = 0;               // 0 in the air
  virtual float SidewaysSlip() const = 0;
  // Where the wheel's visual goes: centre and rotation (spin and steer included).
  virtual void GetWorldPose(Vec3& position, Quat& rotation) const = 0;

  // Tyre model (WheelCollider.h documents it).
  virtual float LongitudinalGrip() const = 0;
  virtual void SetLongitudinalGrip(float grip) = 0;
  virtual float LateralGrip() const = 0;
  virtual void SetLateralGrip(float grip) = 0;
  virtual float LongitudinalStiffness() const = 0;
  virtual void SetLongitudinalStiffness(float stiffness) = 0;
  virtual float LateralStiffness() const = 0;
  virtual void SetLateralStiffness(float stiffness) = 0;
  virtual float FrictionCircleStrength() const = 0;
  virtual void SetFrictionCircleStrength(float strength) = 0;
  virtual float RollingResistanceTorque() const = 0;
  virtual void SetRollingResistanceTorque(float torque) = 0;
  virtual float AntiSquat() const = 0;
  virtual void SetAntiSquat(float antiSquat) = 0;
  virtual bool IsSkiddingLongitudinally() const = 0;
  virtual bool IsSkiddingLaterally() const = 0;
  bool IsSkidding() const { return IsSkiddingLongitudinally() || IsSkiddingLaterally(); }
};

}  // namespace engine
