/*
 * Checks how rigid bodies behave by building small scenes, stepping the physics world at a fixed
 * 0.02 s and comparing the result with values worked out by hand. A typical test places a box,
 * sets velocity, drag, constraints or forces on its body, calls Steps, then reads the body and its
 * transform. Data flows both ways: the simulation moves transforms, and transforms written by a
 * test or a component move bodies. Bodies share one PhysicsWorld, so loops that reuse a spot
 * destroy their box before the next case.
 */
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

class RigidBodyTest : public PhysicsTest {};

// Writes the local roll every FixedUpdate, as a vehicle controller does.
struct RollWriter : Component {
  float roll = 0;
  void FixedUpdate() override {
    // Pitch and yaw are read back and written unchanged, so the simulation keeps control of them
    // and only the roll is forced.
    Vec3 e = GetTransform().LocalEulerAngles();
    GetTransform().SetLocalEulerAngles({e.x, e.y, roll});
  }
};

}  // namespace

TEST_F(RigidBodyTest, DroppedBoxComesToRestOnTheGround) {
  Ground();
  auto& box = Box({0, 3, 0});
  auto* rb = box.GetComponent<RigidBody>();
  Steps(200);
  // The box is 1 m high, so its centre rests half a metre above the ground's top at y = 0.
  EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_LT(rb->Velocity().Magnitude(), 0.05f);
  EXPECT_LT(Quat::Angle(box.GetTransform().Rotation(), Quat::Identity()), 1.f);
  // Coming to rest and falling asleep are checked apart: the box may be still for some time before
  // it sleeps.
  Steps(150);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(RigidBodyTest, FallsAsGravitySays) {
  auto& box = Box({0, 100, 0});
  Steps(50);  // one second
  // Velocity first, then position, each step: v = g t, y = y0 + g dt² n(n+1)/2.
  EXPECT_NEAR(box.GetComponent<RigidBody>()->Velocity().y, -9.81f, 1e-3f);
  // Fifty steps give a drop of 9.81 x 0.0004 x 1275 = 5.003 m, not the 4.905 m of the continuous
  // formula, so a change in integration order fails here.
  EXPECT_NEAR(box.GetTransform().Position().y, 100 - 9.81f * Dt * Dt * 50 * 51 / 2, 1e-3f);
}

TEST_F(RigidBodyTest, DragScalesVelocityEachStep) {
  // The factor is 1 - drag x Dt, held at zero: drag 2.5 gives 1 - 0.05 = 0.95, while 80 would give
  // -0.6 and must stop the body rather than reverse it.
  struct Case {
    float drag, factor;
  } cases[] = {{0, 1}, {2.5f, 0.95f}, {10, 0.8f}, {15, 0.7f}, {50, 0}, {80, 0}};
  for (auto c : cases) {
    SCOPED_TRACE(c.drag);
    auto& box = Box({0, 10, 0});
    auto* rb = box.GetComponent<RigidBody>();
    rb->SetUseGravity(false);
    rb->SetDrag(c.drag);
    rb->SetVelocity({5, 0, 0});
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, 5 * c.factor, 1e-4f);
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, 5 * c.factor * c.factor, 1e-4f);
    // The next case puts its box at the same spot; a leftover one would overlap it and the contact
    // would spoil the velocities.
    Destroy(box);
  }
}

TEST_F(RigidBodyTest, AngularDragFromAngleFactorLeavesThatFactor) {
  // 50 x (1 - AF) at a 0.02 s step keeps AF of the spin.
  for (float af : {1.f, 0.8f, 0.5f, 0.1f}) {
    SCOPED_TRACE(af);
    auto& box = Box({0, 10, 0});
    auto* rb = box.GetComponent<RigidBody>();
    rb->SetUseGravity(false);
    // For a factor of 0.8 this sets a drag of 10, and 1 - 10 x 0.02 leaves 0.8 of the spin, 1.6 of
    // the initial 2 rad/s.
    rb->SetAngularDrag(50 * (1 - af));
    rb->SetAngularVelocity({2, 0, 0});
    Steps(1);
    EXPECT_NEAR(rb->AngularVelocity().x, 2 * af, 1e-4f);
    Destroy(box);
  }
}

TEST_F(RigidBodyTest, AngularVelocityIsCappedAtItsMaximum) {
  auto& box = Box({0, 10, 0});
  auto* rb = box.GetComponent<RigidBody>();
  rb->SetUseGravity(false);
  rb->SetAngularDrag(0);
  rb->SetAngularVelocity({0, 30, 0});
  Steps(1);
  // No maximum has been set yet, so 7 rad/s is the default cap. The same spin of 30 passes
  // untouched once the cap is raised to 50.
  EXPECT_NEAR(rb->AngularVelocity().Magnitude(), 7, 1e-3f);
  rb->SetMaxAngularVelocity(50);
  rb->SetAngularVelocity({0, 30, 0});
  Steps(1);
  EXPECT_NEAR(rb->AngularVelocity().y, 30, 1e-3f);
}

TEST_F(RigidBodyTest, FrozenBodyStaysPutUnderForceAndFreedItMoves) {
  auto& box = Box({1, 5, 2});
  auto* rb = box.GetComponent<RigidBody>();
  rb->SetConstraints(RigidBodyConstraints::FreezeAll);
  for (int i = 0; i < 30; ++i) {
    rb->AddForce({100, 50, -30});
    rb->AddTorque({0, 20, 5});
    Steps(1);
  }
  // Compared exactly, because a fully frozen body must not drift even by a rounding error.
  EXPECT_EQ(box.GetTransform().Position(), Vec3(1, 5, 2));
  EXPECT_EQ(box.GetTransform().Rotation(), Quat::Identity());
  EXPECT_EQ(rb->Velocity(), Vec3::Zero());
  rb->SetConstraints(RigidBodyConstraints::None);
  // Gravity was on all along, so the freed body falls. The upward pushes given while it was frozen
  // must not be saved up and released now.
  Steps(5);
  EXPECT_LT(box.GetTransform().Position().y, 5.f);
}

TEST_F(RigidBodyTest, FrozenAxesHoldWhileOthersMove) {
  auto& box = Box({0, 5, 0});
  auto* rb = box.GetComponent<RigidBody>();
  rb->SetConstraints(RigidBodyConstraints::FreezePositionY | RigidBodyConstraints::FreezeRotation);
  rb->SetVelocity({1, 3, 0});
  Steps(10);
  // 1 m/s over ten steps of 0.02 s is 0.2 m. On the frozen y axis neither the 3 m/s set above nor
  // gravity may show.
  EXPECT_NEAR(box.GetTransform().Position().x, 0.2f, 1e-4f);
  EXPECT_EQ(box.GetTransform().Position().y, 5.f);
}

TEST_F(RigidBodyTest, ForceModes) {
  struct Case {
    ForceMode mode;
    float immediate;  // velocity right after the call
    float afterStep;  // after one step
  } cases[] = {
      {ForceMode::Force, 0, 10 * Dt / 2},          // 10 N on 2 kg for one step
      {ForceMode::Acceleration, 0, 10 * Dt},       // 10 m/s² whatever the mass
      {ForceMode::Impulse, 5, 5},                  // 10 N·s on 2 kg
      {ForceMode::VelocityChange, 10, 10},
  };
  for (auto c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto& box = Box({0, 10, 0}, {1, 1, 1}, 2);
    auto* rb = box.GetComponent<RigidBody>();
    rb->SetUseGravity(false);
    Steps(1);
    rb->AddForce({10, 0, 0}, c.mode);
    // Impulse and VelocityChange alter the velocity inside the call, while Force and Acceleration
    // wait for the next step. The check after that step also shows that an impulse is not applied
    // twice.
    EXPECT_NEAR(rb->Velocity().x, c.immediate, 1e-5f);
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, c.afterStep, 1e-5f);
    Destroy(box);
  }
}

TEST_F(RigidBodyTest, ForceAtPositionTurnsAndTorqueInBodyFrame) {
  auto& box = Box({0, 10, 0}, {2, 2, 2}, 6);  // inertia m(2²+2²)/12 = 4 on each axis
  auto* rb = box.GetComponent<RigidBody>();
  rb->SetUseGravity(false);
  rb->SetAngularDrag(0);
  Steps(1);
  EXPECT_NEAR(rb->InertiaTensor().x, 4, 1e-3f);
  // 10 N along x at 1 m above the centre: torque (0, 0, -10).
  rb->AddForceAtPosition({10, 0, 0}, {0, 11, 0});
  Steps(1);
  EXPECT_NEAR(rb->Velocity().x, 10.f / 6 * Dt, 1e-5f);
  EXPECT_NEAR(rb->AngularVelocity().z, -10.f / 4 * Dt, 1e-4f);
  // A relative torque about the body's own x after it is yawed 90 degrees acts about world -z... 
  box.GetTransform().SetRotation(Quat::Euler(0, 90, 0));
  // With no angular drag the spin from the first half would last, so it is cleared before the
  // relative torque is measured.
  rb->SetAngularVelocity({});
  Steps(1);
  // VelocityChange ignores inertia: 4 adds 4 rad/s, where an impulse would be divided by the
  // inertia of 4 and add 1. It takes effect at once, so no step is needed before reading.
  rb->AddRelativeTorque({4, 0, 0}, ForceMode::VelocityChange);
  Vec3 w = rb->AngularVelocity();
  EXPECT_NEAR(w.x, 0, 1e-4f);
  EXPECT_NEAR(w.z, -4, 1e-4f);
}

TEST_F(RigidBodyTest, WrittenTransformMovesTheBodyAndKeepsItsVelocity) {
  auto& box = Box({0, 10, 0});
  auto* rb = box.GetComponent<RigidBody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({2, 0, 0});
  Steps(5);
  box.GetTransform().SetPosition({50, 20, 0});
  Steps(1);
  // The step starts from the written position and then adds one step of motion, 2 x 0.02 = 0.04 m.
  // The jump itself must not be turned into velocity.
  EXPECT_NEAR(box.GetTransform().Position().x, 50 + 2 * Dt, 1e-4f);
  EXPECT_NEAR(box.GetTransform().Position().y, 20, 1e-4f);
  EXPECT_NEAR(rb->Velocity().x, 2, 1e-5f);
}

TEST_F(RigidBodyTest, RollWrittenInFixedUpdateHoldsAndVelocitySurvives) {
  Ground();
  // Rolled by 10 degrees, the box reaches about 0.53 m below its centre, so at a height of 0.6 m
  // it starts clear of the ground.
  auto& box = Box({0, 0.6f, 0}, {0.4f, 1, 2}, 100);
  auto* rb = box.GetComponent<RigidBody>();
  auto& writer = box.AddComponent<RollWriter>();
  rb->SetAngularDrag(0);
  writer.roll = 10;
  rb->SetVelocity({0, 0, 5});
  Steps(1);
  EXPECT_NEAR(box.GetTransform().LocalEulerAngles().z, 10, 0.5f);
  rb->SetUseGravity(false);
  // Moving upwards without gravity takes the box away from the ground, so friction cannot slow it
  // and any loss of forward speed would come from the roll writes.
  rb->SetVelocity({0, 3, 5});
  Steps(3);
  EXPECT_NEAR(rb->Velocity().z, 5, 1e-3f);
  EXPECT_NEAR(box.GetTransform().LocalEulerAngles().z, 10, 0.5f);
}

TEST_F(RigidBodyTest, KinematicBodyPushesDynamicOnesAndIgnoresForces) {
  Ground();
  auto& pusher = Box({-3, 0.5f, 0}, {1, 1, 1}, 10, "Pusher");
  auto* kin = pusher.GetComponent<RigidBody>();
  kin->SetIsKinematic(true);
  auto& box = Box({0, 0.5f, 0});
  kin->AddForce({1000, 0, 0});
  Steps(1);
  EXPECT_EQ(pusher.GetTransform().Position(), Vec3(-3, 0.5f, 0));
  for (int i = 0; i < 100; ++i) {
    // Writing the transform is what drives a kinematic body. At 0.05 m a step it ends at x = 1.95,
    // having swept through the place where the box stood.
    pusher.GetTransform().SetPosition({-3 + 0.05f * i, 0.5f, 0});
    Steps(1);
  }
  EXPECT_GT(box.GetTransform().Position().x, 1.5f);
}

TEST_F(RigidBodyTest, CompoundBodyShareMassByVolumeForItsCentre) {
  auto& o = SceneObject::Create("Dumbbell");
  o.GetTransform().SetPosition({0, 10, 0});
  auto& rb = o.AddComponent<RigidBody>();
  rb.SetMass(4);
  auto& left = SceneObject::Create("Left", &o.GetTransform());
  left.GetTransform().SetLocalPosition({-1, 0, 0});
  left.AddComponent<BoxCollider>();  // 1 m³
  auto& right = SceneObject::Create("Right", &o.GetTransform());
  right.GetTransform().SetLocalPosition({2, 0, 0});
  right.AddComponent<BoxCollider>().SetSize({1, 1, 3});  // 3 m³
  Steps(1);
  // The volumes 1 and 3 weigh the offsets -1 and 2, giving a centre at x = 1.25.
  EXPECT_NEAR(rb.CenterOfMass().x, (-1 * 1 + 2 * 3) / 4.f, 1e-4f);
  EXPECT_EQ(left.GetComponent<BoxCollider>()->AttachedRigidbody(), &rb);
  rb.SetCenterOfMass({0, -1, 0});
  Steps(1);
  // A centre set by hand replaces the computed one. The body is falling, so the expected height is
  // taken from its present position, not from the starting 10.
  EXPECT_NEAR(rb.WorldCenterOfMass().y, o.GetTransform().Position().y - 1, 1e-4f);
}

TEST_F(RigidBodyTest, ColliderMovedToAnotherBodyGoesWithIt) {
  auto& a = Box({0, 10, 0}, {1, 1, 1}, 1, "A");
  auto& b = Box({10, 10, 0}, {1, 1, 1}, 1, "B");
  // Without gravity both boxes stay at y = 10, which the ray heights below rely on.
  for (auto* o : {&a, &b}) o->GetComponent<RigidBody>()->SetUseGravity(false);
  auto& part = SceneObject::Create("Part", &a.GetTransform());
  part.GetTransform().SetLocalPosition({0, 2, 0});
  auto& c = part.AddComponent<SphereCollider>();
  Steps(1);
  EXPECT_EQ(c.AttachedRigidbody(), a.GetComponent<RigidBody>());
  part.GetTransform().SetParent(&b.GetTransform(), false);
  part.GetTransform().SetLocalPosition({0, 2, 0});
  Steps(1);
  EXPECT_EQ(c.AttachedRigidbody(), b.GetComponent<RigidBody>());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({10, 20, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.Collider, &c);
  // The sphere now sits at y = 12 above B with a radius of 0.5. Had it stayed with A, the second
  // ray would meet it before reaching the top of A's box.
  EXPECT_NEAR(hit.Point.y, 12.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.Object(), &a);
}

TEST_F(RigidBodyTest, SleepingBodyWakesWhenPushed) {
  Ground();
  auto& box = Box({0, 0.5f, 0});
  auto* rb = box.GetComponent<RigidBody>();
  Steps(200);
  ASSERT_TRUE(rb->IsSleeping());
  rb->AddForce({0, 0, 500});
  Steps(5);
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_GT(box.GetTransform().Position().z, 0.01f);
}

TEST_F(RigidBodyTest, DisabledBodyLeavesItsCollidersStatic) {
  auto& box = Box({0, 5, 0});
  auto* rb = box.GetComponent<RigidBody>();
  Steps(2);
  float y = box.GetTransform().Position().y;
  rb->SetEnabled(false);
  Steps(10);
  // The box was already falling when its body was disabled, so exact equality shows that no
  // leftover velocity carries it on.
  EXPECT_EQ(box.GetTransform().Position().y, y);
  EXPECT_EQ(box.GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);
  EXPECT_EQ(PhysicsWorld::Get().BodyCount(), 0);
  rb->SetEnabled(true);
  Steps(10);
  EXPECT_LT(box.GetTransform().Position().y, y);
}

TEST_F(RigidBodyTest, PausedAsKinematicResumesWithTheStoredVelocity) {
  auto& box = Box({0, 10, 0});
  auto* rb = box.GetComponent<RigidBody>();
  rb->SetVelocity({3, 5, 0});  // mid-jump
  Steps(10);
  // Copied before the switch to kinematic, since the caller is the one who restores the velocity
  // afterwards.
  Vec3 stored = rb->Velocity();
  Vec3 where = box.GetTransform().Position();
  rb->SetIsKinematic(true);
  Steps(30);
  EXPECT_EQ(box.GetTransform().Position(), where);
  rb->SetIsKinematic(false);
  rb->SetVelocity(stored);
  Steps(1);
  EXPECT_NEAR(rb->Velocity().x, stored.x, 1e-4f);
  // Only the single step after resuming adds gravity; the 30 paused steps must leave no trace in
  // the velocity.
  EXPECT_NEAR(rb->Velocity().y, stored.y - 9.81f * Dt, 1e-4f);
  EXPECT_NEAR(box.GetTransform().Position().x, where.x + stored.x * Dt, 1e-4f);
}

TEST_F(RigidBodyTest, ClonedBodyIsItsOwnAndSimulates) {
  auto& original = Box({0, 10, 0}, {1, 1, 1}, 3);
  original.GetComponent<RigidBody>()->SetDrag(10);
  auto& copy = Instantiate(original);
  // The copy is moved 5 m aside before the first step so that the two boxes never collide and
  // their falls can be compared.
  copy.GetTransform().SetPosition({5, 10, 0});
  Steps(10);
  auto* rb = copy.GetComponent<RigidBody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->Mass(), 3);
  EXPECT_EQ(rb->Drag(), 10);
  EXPECT_EQ(PhysicsWorld::Get().BodyCount(), 2);
  EXPECT_LT(copy.GetTransform().Position().y, 10.f);
  EXPECT_NEAR(copy.GetTransform().Position().y, original.GetTransform().Position().y, 1e-5f);
  EXPECT_EQ(copy.GetComponent<BoxCollider>()->AttachedRigidbody(), rb);
}

TEST_F(RigidBodyTest, SameInputsGiveTheSameRideBitForBit) {
  // Builds a leaning pile of turned boxes, lets it tumble for 120 steps and returns the raw poses.
  // These are copied out before Fresh clears the scene for the next run.
  auto run = [&] {
    Ground();
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 6; ++i) {
      auto& b = Box({0.3f * i, 1.5f + 1.1f * i, 0.1f * i});
      b.GetTransform().SetRotation(Quat::Euler(7.f * i, 11.f * i, 3.f * i));
      boxes.push_back(&b);
    }
    Steps(120);
    std::vector<float> out;
    for (auto* b : boxes) {
      Vec3 p = b->GetTransform().Position();
      Quat q = b->GetTransform().Rotation();
      out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    Fresh();
    return out;
  };
  auto a = run();
  auto b = run();
  ASSERT_EQ(a.size(), b.size());
  // Floats are compared without tolerance on purpose. Each box fills seven entries, so a failure
  // at index 15 means box 2, position y.
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
}

TEST_F(RigidBodyTest, WorldResetDropsEverything) {
  Ground();
  Box({0, 2, 0});
  Steps(2);
  EXPECT_EQ(PhysicsWorld::Get().BodyCount(), 1);
  // The ground counts as a collider but not as a body, hence two against one.
  EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), 2);
  Application::Get().Reset();
  EXPECT_EQ(PhysicsWorld::Get().BodyCount(), 0);
  EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), 0);
  EXPECT_EQ(PhysicsWorld::Get().StepCount(), 0);
}
