// A rigid body moves its scene object under forces, gravity and contacts. The object's
// Transform stays the one source of truth: writing its position or rotation (also from
// FixedUpdate or a physics callback) moves the body there before the next step and keeps
// its velocities; each step writes the new pose back.
//
// Units: kg, m, s, N; velocities in world space (m/s, rad/s). Each step, in order:
// forces and gravity change the velocities, then drag scales them,
//     v *= max(0, 1 - Drag * dt),   w *= max(0, 1 - AngularDrag * dt),
// then |w| is capped at MaxAngularVelocity, then contacts are solved and the pose moves.
// So drag 10 at a 0.02 s step keeps 0.8 of the speed, and drag 50 stops it at once.
//
// Mass is shared between the colliders by volume; the centre of mass and the inertia
// follow from them unless set. A body without colliders has its centre at its origin
// and the inertia of a 1 m cube of its mass.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

namespace physics_detail {
struct BodySlot;
class WorldImpl;
}

enum class ForceMode {
  Force,           // N, applied over the next step
  Acceleration,    // m/s², over the next step, whatever the mass
  Impulse,         // N·s, changes the velocity at once
  VelocityChange,  // m/s, changes the velocity at once, whatever the mass
};

// Axes the physics may not move, in world space. FreezeAll holds the body completely.
enum class RigidBodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
  return static_cast<RigidBodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasAny(RigidBodyConstraints set, RigidBodyConstraints flags) {
  return (static_cast<int>(set) & static_cast<int>(flags)) != 0;
}

class RigidBody : public Cloneable<RigidBody> {
 public:
  RigidBody() = default;
  RigidBody(const RigidBody& o);  // copies the settings and velocities, never the registration
  ~RigidBody() override;

  float Mass() const { return _mass; }
  void SetMass(float kg);  // values below 1e-7 are raised to it
  float Drag() const { return _drag; }
  void SetDrag(float drag) { _drag = drag < 0 ? 0 : drag; }
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag) { _angularDrag = drag < 0 ? 0 : drag; }
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool on) { _useGravity = on; }
  // A kinematic body is moved only by writing its transform; it pushes dynamic bodies.
  bool IsKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool kinematic);
  RigidBodyConstraints Constraints() const { return _constraints; }
  void SetConstraints(RigidBodyConstraints c) { _constraints = c; }
  float MaxAngularVelocity() const { return _maxAngularVelocity; }  // rad/s, default 7
  void SetMaxAngularVelocity(float w) { _maxAngularVelocity = w < 0 ? 0 : w; }

  Vec3 Velocity() const { return _velocity; }
  void SetVelocity(const Vec3& v);
  Vec3 AngularVelocity() const { return _angularVelocity; }
  void SetAngularVelocity(const Vec3& w);
  // Velocity of a world point fixed to the body.
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;
  Vec3 GetRelativePointVelocity(const Vec3& localPoint) const;

  // Centre of mass in the object's local frame (scaled units of the world).
  Vec3 CenterOfMass() const;
  void SetCenterOfMass(const Vec3& local);
  void ResetCenterOfMass();
  Vec3 WorldCenterOfMass() const;
  // Principal moments of inertia (kg·m²) and the rotation of their axes, local frame.
  Vec3 InertiaTensor() const;
  Quat InertiaTensorRotation() const;
  void SetInertiaTensor(const Vec3& principalMoments);
  void ResetInertiaTensor();

  Vec3 Position() const;  // the object's world position
  Quat Rotation() const;
  // Kinematic: moves there during the next step (pushing what is in the way).
  // Dynamic: the same as writing the transform.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);

  // A body at rest for a while sleeps until something touches, pushes or moves it.
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

  // Engine bookkeeping: the world integrates these each step.
  physics_detail::BodySlot* Slot() const { return _slot; }
  void SetSlot(physics_detail::BodySlot* slot) { _slot = slot; }
  struct Accumulated {
    Vec3 force, torque;   // N, N·m (world), for the next step
    Vec3 acceleration;    // m/s² from ForceMode::Acceleration
    Vec3 angularAcceleration;
  };
  Accumulated& Pending() { return _pending; }
  void SetVelocitiesFromSimulation(const Vec3& v, const Vec3& w) { _velocity = v; _angularVelocity = w; }
  // Inverse of the effective mass for a push along a world direction at a world point
  // (1/m + the rotational part); 1/m before the body is simulated.
  float InverseEffectiveMass(const Vec3& worldPoint, const Vec3& direction) const;

 private:
  void Touch();  // structure changed: rebuilt before the next step
  void ApplyVelocityImpulse(const Vec3& dv, const Vec3& dw);
  Vec3 InverseInertiaTimes(const Vec3& torque) const;

  float _mass = 1.f;
  float _drag = 0.f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  RigidBodyConstraints _constraints = RigidBodyConstraints::None;
  float _maxAngularVelocity = 7.f;
  Vec3 _velocity{}, _angularVelocity{};
  bool _hasCenterOfMass = false;
  Vec3 _centerOfMass{};
  bool _hasInertia = false;
  Vec3 _inertia{1, 1, 1};
  Accumulated _pending{};
  physics_detail::BodySlot* _slot = nullptr;

  friend class physics_detail::WorldImpl;
};

}  // namespace engine
