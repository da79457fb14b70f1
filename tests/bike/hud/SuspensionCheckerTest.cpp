// The suspension test rig on scripted wheels: steer, throttle under and at the top
// speed, braking, the skid flag and the top spin seen, and its overlay text.
#include <gtest/gtest.h>

#include "bike/hud/SuspensionChecker.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ScriptedWheel.h"
#include "tests/bike/vehicle/BikeRuleTestSupport.h"

namespace {

using Game::Debug::SuspensionChecker;

// A RigidBody, two scripted wheels and the checker are wired by hand here, so each test sets wheel
// or input state, calls FixedUpdate itself and reads the results without running frames.
class SuspensionCheckerTest : public bike_test::BikeRuleTest {
 protected:
  void SetUp() override {
    bike_test::BikeRuleTest::SetUp();
    auto& rig = engine::SceneObject::Create("Suspension Rig");
    body = &rig.AddComponent<engine::RigidBody>();
    front = &engine::SceneObject::Create("Front", &rig.GetTransform()).AddComponent<engine::ScriptedWheel>();
    rear = &engine::SceneObject::Create("Rear", &rig.GetTransform()).AddComponent<engine::ScriptedWheel>();
    checker = &rig.AddComponent<SuspensionChecker>();
    checker->_rigidbody = body;
    checker->Front = front;
    checker->Rear = rear;
  }
  // Body velocity is in metres per second, hence the division: 90 km/h becomes 25 m/s along z.
  void AtKph(float kph) { body->SetVelocity({0, 0, kph / 3.6f}); }

  engine::RigidBody* body = nullptr;
  engine::ScriptedWheel* front = nullptr;
  engine::ScriptedWheel* rear = nullptr;
  SuspensionChecker* checker = nullptr;
};

TEST_F(SuspensionCheckerTest, ThrottleBrakeAndSteerDriveTheWheels) {
  struct Case {
    float throttle, brake, steer, kph;
    float rearMotor, rearBrake, frontBrake, steerAngle;
  } cases[] = {
      {1, 0, 0.5f, 100, 1200, 0, 0, 22.5f},  // under the top speed: full torque
      {1, 0, -1, 224, 0, 0, 0, -45},         // at the top speed: none
      {0, 1, 0, 50, 0, 1200, 1200, 0},       // braking: both wheels
      {1, 1, 0, 50, 1200, 1200, 1200, 0},    // braking under throttle: the brakes still bite
      {0, 0, 0, 50, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Brakes start from zero in each row, so a 1200 can only come from this row's FixedUpdate.
    // Motor torque and steering are not reset: the last row follows one that left 1200 on the rear
    // motor, so its 0 shows that FixedUpdate writes the torque even without throttle.
    front->SetBrakeTorque(0);
    rear->SetBrakeTorque(0);
    checker->_throttle = c.throttle;
    checker->_brake = c.brake;
    checker->_steer = c.steer;
    AtKph(c.kph);
    checker->FixedUpdate();
    SCOPED_TRACE(testing::Message() << "throttle " << c.throttle << " brake " << c.brake << " at " << c.kph);
    EXPECT_FLOAT_EQ(rear->MotorTorque(), c.rearMotor);
    EXPECT_FLOAT_EQ(rear->BrakeTorque(), c.rearBrake);
    EXPECT_FLOAT_EQ(front->BrakeTorque(), c.frontBrake);
    // Steering scales to a 45 degree lock: 0.5 gives 22.5 and -1 gives -45.
    EXPECT_FLOAT_EQ(front->SteerAngle(), c.steerAngle);
  }
}

TEST_F(SuspensionCheckerTest, TheTopSpinCountsOnlyAGroundedGrippingRearWheel) {
  // A spin of 36 on a gripping, grounded wheel records 10. The later spins are 72, which would
  // beat it if it counted, and 18, which is lower and must not replace it.
  rear->SetAngularVelocity(36);
  checker->FixedUpdate();
  EXPECT_FLOAT_EQ(checker->_maxSpeed, 10);
  rear->SetAngularVelocity(72);
  rear->SetSkidding(true, false);
  checker->FixedUpdate();
  EXPECT_TRUE(checker->_wasSkidding);
  EXPECT_FLOAT_EQ(checker->_maxSpeed, 10) << "a skidding spin is not a speed";
  // Skidding is cleared before the wheel is lifted, so being off the ground is the only thing left
  // that can reject the 72 spin.
  rear->SetSkidding(false, false);
  rear->SetGrounded(false);
  checker->FixedUpdate();
  EXPECT_FALSE(checker->_wasSkidding);
  EXPECT_FLOAT_EQ(checker->_maxSpeed, 10) << "nor is one in the air";
  rear->SetGrounded(true);
  rear->SetAngularVelocity(18);
  checker->FixedUpdate();
  EXPECT_FLOAT_EQ(checker->_maxSpeed, 10) << "the largest is kept";
}

TEST_F(SuspensionCheckerTest, TheOverlayShowsTheSkidFlagsAndTheAirSpeed) {
  AtKph(90);
  rear->SetSkidding(true, false);
  // FixedUpdate is not called here, so the text has to come from the wheels and body as they stand
  // at the call.
  EXPECT_EQ(checker->OverlayText(),
            "Rear Slip True | Front Slip False\n-------------------------------------------\nAir Speed: 90\n");
}

}  // namespace
