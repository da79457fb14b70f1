// The physics world: Bullet underneath, our rules on top. It is made on first use and
// plugs itself into the frame (FramePhase::PhysicsSimulate and PhysicsCallbacks) and into
// World::Reset, which drops all of its state. One fixed step, in this order:
//
//   1. flush     bodies, colliders and wheels enabled or changed since the last step
//                become Bullet objects; ones disabled or destroyed leave (so nothing is
//                ever added or removed in the middle of a step)
//   2. sync in   a transform written since the last step moves its body or collider
//                there (velocities kept); kinematic bodies move with a velocity
//   3. wheels    suspension and tyre forces from each wheel's ground cast
//   4. forces    gravity, forces, drag and the angular velocity cap change velocities
//   5. solve     Bullet detects contacts, solves them and moves the bodies
//   6. sync out  new poses go back to the transforms; frozen axes are held
//
// Then the callbacks phase compares the touching pairs with the last step's and calls
// OnTriggerEnter/Stay/Exit and OnCollisionEnter/Stay/Exit on the enabled components of
// both objects (and of the body's object when a collider sits on a child), ordered by
// pair (creation order of the colliders); enters, then stays, then exits; triggers
// first. A pair only exits while both colliders exist; a destroyed collider's pairs
// end silently. Triggers need a body (dynamic or kinematic) on at least one side;
// solid contacts need a dynamic body on one side.
#pragma once
#include <memory>

namespace engine {

class Collider;
class RigidBody;
class WheelCollider;

namespace physics_detail {
class WorldImpl;
}

class PhysicsWorld {
 public:
  static PhysicsWorld& Get();
  ~PhysicsWorld();

  // One fixed step of dt seconds (steps 1-6 above).
  void Step(float dt);
  // Callbacks of the last step.
  void DispatchCallbacks();
  bool InStep() const;
  long long StepCount() const;
  int BodyCount() const;      // registered rigid bodies
  int ColliderCount() const;  // registered colliders

  // Registration, called by the components themselves.
  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  void Changed(RigidBody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Changed(Collider& collider);
  void Add(WheelCollider& wheel);
  void Remove(WheelCollider& wheel);

  physics_detail::WorldImpl& Impl() { return *_impl; }

 private:
  PhysicsWorld();
  std::unique_ptr<physics_detail::WorldImpl> _impl;
};

}  // namespace engine
