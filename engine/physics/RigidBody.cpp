/*
 * Keeps a body's settings and velocities, and turns pushes either into immediate velocity changes
 * or into sums in _pending that wait for the step. Changes to mass, centre, inertia or the
 * kinematic flag go through Touch, which reports to the world only while the body has a slot;
 * velocity changes go through WakeUp instead. Queries about the world centre and the inertia read
 * the Bullet body while it is present and not dirty, and otherwise work from the Transform and the
 * stored settings. Impulses and off-centre forces build on those queries, so they also work
 * without a slot.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

bool PhysicsWorldAlive();

using physics_detail::FromBt;
using physics_detail::ToBt;

// Queued forces are left out as well as the slot: the copy starts with an empty _pending.
RigidBody::RigidBody(const RigidBody& o)
    : Cloneable<RigidBody>(o),
      _mass(o._mass),
      _drag(o._drag),
      _angularDrag(o._angularDrag),
      _useGravity(o._useGravity),
      _isKinematic(o._isKinematic),
      _constraints(o._constraints),
      _maxAngularVelocity(o._maxAngularVelocity),
      _velocity(o._velocity),
      _angularVelocity(o._angularVelocity),
      _hasCenterOfMass(o._hasCenterOfMass),
      _centerOfMass(o._centerOfMass),
      _hasInertia(o._hasInertia),
      _inertia(o._inertia) {}

RigidBody::~RigidBody() {
  // A body without a slot has nothing to unregister, and the alive check keeps late destruction
  // from calling into a world that has already gone.
  if (_slot && PhysicsWorldAlive()) PhysicsWorld::Get().Remove(*this);
}

void RigidBody::OnEnable() { PhysicsWorld::Get().Add(*this); }
void RigidBody::OnDisable() { PhysicsWorld::Get().Remove(*this); }

void RigidBody::Touch() {
  if (_slot) PhysicsWorld::Get().Changed(*this);
}

void RigidBody::SetMass(float kg) {
  // The floor keeps the divisions by _mass finite, in impulses and in InverseEffectiveMass.
  _mass = std::max(kg, 1e-7f);
  Touch();
}

void RigidBody::SetIsKinematic(bool kinematic) {
  // Setting the same value again must not mark the body as changed, since that costs a rebuild.
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  Touch();
}

void RigidBody::SetVelocity(const Vec3& v) {
  _velocity = v;
  WakeUp();
}

void RigidBody::SetAngularVelocity(const Vec3& w) {
  _angularVelocity = w;
  WakeUp();
}

Vec3 RigidBody::WorldCenterOfMass() const {
  // A dirty slot means the Bullet body does not yet reflect the latest settings, so its centre
  // cannot be used.
  if (_slot && _slot->bt && !_slot->dirty) return FromBt(_slot->bt->getCenterOfMassPosition());
  const Transform& t = GetTransform();
  // Only rotation and position are applied, not scale, because the local centre is already in
  // world-sized units.
  return t.Position() + t.Rotation() * CenterOfMass();
}

Vec3 RigidBody::GetPointVelocity(const Vec3& p) const {
  // With w = (0, 2, 0) and a point 1 m along x from the centre, the rotational part is (0, 0, -2).
  return _velocity + Vec3::Cross(_angularVelocity, p - WorldCenterOfMass());
}

Vec3 RigidBody::GetRelativePointVelocity(const Vec3& local) const {
  return GetPointVelocity(GetTransform().TransformPoint(local));
}

Vec3 RigidBody::CenterOfMass() const {
  if (_hasCenterOfMass) return _centerOfMass;
  return _slot ? _slot->autoCenter : Vec3{};
}

void RigidBody::SetCenterOfMass(const Vec3& local) {
  _hasCenterOfMass = true;
  _centerOfMass = local;
  Touch();
}

void RigidBody::ResetCenterOfMass() {
  _hasCenterOfMass = false;
  Touch();
}

Vec3 RigidBody::InertiaTensor() const {
  if (_hasInertia) return _inertia;
  // A cube of side 1 has m (1 + 1) / 12 = m / 6 about each axis, so 6 kg gives 1 kg·m².
  return _slot ? _slot->autoInertia : Vec3::One() * (_mass / 6.f);
}

Quat RigidBody::InertiaTensorRotation() const { return _slot ? _slot->inertiaRotation : Quat{}; }

void RigidBody::SetInertiaTensor(const Vec3& m) {
  _hasInertia = true;
  // Each moment stays above zero because InverseInertiaTimes divides by it.
  _inertia = Vec3::Max(m, Vec3(1e-7f, 1e-7f, 1e-7f));
  Touch();
}

void RigidBody::ResetInertiaTensor() {
  _hasInertia = false;
  Touch();
}

Vec3 RigidBody::Position() const { return GetTransform().Position(); }
Quat RigidBody::Rotation() const { return GetTransform().Rotation(); }

void RigidBody::MovePosition(const Vec3& position) { GetTransform().SetPosition(position); }
void RigidBody::MoveRotation(const Quat& rotation) { GetTransform().SetRotation(rotation); }

Vec3 RigidBody::InverseInertiaTimes(const Vec3& torque) const {
  if (_slot && _slot->bt && !_slot->dirty) return FromBt(_slot->bt->getInvInertiaTensorWorld() * ToBt(torque));
  // Without a usable Bullet body the torque is turned into the principal axes, divided by each
  // moment there, and turned back to world space.
  Vec3 i = InertiaTensor();
  Quat r = GetTransform().Rotation() * InertiaTensorRotation();
  Vec3 local = r.Inverse() * torque;
  return r * Vec3(local.x / i.x, local.y / i.y, local.z / i.z);
}

float RigidBody::InverseEffectiveMass(const Vec3& p, const Vec3& d) const {
  // Zero stands for infinite mass: no push moves a kinematic body.
  if (_isKinematic) return 0;
  Vec3 n = d.Normalized();
  Vec3 r = p - WorldCenterOfMass();
  Vec3 rn = Vec3::Cross(r, n);
  // A push through the centre makes rn zero and leaves 1/m, so 2 kg gives 0.5; an off-centre push
  // adds the rotational part and makes the body easier to move.
  return 1.f / _mass + Vec3::Dot(n, Vec3::Cross(InverseInertiaTimes(rn), r));
}

void RigidBody::ApplyVelocityImpulse(const Vec3& dv, const Vec3& dw) {
  if (_isKinematic) return;
  _velocity += dv;
  _angularVelocity += dw;
  WakeUp();
}

void RigidBody::AddForce(const Vec3& f, ForceMode mode) {
  if (_isKinematic) return;
  switch (mode) {
    case ForceMode::Force: _pending.force += f; break;
    case ForceMode::Acceleration: _pending.acceleration += f; break;
    // The immediate modes return here because ApplyVelocityImpulse wakes the body itself. An
    // impulse of 10 N·s on 2 kg adds 5 m/s.
    case ForceMode::Impulse: ApplyVelocityImpulse(f / _mass, {}); return;
    case ForceMode::VelocityChange: ApplyVelocityImpulse(f, {}); return;
  }
  WakeUp();
}

void RigidBody::AddRelativeForce(const Vec3& f, ForceMode mode) { AddForce(GetTransform().TransformDirection(f), mode); }

void RigidBody::AddTorque(const Vec3& t, ForceMode mode) {
  if (_isKinematic) return;
  switch (mode) {
    case ForceMode::Force: _pending.torque += t; break;
    case ForceMode::Acceleration: _pending.angularAcceleration += t; break;
    case ForceMode::Impulse: ApplyVelocityImpulse({}, InverseInertiaTimes(t)); return;
    case ForceMode::VelocityChange: ApplyVelocityImpulse({}, t); return;
  }
  WakeUp();
}

void RigidBody::AddRelativeTorque(const Vec3& t, ForceMode mode) { AddTorque(GetTransform().TransformDirection(t), mode); }

void RigidBody::AddForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
  if (_isKinematic) return;
  Vec3 torque = Vec3::Cross(p - WorldCenterOfMass(), f);
  switch (mode) {
    case ForceMode::Force:
      _pending.force += f;
      _pending.torque += torque;
      break;
    case ForceMode::Acceleration:
      _pending.acceleration += f;
      // Here f is an acceleration, so the real force is f * _mass; its torque, and the angular
      // acceleration, scale by the same factor.
      _pending.angularAcceleration += InverseInertiaTimes(torque) * _mass;
      break;
    case ForceMode::Impulse: ApplyVelocityImpulse(f / _mass, InverseInertiaTimes(torque)); return;
    case ForceMode::VelocityChange: ApplyVelocityImpulse(f, InverseInertiaTimes(torque) * _mass); return;
  }
  WakeUp();
}

bool RigidBody::IsSleeping() const {
  return _slot && _slot->bt && !_isKinematic && !_slot->bt->isActive();
}

void RigidBody::Sleep() {
  if (!_slot || !_slot->bt || _isKinematic) return;
  // Both the stored velocities and Bullet's are cleared, so the two copies agree while the body
  // sleeps.
  _velocity = _angularVelocity = Vec3{};
  _slot->bt->setLinearVelocity(btVector3(0, 0, 0));
  _slot->bt->setAngularVelocity(btVector3(0, 0, 0));
  _slot->bt->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
  if (_slot && _slot->bt && !_isKinematic && !_slot->bt->isActive()) _slot->bt->activate(true);
}

}  // namespace engine
