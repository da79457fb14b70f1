// What a collision callback receives. OnCollisionEnter/Stay/Exit get one Collision per
// pair of touching colliders, seen from the receiving side: "this" is the receiver's
// collider, "other" the one it touches. The pointers are valid during the callback only.
#pragma once
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

struct ContactPoint {
  Vec3 Point;                // world position of the contact
  Vec3 Normal;               // unit, pointing from the other collider towards this one
  float Separation = 0;      // negative while penetrating, m
  Collider* ThisCollider = nullptr;
  Collider* OtherCollider = nullptr;
};

struct Collision {
  Collider* ThisCollider = nullptr;
  Collider* OtherCollider = nullptr;
  RigidBody* OtherBody = nullptr;       // nullptr when the other collider is static
  SceneObject* OtherObject = nullptr;   // the other collider's object
  // Velocity of this side minus the other side at the first contact, before the step
  // resolved the contact (m/s). Its length is the closing speed of an impact.
  Vec3 RelativeVelocity;
  // Total impulse the step applied to this side at the contacts (N·s). Zero on exit.
  Vec3 Impulse;
  std::vector<ContactPoint> Contacts;  // empty on exit

  int ContactCount() const { return static_cast<int>(Contacts.size()); }
};

}  // namespace engine
