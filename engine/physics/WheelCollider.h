// A wheel with its own suspension and tyre, on a child object of a RigidBody. It is not
// a Collider: it touches the ground by a cast, never by contacts, so setting a vehicle's
// colliders to triggers leaves its wheels working.
//
// Geometry. The wheel object's position (+ Center) is the top of the suspension; the
// wheel hangs along the object's down axis. Each step a ray (or, with UseSphereCast, a
// sphere of the wheel's radius) is cast down SuspensionDistance + Radius against the
// layer mask and the layer collision matrix, skipping the own body and triggers.
// Compression x runs from 0 (fully extended) to SuspensionDistance (fully compressed);
// the wheel's centre sits SuspensionDistance - x below the top.
//
// Suspension. The wheel carries a sprung mass m, its share of the body's mass from the
// static balance of all the body's wheels about the centre of mass (SprungMass()). The
// force along the wheel's up axis is
//     F = m g cos(tilt) + Spring (x - TargetPosition * SuspensionDistance) + Damper dx/dt
// never pulling. The body gets its part along the ground normal, F (up . n) (the load),
// at the contact; the part along the ground only turns the body (a pure torque), so a
// tilted strut never pushes the body along: along the ground only the tyre acts.
// So at rest every wheel sits at TargetPosition of its travel, whatever
// the spring, and extra load (braking, landing, a wheelie) compresses it by load / Spring.
// To stay stable at 0.02 s, spring and damper are capped at what the step can resolve
// against the mass the contact really moves (all wheels of the body pushing at once):
// a spring up to m_c / dt², a damper up to m_c / dt. Ordinary settings are far below.
//
// Tyre. TyreModel.h gives the slip and friction curves: forces grow with slip up to
// grip x load at the peak, then fall to 75 % of it. The spin w integrates motor torque,
// brake + rolling-resistance torque and the tyre's reaction in 8 sub-steps per physics
// step, each solved implicitly against the contact (stable with 500 rad/s and 36 m/s).
// Brake and rolling resistance act like friction on the spin: they bring it to 0 and
// hold it there, never reversing it (a locked wheel reads exactly 0 rpm).
// The longitudinal force acts at the contact, raised along the wheel's up axis by
// AntiSquat x the height of the centre of mass above it: 0 gives the full pitch (squat,
// dive, wheelies), 1 none. A skid is a normalised slip past the friction peak.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/IWheel.h"
#include "engine/physics/Physics.h"

namespace engine {

class RigidBody;

struct JointSpring {
  float Spring = 35000;        // N/m
  float Damper = 4500;         // N·s/m
  float TargetPosition = 0.5f; // rest point, 0 fully extended .. 1 fully compressed
};

// Everything a wheel is tuned with, in one plain record.
struct WheelSettings {
  float Radius = 0.35f;               // m
  float Mass = 20;                    // kg, for the spin inertia 0.5 m r²
  float SuspensionDistance = 0.3f;    // m of travel
  JointSpring Spring;
  Vec3 Center;                        // local offset of the suspension top
  float LongitudinalGrip = 1, LateralGrip = 1;
  float LongitudinalStiffness = 1, LateralStiffness = 1;
  float FrictionCircleStrength = 1;
  float RollingResistanceTorque = 0;  // N·m, acts like a light brake
  float AntiSquat = 0;
  int LayerMask = Physics::DefaultRaycastLayers;
  bool UseSphereCast = false;
};

class WheelCollider : public Cloneable<WheelCollider>, public IWheel {
 public:
  WheelCollider() = default;
  WheelCollider(const WheelCollider& o);  // settings only; spin and contact start fresh
  ~WheelCollider() override;

  const WheelSettings& Settings() const { return _settings; }
  void SetSettings(const WheelSettings& settings);

  // IWheel.
  float MotorTorque() const override { return _motorTorque; }
  void SetMotorTorque(float torque) override;
  float BrakeTorque() const override { return _brakeTorque; }
  void SetBrakeTorque(float torque) override;
  float SteerAngle() const override { return _steerAngle; }
  void SetSteerAngle(float degrees) override;
  float Rpm() const override;
  float AngularVelocity() const override { return _spin; }
  void SetAngularVelocity(float radiansPerSecond) override;
  float Radius() const override { return _settings.Radius; }
  bool IsGrounded() const override { return _grounded; }
  bool GetGroundHit(WheelHit& hit) const override;
  float ForwardSlip() const override { return _grounded ? _hit.ForwardSlip : 0.f; }
  float SidewaysSlip() const override { return _grounded ? _hit.SidewaysSlip : 0.f; }
  void GetWorldPose(Vec3& position, Quat& rotation) const override;
  float LongitudinalGrip() const override { return _settings.LongitudinalGrip; }
  void SetLongitudinalGrip(float grip) override;
  float LateralGrip() const override { return _settings.LateralGrip; }
  void SetLateralGrip(float grip) override;
  float LongitudinalStiffness() const override { return _settings.LongitudinalStiffness; }
  void SetLongitudinalStiffness(float stiffness) override;
  float LateralStiffness() const override { return _settings.LateralStiffness; }
  void SetLateralStiffness(float stiffness) override;
  float FrictionCircleStrength() const override { return _settings.FrictionCircleStrength; }
  void SetFrictionCircleStrength(float strength) override;
  float RollingResistanceTorque() const override { return _settings.RollingResistanceTorque; }
  void SetRollingResistanceTorque(float torque) override;
  float AntiSquat() const override { return _settings.AntiSquat; }
  void SetAntiSquat(float antiSquat) override;
  bool IsSkiddingLongitudinally() const override { return _grounded && _skidLong; }
  bool IsSkiddingLaterally() const override { return _grounded && _skidLat; }

  // Settings one at a time.
  void SetRadius(float radius);
  float Mass() const { return _settings.Mass; }
  void SetMass(float kg);
  float SuspensionDistance() const { return _settings.SuspensionDistance; }
  void SetSuspensionDistance(float metres);
  const JointSpring& SuspensionSpring() const { return _settings.Spring; }
  void SetSuspensionSpring(const JointSpring& spring);
  Vec3 Center() const { return _settings.Center; }
  void SetCenter(const Vec3& center) { _settings.Center = center; }
  int GroundLayerMask() const { return _settings.LayerMask; }
  void SetGroundLayerMask(int mask) { _settings.LayerMask = mask; }
  bool UseSphereCast() const { return _settings.UseSphereCast; }
  void SetUseSphereCast(bool on) { _settings.UseSphereCast = on; }

  // Read-outs.
  float Compression() const { return _compression; }  // m, 0 fully extended
  float SprungMass() const { return _sprungMass; }    // kg
  RigidBody* AttachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  // Engine, each physics step: Probe casts for the ground; Apply pushes the body.
  // The world passes the sprung mass and, per contact direction (up, along, side), the
  // mass the contact moves when every wheel of the body pushes at once.
  struct ContactRows {
    Vec3 point;
    Vec3 dir[3];
  };
  bool Probe(RigidBody& body, ContactRows& rows);
  void Apply(RigidBody& body, float dt, float sprungMass, const float coupledMass[3]);

 private:
  void Airborne(float dt);
  void SolveSpinAndTyre(float dt, float load, float vLong, float vSide, float mLong, float mSide, float& fLong,
                        float& fSide);
  Vec3 MountPoint() const;

  WheelSettings _settings;
  float _motorTorque = 0, _brakeTorque = 0, _steerAngle = 0;
  float _spin = 0;         // rad/s
  float _spinAngle = 0;    // degrees, for the visual
  bool _grounded = false;
  bool _skidLong = false, _skidLat = false;
  float _compression = 0;
  float _sprungMass = 0;
  WheelHit _hit;
  Ref<Collider> _ground;
  bool _registered = false;
  // The last probe.
  Vec3 _up, _along, _side;

};

}  // namespace engine
