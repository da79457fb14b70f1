/*
 * Runs a simulated car, a two-wheeled bike and the tyre formulas, and compares the results with
 * values worked out by hand. The car cases build it with Car, let it settle where they use a
 * ground, and then apply torque, brakes, steering or a set velocity. A physics step lasts 0.02 s,
 * so 25 steps are 0.5 s and 150 steps are 3 s. With default settings a wheel has a radius of 0.35
 * m and 0.3 m of travel, and rests half compressed at 0.15 m. The literals 0.35 and 0.15 in the
 * checks depend on those defaults.
 */
#include <cmath>
#include <vector>

#include "engine/physics/ScriptedWheel.h"
#include "engine/physics/TyreModel.h"
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// A 1200 kg test car: 1.8 x 0.6 x 4.2 m body, wheels 1.6 m apart and 2.6 m long,
// the suspension tops at the body's centre height.
struct TestCar {
  // Plain pointers to objects that live in the scene. Copying a TestCar copies the pointers, and
  // nothing here deletes what they point to.
  SceneObject* root = nullptr;
  RigidBody* body = nullptr;
  std::vector<WheelCollider*> wheels;  // front left, front right, rear left, rear right
  // Indexes without a check, so a TestCar is usable only after Car has pushed its four wheels.
  WheelCollider& FrontLeft() const { return *wheels[0]; }
  WheelCollider& RearLeft() const { return *wheels[2]; }
  // Each chosen wheel gets the full torque, it is not shared out: Motor(300) puts 300 N·m on
  // wheels 2 and 3, so 600 N·m on the car. With front set, the loop covers wheels 0 and 1 instead.
  void Motor(float torque, bool front = false) const {
    for (int i = front ? 0 : 2; i < (front ? 2 : 4); ++i) wheels[i]->SetMotorTorque(torque);
  }
  void Brake(float torque) const {
    for (auto* w : wheels) w->SetBrakeTorque(torque);
  }
  void Steer(float degrees) const {
    wheels[0]->SetSteerAngle(degrees);
    wheels[1]->SetSteerAngle(degrees);
  }
  // The part of the velocity along the car's nose. It turns negative when the car rolls back and
  // is near zero in a pure sideways slide.
  float Speed() const { return Vec3::Dot(body->Velocity(), root->GetTransform().Forward()); }
};

class WheelColliderTest : public PhysicsTest {
 protected:
  static constexpr float Mass = 1200;
  static constexpr float Gravity = 9.81f;

  // Over ground at height 0 the default height leaves little to settle. A wheel reaches 0.3 + 0.35
  // = 0.65 m down from its strut top, so at 0.55 m the springs start 0.10 m compressed, and the
  // body sinks another 0.05 m to rest at 0.50 m.
  TestCar Car(const Vec3& at = {0, 0.55f, 0}, WheelSettings settings = {}) {
    TestCar car;
    car.root = &SceneObject::Create("Car");
    car.root->GetTransform().SetPosition(at);
    car.root->AddComponent<BoxCollider>().SetSize({1.8f, 0.6f, 4.2f});
    car.body = &car.root->AddComponent<RigidBody>();
    car.body->SetMass(Mass);
    // Forward is +z and right is +x. The order fixes the indices that TestCar's helpers use.
    const Vec3 spots[] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
    const char* names[] = {"FL", "FR", "RL", "RR"};
    for (int i = 0; i < 4; ++i) {
      auto& w = SceneObject::Create(names[i], &car.root->GetTransform());
      w.GetTransform().SetLocalPosition(spots[i]);
      auto& wc = w.AddComponent<WheelCollider>();
      wc.SetSettings(settings);
      car.wheels.push_back(&wc);
    }
    return car;
  }
};

}  // namespace

// The rest compression is target x travel whatever the spring rate: 0.5 gives 0.15 m at both 35000
// and 80000 N/m, and 0.8 gives 0.24 m. A bare 35000 N/m spring under 2943 N would stop at 0.084 m,
// so the force at the target position has to match the weight the wheel carries.
TEST_F(WheelColliderTest, CarSettlesAtTheSuspensionsTargetPosition) {
  struct Case {
    float target, spring;
  } cases[] = {{0.5f, 35000}, {0.3f, 35000}, {0.5f, 80000}, {0.8f, 20000}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << "target " << c.target << " spring " << c.spring);
    Ground();
    WheelSettings s;
    s.Spring.TargetPosition = c.target;
    s.Spring.Spring = c.spring;
    TestCar car = Car({0, 0.6f, 0}, s);
    Steps(150);
    float expected = c.target * s.SuspensionDistance;
    for (auto* w : car.wheels) {
      EXPECT_TRUE(w->IsGrounded());
      EXPECT_NEAR(w->Compression(), expected, 0.005f);
      EXPECT_NEAR(w->SprungMass(), Mass / 4, 1.f);
      WheelHit hit;
      // An ASSERT, because the lines below dereference hit.Collider, which a wheel without contact
      // may not have filled in.
      ASSERT_TRUE(w->GetGroundHit(hit));
      EXPECT_NEAR(hit.Force, Mass / 4 * Gravity, 30.f);
      EXPECT_NEAR(hit.Normal.y, 1, 1e-4f);
      EXPECT_EQ(hit.Collider->GetSceneObject().Name(), "Ground");
      EXPECT_FALSE(w->IsSkidding());
    }
    // Body centre = tyre radius + travel left above the contact.
    EXPECT_NEAR(car.root->GetTransform().Position().y, s.Radius + s.SuspensionDistance - expected, 0.006f);
    EXPECT_LT(car.body->Velocity().Magnitude(), 0.01f);
    Fresh();
  }
}

// Load beyond the car's own weight does work against the spring rate: 4000 N over four wheels is
// 1000 N each, and 1000 / 35000 = 0.029 m more compression than at rest. The force is given again
// before each step to keep the load steady.
TEST_F(WheelColliderTest, ExtraLoadCompressesBySpringRate) {
  Ground();
  TestCar car = Car();
  Steps(150);
  float before = car.FrontLeft().Compression();
  const float extra = 4000;  // N pressed down on the whole car
  for (int i = 0; i < 150; ++i) {
    car.body->AddForce({0, -extra, 0});
    Steps(1);
  }
  EXPECT_NEAR(car.FrontLeft().Compression() - before, extra / 4 / 35000, 0.002f);
}

TEST_F(WheelColliderTest, WheelPoseFollowsTheSuspensionAndTheSpin) {
  Ground();
  TestCar car = Car();
  Steps(150);
  Vec3 p;
  Quat q;
  car.FrontLeft().GetWorldPose(p, q);
  Vec3 top = car.FrontLeft().GetTransform().Position();
  // The wheel hangs below the strut top by the travel that is left: 0.50 - (0.30 - 0.15) = 0.35 m.
  EXPECT_NEAR(p.y, top.y - (0.3f - car.FrontLeft().Compression()), 1e-4f);
  EXPECT_NEAR(p.y, 0.35f, 0.006f);  // the wheel's centre one radius up
  car.FrontLeft().SetSteerAngle(30);
  // No step runs between the two calls, so the pose has to use the new steer angle at once.
  car.FrontLeft().GetWorldPose(p, q);
  Vec3 axle = q * Vec3::Right();
  // A turn of 30 degrees to the right swings the axle from (1, 0, 0) to (0.87, 0, -0.5), hence the
  // minus on z. The factor turns radians into degrees.
  EXPECT_NEAR(std::atan2(-axle.z, axle.x) * 57.2958f, 30, 0.5f);  // steered to the right
}

TEST_F(WheelColliderTest, CarAcceleratesUnderMotorTorqueWithoutSkidding) {
  Ground();
  TestCar car = Car();
  Steps(100);
  car.Motor(300);
  // Gathered over all the steps, so a skid that lasts a single step still fails the test.
  bool skid = false;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    skid = skid || car.RearLeft().IsSkidding();
  }
  // Two wheels push 2 x 300 / 0.35 N: about 1.4 m/s² less what the spin takes.
  EXPECT_NEAR(car.Speed(), 3 * 2 * 300 / 0.35f / Mass, 0.5f);
  EXPECT_FALSE(skid);
  // The driven wheel rolls a little faster than the road.
  float roll = car.RearLeft().AngularVelocity() * 0.35f;
  // A tyre pushes only while it slips, so the driven rim has to be faster than the road, here by
  // less than 5 %. The undriven front wheel has nothing to push and matches the road speed.
  EXPECT_GT(roll, car.Speed());
  EXPECT_LT(roll, car.Speed() * 1.05f);
  EXPECT_NEAR(car.FrontLeft().AngularVelocity() * 0.35f, car.Speed(), 0.05f);
  EXPECT_NEAR(car.root->GetTransform().Position().x, 0, 0.01f);
}

TEST_F(WheelColliderTest, BrakesStopTheCarWithoutRollingBack) {
  Ground();
  TestCar car = Car();
  Steps(100);
  car.Motor(600);
  Steps(300);
  // Makes sure there is real speed to brake from. Two wheels at 600 N·m give at most 2.9 m/s², or
  // about 17 m/s after 6 s.
  ASSERT_GT(car.Speed(), 8.f);
  car.Motor(0);
  car.Brake(1500);
  // The first step with a speed below 0.01 m/s, or -1 while there has been none. stopZ is taken at
  // the same step, so later drift shows up as a distance from it.
  int stoppedAt = -1;
  float stopZ = 0;
  for (int i = 0; i < 400; ++i) {
    Steps(1);
    for (auto* w : car.wheels) EXPECT_GE(w->AngularVelocity(), 0) << "turned backwards at step " << i;
    EXPECT_GT(car.Speed(), -0.05f) << "at step " << i;  // rocking back on the springs at most
    if (stoppedAt < 0 && car.Speed() < 0.01f) {
      stoppedAt = i;
      stopZ = car.root->GetTransform().Position().z;
    }
  }
  ASSERT_GE(stoppedAt, 0);
  // 1500 N·m is more than the tyres can hold at an even load, so sliding grip sets the pace: 17
  // m/s at about 7.4 m/s² takes 2.3 s, or 116 steps.
  EXPECT_LT(stoppedAt, 150);
  // Still where it stopped: the body only rocked on its suspension.
  EXPECT_NEAR(car.root->GetTransform().Position().z, stopZ, 0.01f);
  EXPECT_LT(car.body->Velocity().Magnitude(), 0.01f);
  for (auto* w : car.wheels) EXPECT_LE(std::fabs(w->Rpm()), 0.1f);
}

TEST_F(WheelColliderTest, SkidsWhenTorqueExceedsGrip) {
  Ground();
  TestCar car = Car();
  Steps(100);
  // Grip 1 holds about a quarter of the weight per wheel: 2943 N x 0.35 m = 1030 N·m.
  car.Motor(3000);
  Steps(25);
  EXPECT_TRUE(car.RearLeft().IsSkiddingLongitudinally());
  EXPECT_GT(car.RearLeft().ForwardSlip(), 1.f);
  EXPECT_GT(car.RearLeft().AngularVelocity() * 0.35f, 3 * car.Speed());
  EXPECT_FALSE(car.FrontLeft().IsSkidding());
  // The car still gains speed, at most by what the tyres can give.
  EXPECT_GT(car.Speed(), 0.5f);
  // Comes to 2.45 m/s plus 0.1 m/s of slack. More speed would mean that the tyres gave more force
  // than their load allows.
  EXPECT_LT(car.Speed(), 0.5f * Gravity * 1.f * 0.5f + 0.1f);  // half the weight on the rear, 0.5 s
}

TEST_F(WheelColliderTest, HardBrakingLocksTheWheelsAndSkids) {
  Ground();
  TestCar car = Car();
  Steps(100);
  car.body->SetVelocity({0, 0, 15});
  // Matches the spin to the road, 15 / 0.35 = 43 rad/s. Without it the wheels would be skidding
  // before the brakes are touched.
  for (auto* w : car.wheels) w->SetAngularVelocity(15 / 0.35f);
  Steps(1);
  car.Brake(5000);  // far beyond what a quarter of the weight can hold
  Steps(5);
  for (auto* w : car.wheels) {
    // Compared exactly: the brake has to end on zero, not swing around it.
    EXPECT_EQ(w->Rpm(), 0);
    EXPECT_TRUE(w->IsSkiddingLongitudinally());
    // A locked wheel has a rim speed of 0, so its slip is (0 - v) / v = -1.
    EXPECT_LT(w->ForwardSlip(), -0.9f);
  }
  // Sliding on locked wheels: 75 % of the grip, about 7.4 m/s².
  float before = car.Speed();
  Steps(25);
  EXPECT_NEAR((before - car.Speed()) / 0.5f, tyre::Sliding * Gravity, 0.6f);
}

// The car is thrown to its right at 6 m/s. At first the slip is far past the tyre's peak and the
// skid flag is up. Three seconds later lateral grip has used up the motion and the flag has to
// drop again.
TEST_F(WheelColliderTest, SideSlideIsCaughtByLateralGripAndFlagged) {
  Ground();
  TestCar car = Car();
  Steps(100);
  car.body->SetVelocity({6, 0, 0});  // sliding sideways
  Steps(1);
  EXPECT_TRUE(car.FrontLeft().IsSkiddingLaterally());
  EXPECT_GT(car.FrontLeft().SidewaysSlip(), 1.f);
  Steps(150);
  EXPECT_NEAR(car.body->Velocity().x, 0, 0.05f);
  EXPECT_FALSE(car.FrontLeft().IsSkiddingLaterally());
}

TEST_F(WheelColliderTest, SteeredFrontWheelsTurnTheCarRight) {
  Ground();
  TestCar car = Car();
  Steps(100);
  car.Motor(300);
  car.Steer(15);
  Steps(150);
  EXPECT_GT(car.body->AngularVelocity().y, 0.1f);  // positive yaw turns right
  EXPECT_GT(car.root->GetTransform().Position().x, 0.5f);
}

TEST_F(WheelColliderTest, AntiSquatTakesThePitchOutOfAcceleration) {
  // Builds a world of its own for each value and hands back just a float, so no pointer into one
  // run's scene is used in the next.
  auto pitchUnderPower = [&](float antiSquat) {
    Ground();
    WheelSettings s;
    s.AntiSquat = antiSquat;
    TestCar car = Car({0, 0.55f, 0}, s);
    Steps(100);
    car.Motor(900);
    Steps(20);
    // Positive when the rear is pressed in further than the front, which is a nose-up pitch.
    float d = car.RearLeft().Compression() - car.FrontLeft().Compression();
    Fresh();
    return d;
  };
  float none = pitchUnderPower(0), full = pitchUnderPower(1);
  EXPECT_GT(none, 0.01f);  // squats at the rear
  EXPECT_LT(std::fabs(full), 0.1f * none);
}

TEST_F(WheelColliderTest, TiltedStrutsDoNotPushTheCarAlongTheGround) {
  // Every strut leans 30 degrees forward and the tyres have no grip along: nothing on
  // the ground can drive the car, so it must not creep off.
  Ground();
  WheelSettings s;
  s.LongitudinalGrip = 0;
  TestCar car = Car({0, 0.55f, 0}, s);
  // A spring force applied along the leaning strut would have half its size, sin 30, pointing
  // along the ground. With no longitudinal grip to resist it, the car would creep away.
  for (auto* w : car.wheels) w->GetTransform().SetLocalRotation(Quat::AngleAxis(30, Vec3::Right()));
  Steps(150);
  EXPECT_TRUE(car.FrontLeft().IsGrounded());
  EXPECT_LT(std::fabs(car.Speed()), 0.05f);
  EXPECT_LT(std::fabs(car.root->GetTransform().Position().z), 0.1f);
  // The ground still carries the whole weight.
  float load = 0;
  WheelHit hit;
  // Adds up the wheels that touch. The sum has to be 11772 N within 5 %, so removing the push
  // along the ground must not cost any carrying force.
  for (auto* w : car.wheels)
    if (w->GetGroundHit(hit)) load += hit.Load;
  EXPECT_NEAR(load, Mass * Gravity, 0.05f * Mass * Gravity);
}

TEST_F(WheelColliderTest, FreeWheelSpinsUpAndBrakeStopsWithoutReversing) {
  // There is no ground and no gravity, so torque and inertia alone decide the spin.
  TestCar car = Car({0, 50, 0});
  car.body->SetUseGravity(false);
  auto& w = car.RearLeft();
  w.SetMotorTorque(100);
  Steps(25);
  // A solid disc of 20 kg: 0.5 x 20 x 0.35² = 1.225 kg·m². Under 100 N·m for 0.5 s it reaches 40.8
  // rad/s.
  const float inertia = 0.5f * 20 * 0.35f * 0.35f;
  EXPECT_FALSE(w.IsGrounded());
  EXPECT_NEAR(w.AngularVelocity(), 100 * 0.5f / inertia, 0.1f);
  // Both directions, with the brake or the rolling resistance doing the stopping. The slowest case
  // is -500 rad/s against 250 N·m: 250 / 1.225 x 0.02 = 4.1 rad/s a step, about 123 steps, which
  // fits in the 200 below.
  struct Case {
    float spin, brake, rolling;
  } cases[] = {{50, 200, 0}, {-50, 200, 0}, {50, 0, 30}, {500, 5000, 0}, {-500, 0, 250}};
  for (auto c : cases) {
    SCOPED_TRACE(c.spin);
    w.SetMotorTorque(0);
    w.SetAngularVelocity(c.spin);
    w.SetBrakeTorque(c.brake);
    w.SetRollingResistanceTorque(c.rolling);
    float last = std::fabs(c.spin);
    for (int i = 0; i < 200; ++i) {
      Steps(1);
      // The product is negative only if the spin has changed sign, so one check serves both
      // directions and accepts a wheel at rest.
      EXPECT_GE(w.AngularVelocity() * c.spin, 0) << "reversed at step " << i;
      EXPECT_LE(std::fabs(w.AngularVelocity()), last + 1e-4f);
      last = std::fabs(w.AngularVelocity());
    }
    EXPECT_EQ(w.Rpm(), 0);
  }
  // A motor weaker than the brake cannot turn the wheel.
  w.SetAngularVelocity(0);
  w.SetBrakeTorque(200);
  w.SetMotorTorque(150);
  Steps(10);
  EXPECT_EQ(w.Rpm(), 0);
}

TEST_F(WheelColliderTest, StableWithFastSpinAndHighSpeed) {
  Ground(0, 4000);
  TestCar car = Car();
  Steps(100);
  car.body->SetVelocity({0, 0, 36});
  for (auto* w : car.wheels) w->SetAngularVelocity(36 / 0.35f);
  Steps(50);
  EXPECT_NEAR(car.Speed(), 36, 0.5f);
  for (auto* w : car.wheels) {
    EXPECT_NEAR(w->Compression(), 0.15f, 0.01f);
    EXPECT_NEAR(w->AngularVelocity() * 0.35f, car.Speed(), 0.1f);
  }
  // A burnout leaves the driven wheels at 500 rad/s: they settle back to the road
  // without upsetting the car.
  car.wheels[2]->SetAngularVelocity(500);
  car.wheels[3]->SetAngularVelocity(500);
  float y = car.root->GetTransform().Position().y;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    // Stops at the first step that goes infinite or NaN instead of failing all the later checks
    // too.
    ASSERT_TRUE(std::isfinite(car.RearLeft().AngularVelocity()));
    EXPECT_NEAR(car.root->GetTransform().Position().y, y, 0.1f);  // pitches with the shove, stays on its wheels
    for (auto* w : car.wheels) EXPECT_TRUE(w->IsGrounded());
    EXPECT_LT(std::fabs(car.body->AngularVelocity().y), 0.5f);
  }
  EXPECT_NEAR(car.RearLeft().AngularVelocity() * 0.35f, car.Speed(), 0.2f);
  // The spare spin turns into a small push: 2 x 1.225 x (500 - 103) / 0.35 / 1200 = 2.3 m/s, so
  // the car ends near 38 m/s.
  EXPECT_LT(car.Speed(), 40.f);
  // Stiff suspension and a heavy damper at the same step.
  JointSpring stiff{400000, 30000, 0.5f};
  // With 300 kg on a wheel, this damper applied explicitly would change the speed by 30000 x 0.02
  // / 300 = 2 times itself in one step and throw it back the other way. The target is still 0.5,
  // so the rest compression stays at 0.15 m.
  for (auto* w : car.wheels) w->SetSuspensionSpring(stiff);
  Steps(100);
  for (auto* w : car.wheels) EXPECT_NEAR(w->Compression(), 0.15f, 0.01f);
}

TEST_F(WheelColliderTest, LandingFromAJumpSettlesWithoutBouncingAway) {
  Ground();
  TestCar car = Car({0, 3, 0});
  float highest = 0;
  bool landed = false;
  for (int i = 0; i < 200; ++i) {
    Steps(1);
    if (car.FrontLeft().IsGrounded()) landed = true;
    // Heights count only from the first contact on, or the drop from 3 m would be the highest. The
    // wheels touch at about 0.65 m, after a fall that reaches 6.8 m/s.
    if (landed) highest = std::max(highest, car.root->GetTransform().Position().y);
  }
  EXPECT_LT(highest, 1.2f);
  EXPECT_NEAR(car.FrontLeft().Compression(), 0.15f, 0.01f);
}

TEST_F(WheelColliderTest, SprungMassFollowsTheCentreOfMass) {
  // A bike: two wheels in line, the centre of mass a third of the way to the front.
  Ground();
  auto& bike = SceneObject::Create("Bike");
  bike.GetTransform().SetPosition({0, 0.6f, 0});
  bike.AddComponent<BoxCollider>().SetSize({0.3f, 0.4f, 1.6f});
  auto& rb = bike.AddComponent<RigidBody>();
  rb.SetMass(240);
  rb.SetCenterOfMass({0, 0, 0.2f});
  rb.SetConstraints(RigidBodyConstraints::FreezeRotationZ);  // held upright
  WheelCollider* wheels[2];
  float z[2] = {0.7f, -0.7f};
  for (int i = 0; i < 2; ++i) {
    auto& o = SceneObject::Create(i ? "Rear" : "Front", &bike.GetTransform());
    o.GetTransform().SetLocalPosition({0, 0, z[i]});
    wheels[i] = &o.AddComponent<WheelCollider>();
  }
  Steps(150);
  // Moments about the centre: front 0.5 m ahead, rear 0.9 m behind.
  EXPECT_NEAR(wheels[0]->SprungMass(), 240 * 0.9f / 1.4f, 0.5f);
  EXPECT_NEAR(wheels[1]->SprungMass(), 240 * 0.5f / 1.4f, 0.5f);
  // The front carries 154 kg and the rear 86 kg, yet both rest at the same compression, because
  // the spring force is matched to each wheel's own sprung mass.
  for (auto* w : wheels) EXPECT_NEAR(w->Compression(), 0.15f, 0.005f);
}

TEST_F(WheelColliderTest, SphereCastWheelRollsOverAStep) {
  Ground();
  auto& kerb = SceneObject::Create("Kerb");
  kerb.GetTransform().SetPosition({0, 0.05f, 8});
  // The box runs from z = 3 to 13 and its top is 0.1 m high. The front wheels sit 1.3 m ahead of
  // the car's origin, so they are over the edge when the car is at z = 1.7.
  kerb.AddComponent<BoxCollider>().SetSize({10, 0.1f, 10});
  WheelSettings s;
  s.UseSphereCast = true;
  TestCar car = Car({0, 0.55f, 0}, s);
  Steps(100);
  EXPECT_NEAR(car.FrontLeft().Compression(), 0.15f, 0.005f);
  car.Motor(400);
  float climbedAt = -1;
  for (int i = 0; i < 400 && car.root->GetTransform().Position().z < 8; ++i) {
    Steps(1);
    WheelHit hit;
    // Keeps the first contact only. -1 can mean "not yet" because the car starts at z = 0 and
    // drives forward.
    if (climbedAt < 0 && car.FrontLeft().GetGroundHit(hit) && hit.Collider->GetSceneObject().Name() == "Kerb")
      climbedAt = car.root->GetTransform().Position().z;
  }
  // The sphere touches the kerb's edge before its centre is over it.
  EXPECT_GT(climbedAt, 3 - 1.3f - 0.36f);
  EXPECT_LT(climbedAt, 3 - 1.3f);
  WheelHit hit;
  ASSERT_TRUE(car.FrontLeft().GetGroundHit(hit));
  EXPECT_EQ(hit.Collider->GetSceneObject().Name(), "Kerb");
  EXPECT_NEAR(car.root->GetTransform().Position().y, 0.6f, 0.02f);  // all four wheels up on it
}

TEST_F(WheelColliderTest, WheelIgnoresItsOwnBodyTriggersAndMaskedLayers) {
  Ground();
  auto& volume = SceneObject::Create("Volume");
  volume.GetTransform().SetPosition({0, 0.3f, 0});
  auto& v = volume.AddComponent<BoxCollider>();
  // Fills the space from the ground up to 0.6 m, so a cast from a strut top has to pass through
  // the trigger. It also starts inside the car's own box, and the masked plate lies in its way at
  // 0.2 m.
  v.SetSize({10, 0.6f, 10});
  v.SetIsTrigger(true);
  auto& plate = SceneObject::Create("Plate");
  plate.SetLayer(LayerMask::NameToLayer("Water"));
  plate.GetTransform().SetPosition({0, 0.2f, 0});
  plate.AddComponent<BoxCollider>().SetSize({10, 0.1f, 10});
  WheelSettings s;
  s.LayerMask = Physics::DefaultRaycastLayers & ~LayerMask::GetMask("Water");
  TestCar car = Car({0, 0.6f, 0}, s);
  Steps(150);
  WheelHit hit;
  ASSERT_TRUE(car.FrontLeft().GetGroundHit(hit));
  EXPECT_EQ(hit.Collider->GetSceneObject().Name(), "Ground");
}

TEST_F(WheelColliderTest, TyreCurvePeaksAndSlides) {
  EXPECT_EQ(tyre::Curve(0), 0);
  EXPECT_FLOAT_EQ(tyre::Curve(1), 1);
  EXPECT_FLOAT_EQ(tyre::Curve(-1), -1);
  EXPECT_NEAR(tyre::Curve(0.5f), 0.75f, 1e-6f);
  EXPECT_NEAR(tyre::Curve(100), tyre::Sliding, 1e-4f);
  EXPECT_NEAR(tyre::CurveSlope(0), 2, 1e-6f);
  for (float s = 0; s < 10; s += 0.01f) {
    EXPECT_LE(tyre::Curve(s), 1.f + 1e-6f);
    // The difference over 0.001 is set against the slope at its middle, so curve and slope cannot
    // drift apart. The range crosses the peak at 1, where a mismatch between rise and fall would
    // show.
    EXPECT_NEAR(tyre::Curve(s + 1e-3f) - tyre::Curve(s), tyre::CurveSlope(s + 5e-4f) * 1e-3f, 2e-5f) << s;
  }
  // The friction circle: a spinning tyre loses side grip, more the stronger the circle.
  tyre::Grip g;
  g.load = 1000;
  for (float strength : {0.f, 0.5f, 1.f}) {
    g.frictionCircle = strength;
    float alone = tyre::Evaluate(g, 0, 0.5f).lateral;
    float spinning = tyre::Evaluate(g, 3, 0.5f).lateral;
    EXPECT_NEAR(alone, -750, 1e-2f);
    // The combined slip is sqrt(3² + 0.5²) = 3.04, and the side force gets 0.5 / 3.04 = 16 % of
    // what the curve gives there. The strength blends from the lone value, -750 N, to that share.
    EXPECT_NEAR(spinning, alone * (1 - strength) + strength * -1000 * tyre::Curve(std::sqrt(9.25f)) * 0.5f / std::sqrt(9.25f), 0.5f);
  }
  EXPECT_NEAR(tyre::SlipRatio(11, 10), 0.1f, 1e-6f);
  EXPECT_NEAR(tyre::SlipRatio(0.5f, 0), 0.5f, 1e-6f);  // measured against 1 m/s at rest
  EXPECT_NEAR(tyre::SlipAngle(1, 1), 0.7853982f, 1e-6f);
}

TEST_F(WheelColliderTest, ScriptedWheelReportsWhatTheTestSets) {
  auto& o = SceneObject::Create("Wheel");
  auto& w = o.AddComponent<ScriptedWheel>();
  // Values are set on the concrete type and read back through the interface, as code that knows
  // only IWheel would see them.
  IWheel& wheel = w;
  w.SetRpm(600);
  EXPECT_NEAR(wheel.AngularVelocity(), 600 * 2 * 3.14159265f / 60, 1e-3f);
  wheel.SetAngularVelocity(500);
  EXPECT_NEAR(wheel.Rpm(), 500 * 60 / (2 * 3.14159265f), 1e-2f);
  w.SetSidewaysSlip(0.8f);
  w.SetSkidding(false, true);
  EXPECT_TRUE(wheel.IsSkidding());
  EXPECT_FLOAT_EQ(wheel.SidewaysSlip(), 0.8f);
  // Leaving the ground has to hide the slip and the skid flag set above, although neither is reset
  // here.
  w.SetGrounded(false);
  EXPECT_FALSE(wheel.IsSkidding());
  EXPECT_EQ(wheel.SidewaysSlip(), 0);
  WheelHit hit;
  EXPECT_FALSE(wheel.GetGroundHit(hit));
  wheel.SetMotorTorque(120);
  wheel.SetBrakeTorque(40);
  wheel.SetSteerAngle(-12);
  wheel.SetLateralGrip(2);
  EXPECT_EQ(wheel.MotorTorque(), 120);
  EXPECT_EQ(wheel.BrakeTorque(), 40);
  EXPECT_EQ(wheel.SteerAngle(), -12);
  EXPECT_EQ(wheel.LateralGrip(), 2);
  EXPECT_EQ(o.GetComponent<IWheel>(), &wheel);
}
