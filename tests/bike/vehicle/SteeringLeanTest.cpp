// Steering range, lean rate, frame-step drags and the flip-over rule, on scripted wheels.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/bike/vehicle/BikeRuleTestSupport.h"

using namespace bike_test;

namespace {

class SteeringLeanTest : public BikeRuleTest {};

struct SteerCase {
  float kph;
  float rearSlip;  // sideways slip of the drive wheel
  float expectedRange;
};

TEST_F(SteeringLeanTest, SteeringRangeFollowsSpeedAndShrinksWithRearSlip) {
  // The template's curve runs 1 -> 0 over 0..SpeedForMinSteer: 25 degrees at rest, 5 from 50 km/h.
  const SteerCase cases[] = {
      {0, 0, 25},      {25, 0, 15},   {50, 0, 5},     {80, 0, 5},
      {0, 0.375f, 12.5f}, {25, -0.375f, 7.5f}, {0, 0.75f, 0}, {25, 1.2f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kph << " km/h, slip " << c.rearSlip);
    Front->SetSteerAngle(0);
    Rear->SetSidewaysSlip(c.rearSlip);
    Input.Horizontal = Input.SmoothHorizontal = 1;
    SetSpeed(c.kph);
    EXPECT_NEAR(Bike->SteerAngleForSpeed(), 5 + 20 * std::max(0.f, 1 - c.kph / 50), 1e-4f);
    StepsAt(c.kph, 40);
    EXPECT_NEAR(Front->SteerAngle(), c.expectedRange, 0.01f);
  }
}

TEST_F(SteeringLeanTest, SteeringOutwardSlowsNearTheRangeAndReturnsAtFullSpeed) {
  Input.Horizontal = Input.SmoothHorizontal = 1;
  StepsAt(0, 1);
  EXPECT_FLOAT_EQ(Front->SteerAngle(), 10);  // t = 1 at the centre
  StepsAt(0, 1);
  EXPECT_FLOAT_EQ(Front->SteerAngle(), 16);  // t = (10 - 25) / -25 = 0.6
  StepsAt(0, 30);
  Input.Horizontal = Input.SmoothHorizontal = 0;
  StepsAt(0, 1);
  EXPECT_NEAR(Front->SteerAngle(), 15, 1e-3f);  // back at SteerSpeed per step
}

TEST_F(SteeringLeanTest, StoppieCentresTheFrontAtSteerSpeedAndStopsTheYaw) {
  Input.Horizontal = Input.SmoothHorizontal = 1;
  StepsAt(0, 40);
  ASSERT_NEAR(Front->SteerAngle(), 25, 0.01f);
  SetGrounded(false, true);
  Body->SetAngularVelocity({0.3f, 1.5f, 0});
  StepsAt(20, 1);
  EXPECT_NEAR(Front->SteerAngle(), 15, 0.01f);
  EXPECT_NEAR(Body->AngularVelocity().y, 0, 1e-6f);
  StepsAt(20, 2);
  EXPECT_FLOAT_EQ(Front->SteerAngle(), 0);
}

TEST_F(SteeringLeanTest, WheelieSteeringTurnsTheOtherWayAsTheNoseRises) {
  SetGrounded(true, false);
  SetPose(-45);  // AF 0.5
  Input.Horizontal = Input.SmoothHorizontal = 1;
  StepsAt(20, 5);
  EXPECT_NEAR(Front->SteerAngle(), -12.5f, 0.01f);  // (1 - AF) x -MaxSteerAngle
}

struct LeanCase {
  const char* name;
  float roll;          // local Euler z of the bike
  float targetBefore;  // _targetLeanAngle
  float smooth;        // SmoothHorizontal
  float expected;      // _targetLeanAngle after one step
};

TEST_F(SteeringLeanTest, LeanTargetMovesAtTheRateOfTheLeanFactor) {
  // At rest LeanAngleForSpeed is 20, so a roll of 340 (signed lean +20) is lf = 1. The
  // template's lean curve is 30 degrees throughout.
  const LeanCase cases[] = {
      {"upright, returning", 0, 10, 0, 9},
      {"fully leaned (lf 1), returning", 340, -20, 0, -15},
      {"leaned the other way (lf -1), returning", 20, 20, 0, 19},
      {"half leaned, returning", 350, -10, 0, -7},
      {"upright, steering", 0, 0, 1, -5},
      {"fully leaned, steering", 340, -20, 1, -21},
      {"half leaned, steering back", 350, -10, -1, -7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Steering at a standstill settles the target at -smooth x 30 (the lean curve).
    Input.Horizontal = Input.SmoothHorizontal = -c.targetBefore / 30;
    StepsAt(0, 60);
    ASSERT_NEAR(VelkoBike::VelkoBikeReadout(*Bike).TargetLeanAngle(), c.targetBefore, 1e-4f);
    SetPose(0, 0, c.roll);
    Input.Horizontal = Input.SmoothHorizontal = c.smooth;
    StepsAt(0, 1);
    EXPECT_NEAR(VelkoBike::VelkoBikeReadout(*Bike).TargetLeanAngle(), c.expected, 1e-4f);
  }
}

TEST_F(SteeringLeanTest, RollFollowsTheTargetUntilTheBikeLiesOnItsSide) {
  Input.Horizontal = Input.SmoothHorizontal = 1;
  StepsAt(0, 3);
  // 5, then 4 (lf 0.25), then 3.2 degrees (lf 0.45): slower as the lean builds.
  EXPECT_NEAR(Bike->CurrentSignedLean(), 12.2f, 1e-3f);
  SetPose(0, 0, 85);  // past 80 degrees from upright: left to the physics
  StepsAt(0, 1);
  EXPECT_NEAR(Bike->GetTransform().LocalEulerAngles().z, 85, 1e-3f);
  EXPECT_NEAR(VelkoBike::VelkoBikeReadout(*Bike).TargetLeanAngle(), -13.2f, 1e-4f);  // still updated
}

struct DragCase {
  const char* name;
  float throttle, brake;
  float speed;  // m/s
  bool driveGrounded, steerGrounded;
  bool clutch;
  float pitch;
  float drag, angularDrag;
};

TEST_F(SteeringLeanTest, FrameStepDrags) {
  constexpr float kUntouched = 0.7f;  // angular drag set before the frame; "left as it was"
  const DragCase cases[] = {
      {"throttle", 1, 0, 10, true, true, false, 0, 0.1f, 2},
      {"brake", 0, 1, 10, true, true, false, 0, 0.1f, 2},
      {"coasting slowly", 0, 0, 0.5f, true, true, false, 0, 10, 15},
      {"coasting slowly in a stoppie", 0, 0, 0.5f, false, true, false, 0, 10, kUntouched},
      {"coasting slowly in a wheelie", 0, 0, 0.5f, true, false, false, 0, 10, 2},
      {"coasting", 0, 0, 10, true, true, false, 0, 0, kUntouched},
      {"wheelie under throttle", 1, 0, 10, true, false, false, -45, 0.1f, 2},
      {"wheelie coasting", 0, 0, 10, true, false, false, -45, 0, 2},
      {"wheelie coasting on the clutch", 0, 0, 10, true, false, true, -45, 0.2f, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetGrounded(c.driveGrounded, c.steerGrounded);
    SetPose(c.pitch);
    Hold(c.throttle, c.brake, 0, 0, c.clutch);
    Body->SetDrag(0);
    Body->SetAngularDrag(kUntouched);
    StepsAt(c.speed * 3.6f, 1);
    EXPECT_NEAR(Body->Drag(), c.drag, 1e-4f);
    EXPECT_NEAR(Body->AngularDrag(), c.angularDrag, 0.05f);
  }
}

TEST_F(SteeringLeanTest, OverRevvingAddsDrag) {
  // After a downshift at high wheel speed the ratio can stand above 1 for a while.
  Hold(1, 0, 0, 0, false);
  Bike->EngineSettings.CurrentGear = 1;
  SetDriveWheelKph(47 * 1.5f);  // the wheel will over-rev in first gear
  Input.GearDown = true;        // the rider shifts down
  StepsAt(30, 1);
  EXPECT_GT(Bike->CurrentRpmRatio(), 1);
  EXPECT_NEAR(Body->Drag(), Bike->CurrentRpmRatio() - 1, 1e-5f);
}

TEST_F(SteeringLeanTest, DriveWheelLateralGripRisesWithSpeed) {
  const std::pair<float, float> cases[] = {{0, 1}, {5, 1}, {12.5f, 1.5f}, {20, 2}, {90, 2}};
  for (auto [kph, grip] : cases) {
    StepsAt(kph, 1);
    EXPECT_NEAR(Rear->LateralGrip(), grip, 1e-3f) << kph << " km/h";
  }
}

TEST_F(SteeringLeanTest, BikeOnEndCrashesAfterExactlyOneSecondAndTouchDownResetsTheTimer) {
  constexpr float kOnEnd = -85;  // AF 0.056, nose up
  SetGrounded(false, false);
  StepsPosed(0, 25, kOnEnd);
  SetGrounded(true, false);  // the rear touches down: the count starts again
  StepsPosed(0, 1, kOnEnd);
  EXPECT_EQ(VelkoBike::VelkoBikeReadout(*Bike).WheelOffTime(), 0);
  SetGrounded(false, false);
  StepsPosed(0, 49, kOnEnd);
  EXPECT_FALSE(Bike->Crashed);
  StepsPosed(0, 1, kOnEnd);  // 50 steps of 0.02 s
  EXPECT_TRUE(Bike->Crashed);
  EXPECT_EQ(Crashes, 1);
  StepsPosed(0, 60, kOnEnd);
  EXPECT_EQ(Crashes, 1);
}

TEST_F(SteeringLeanTest, FlipOverRuleNeedsTheRearUpTheBikeOnEndAndASlowBike) {
  struct Case {
    const char* name;
    float pitch;
    bool driveGrounded;
    float kph;
    bool crashes;
  };
  const Case cases[] = {
      {"on end, rear up, still", -85, false, 0, true},
      {"on its nose, rear up, still", 80, false, 0, true},
      {"on end, rear down", -85, true, 0, false},
      {"on end, rear up, moving", -85, false, 8, false},
      {"steep wheelie at AF 0.3", -63, false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bike->Crashed = false;
    SetGrounded(true, false);
    Steps(1);  // the rear touches down: the wheel-off count starts again
    SetGrounded(c.driveGrounded, false);
    StepsPosed(c.kph, 60, c.pitch);
    EXPECT_EQ(Bike->Crashed, c.crashes);
  }
}

}  // namespace
