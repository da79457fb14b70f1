// The engine step on scripted wheels: gearbox decisions, throttle cut, rolling
// resistance, clutch, reverse, brakes and the front-lock release, rev limiter,
// burnout and smoke.
#include <gtest/gtest.h>

#include "bike/effects/BurnoutController.h"
#include "bike/vehicle/VelkoWheel.h"
#include "engine/platform/SettingsStore.h"
#include "tests/bike/vehicle/BikeRuleTestSupport.h"

using namespace bike_test;

namespace {

class EngineGearboxTest : public BikeRuleTest {
 protected:
  VelkoBike::VelkoBikeTestPeer Editor() { return VelkoBike::VelkoBikeTestPeer(*Bike); }
  // Rides at kph with the drive wheel rolling at that speed and full throttle.
  void RollAt(float kph, int steps, float throttle = 1) {
    for (int i = 0; i < steps; ++i) {
      Hold(throttle);
      SetDriveWheelKph(kph);
      StepsAt(kph, 1);
    }
  }
};

TEST_F(EngineGearboxTest, UpshiftsAtRatio096ThenCutsTheThrottleForATenthOfASecond) {
  // First gear tops at 47 km/h: the wheel at 0.955 of it does not shift, 0.97 does.
  RollAt(47 * 0.955f, 60);
  EXPECT_EQ(Bike->CurrentGear(), 0);
  EXPECT_TRUE(GearEvents.empty());
  Records.clear();
  RollAt(47 * 0.97f, 1);
  ASSERT_EQ(Bike->CurrentGear(), 1);
  ASSERT_EQ(GearEvents, std::vector<int>{1});
  // The ratio restarts at wheel speed / new top speed.
  EXPECT_NEAR(Bike->CurrentRpmRatio(), 47 * 0.97f / 77, 1e-3f);
  // The timer counts down before it is read, so the shift step and the four after it
  // make the 0.1 s; the fifth step after the shift has the throttle back.
  Records.clear();
  RollAt(47 * 0.97f, 8);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Records[i].throttle, 0) << "step " << i;
    EXPECT_EQ(Records[i].driveMotor, 0) << "step " << i;
  }
  EXPECT_EQ(Records[4].throttle, 1);
  EXPECT_GT(Records[4].driveMotor, 0);
}

TEST_F(EngineGearboxTest, AutomaticGearboxCoolsDownHalfASecondAndStopsAtTheTopGear) {
  // Keep the wheel at the top of whichever gear is engaged.
  int stepsSinceShift = 0;
  std::vector<int> gaps;
  for (int i = 0; i < 300; ++i) {
    Hold(1);
    float top = Bike->EngineSettings.CurrentTopSpeed();
    SetDriveWheelKph(top * 0.99f);  // the revs climb to the upshift point within the cool-down
    size_t before = GearEvents.size();
    StepsAt(top * 0.99f, 1);
    ++stepsSinceShift;
    if (GearEvents.size() != before) {
      gaps.push_back(stepsSinceShift);
      stepsSinceShift = 0;
    }
  }
  EXPECT_EQ(GearEvents, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(Bike->CurrentGear(), 4);
  // 25 steps of cool-down (0.5 s), then the shift on the next step.
  for (size_t i = 1; i < gaps.size(); ++i) EXPECT_EQ(gaps[i], 26) << "shift " << i;
}

TEST_F(EngineGearboxTest, DownshiftsWhenRollingOffBelowHalfTheGearsTopSpeed) {
  Bike->EngineSettings.CurrentGear = 2;  // 101 km/h gear
  RollAt(52, 30, 0);
  EXPECT_EQ(Bike->CurrentGear(), 2);
  RollAt(50, 1, 0);
  EXPECT_EQ(Bike->CurrentGear(), 1);
  EXPECT_EQ(GearEvents, std::vector<int>{-1});
  EXPECT_NEAR(Bike->CurrentRpmRatio(), 50.f / 77, 1e-3f);
}

TEST_F(EngineGearboxTest, GearChangesWaitWhileClutchSkidAirOrNoseHigh) {
  struct Case {
    const char* name;
    bool clutch, skid, driveGrounded;
    float pitch;
  };
  const Case cases[] = {
      {"clutch held", true, false, true, 0},
      {"rear wheel skidding", false, true, true, 0},
      {"rear wheel in the air", false, false, false, 0},
      {"nose up 20 degrees (AF < 0.8)", false, false, true, -20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bike->EngineSettings.CurrentGear = 0;
    GearEvents.clear();
    Rear->SetSkidding(c.skid, false);
    SetGrounded(c.driveGrounded, true);
    for (int i = 0; i < 100; ++i) {  // the revs reach the upshift point after 48 steps
      SetPose(c.pitch);
      Hold(1, 0, 0, 0, c.clutch);
      SetDriveWheelKph(47);
      StepsAt(47, 1);
    }
    ASSERT_GE(Bike->CurrentRpmRatio(), 0.96f) << "the revs did not reach the upshift point";
    EXPECT_TRUE(GearEvents.empty());
  }
}

TEST_F(EngineGearboxTest, RequestsShiftInBothModesAndNothingHappensPastTheEnds) {
  engine::SettingsStore::SetInt("manualGear", 1);
  Bike->UpdateBikeGear();
  ASSERT_TRUE(Editor().IsManual());
  RollAt(47 * 0.99f, 40);
  EXPECT_TRUE(GearEvents.empty());  // no automatic shifts in manual mode

  Input.GearUp = true;
  RollAt(30, 1);
  EXPECT_EQ(Bike->CurrentGear(), 1);
  EXPECT_FALSE(Input.GearUp);  // consumed

  Bike->EngineSettings.CurrentGear = 4;
  GearEvents.clear();
  Input.GearUp = true;
  RollAt(30, 1);
  EXPECT_EQ(Bike->CurrentGear(), 4);
  EXPECT_FALSE(Input.GearUp);
  Bike->EngineSettings.CurrentGear = 0;
  Input.GearDown = true;
  RollAt(30, 1);
  EXPECT_EQ(Bike->CurrentGear(), 0);
  EXPECT_TRUE(GearEvents.empty());

  engine::SettingsStore::SetInt("manualGear", 0);
  Bike->UpdateBikeGear();
  EXPECT_FALSE(Editor().IsManual());
}

TEST_F(EngineGearboxTest, RollingResistanceIsEngineBrakingByGearAndFadesWithTheClutch) {
  struct Case {
    const char* name;
    int gear;
    float kph, throttle;
    bool clutch, grounded;
    float rolling;
  };
  const Case cases[] = {
      {"first gear, rolling off", 0, 30, 0, false, true, 3},
      {"second gear, rolling off", 1, 30, 0, false, true, 25},
      {"third gear, rolling off", 2, 30, 0, false, true, 20},
      {"fourth gear, rolling off", 3, 30, 0, false, true, 15},
      {"fifth gear, rolling off", 4, 30, 0, false, true, 10},
      {"below 10 km/h", 3, 8, 0, false, true, 3},
      {"under throttle", 3, 30, 1, false, true, 3},
      {"clutch at 10 km/h", 3, 10, 0, true, true, 30},
      {"clutch at 30 km/h", 3, 30, 0, true, true, 15},
      {"clutch at 50 km/h", 3, 50, 0, true, true, 0},
      {"clutch at 8 km/h", 3, 8, 0, true, true, 3},
      {"in the air", 3, 30, 0, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bike->EngineSettings.CurrentGear = c.gear;
    SetGrounded(c.grounded, true);
    Hold(c.throttle, 0, 0, 0, c.clutch);
    SetDriveWheelKph(c.kph);
    StepsAt(c.kph, 1);
    EXPECT_NEAR(Last.driveRolling, c.rolling, 1e-3f);
  }
}

TEST(VelkoWheelTest, RollingResistanceByGearIndexOutsideTheBike) {
  // Gear indices 5 and beyond exist only on bikes with more gears.
  engine::ScriptedWheel wheel;
  wheel.SetRollingResistanceTorque(4);
  Plugins::VelkoBike::VelkoWheel w;
  w.WheelController = &wheel;
  w.Initialize();
  const std::pair<int, float> cases[] = {{-1, 4}, {0, 4}, {1, 25}, {5, 5}, {6, 4}};
  for (auto [gear, torque] : cases) {
    w.UpdateRollingResistanceTorque(gear);
    EXPECT_EQ(wheel.RollingResistanceTorque(), torque) << "gear " << gear;
  }
}

TEST_F(EngineGearboxTest, ClutchRevsFreelyAndTheRatioFallsBackAfterwards) {
  for (int i = 0; i < 25; ++i) {
    Hold(1, 0, 0, 0, true);
    SetDriveWheelKph(0);
    StepsAt(0, 1);
    EXPECT_EQ(Last.driveMotor, 0);
  }
  EXPECT_NEAR(Bike->CurrentRpmRatio(), 0.5f, 1e-4f);  // 1.0 per second
  for (int i = 0; i < 10; ++i) {
    Hold(0, 0, 0, 0, false);
    SetDriveWheelKph(0);
    StepsAt(0, 1);
  }
  EXPECT_NEAR(Bike->CurrentRpmRatio(), 0.3f, 1e-4f);  // back toward the wheel at 1.0 per second
}

TEST_F(EngineGearboxTest, BrakingToAStandstillReversesUpToFiveKmh) {
  Hold(0, 1);
  StepsAt(0.5f, 1);
  ASSERT_TRUE(Editor().Reversing());
  for (float kph : {0.5f, 3.f, 4.9f}) {
    Hold(0, 1);
    StepsAt(kph, 1);
    EXPECT_NEAR(Last.driveMotor, -Bike->CurrentTorque(), 1e-3f) << kph;
  }
  Hold(0, 1);
  StepsAt(5, 1);
  EXPECT_EQ(Last.driveMotor, 0);
  Hold(1, 0);
  StepsAt(4, 1);
  EXPECT_FALSE(Editor().Reversing());
  EXPECT_GT(Last.driveMotor, 0);
}

TEST_F(EngineGearboxTest, FrontBrakeReleasesForTenStepsEachTimeTheFrontLocks) {
  Front->SetRpm(300);
  Hold(0, 1);
  StepsAt(40, 1);
  EXPECT_FLOAT_EQ(Last.steerBrake, 400);
  for (int lock = 0; lock < 2; ++lock) {
    SCOPED_TRACE(lock == 0 ? "first lock" : "second lock");
    Front->SetRpm(0.05f);  // locked
    Hold(0, 1);
    StepsAt(40, 1);
    EXPECT_TRUE(Last.abs);
    EXPECT_EQ(Last.steerBrake, 0);
    Front->SetRpm(-300);  // rolling again (backwards does not count as locked)
    int released = 1;
    while (Editor().SteerWheel().ABS && released < 20) {
      Hold(0, 1);
      StepsAt(40, 1);
      EXPECT_EQ(Last.steerBrake, 0);
      ++released;
    }
    EXPECT_EQ(released, 10);
    Hold(0, 1);
    StepsAt(40, 1);
    EXPECT_FLOAT_EQ(Last.steerBrake, 400);
  }
}

TEST_F(EngineGearboxTest, RevLimiterBackfiresOnceCutsTheIgnitionAndSkipsOneTriggerAfterALanding) {
  RollAt(47 * 1.01f, 1);  // at the gear's maximum
  EXPECT_EQ(Backfires, 1);
  EXPECT_TRUE(Bike->EngineSettings.CuttingIgnition);
  EXPECT_EQ(Last.driveMotor, 0);
  int cut = 1;
  while (Bike->EngineSettings.CuttingIgnition && cut < 20) {
      RollAt(40, 1);
    ++cut;
  }
  EXPECT_EQ(cut, 6);  // 0.12 s
  EXPECT_EQ(Backfires, 1);

  // In the air with the throttle open: the free wheel hits the limiter.
  SetGrounded(false, false);
  Rear->SetRpm(RpmForKph(60));
  Hold(1);
  StepsAt(40, 1);
  EXPECT_EQ(Backfires, 2);
  EXPECT_TRUE(Bike->IsAirborne);
  // Touch-down: the spin matches the body speed and the next trigger is ignored.
  SetGrounded(true, true);
  Hold(1);
  StepsAt(40, 1);
  EXPECT_FALSE(Bike->IsAirborne);
  EXPECT_FALSE(Bike->EngineSettings.CuttingIgnition);
  EXPECT_NEAR(Last.driveSpin, 40 * 25 / (WheelRadius * 9.424778f) / 9.55f, 1e-3f);
  EXPECT_TRUE(Bike->JustLanded);
  RollAt(47 * 1.01f, 1);
  EXPECT_FALSE(Bike->JustLanded);
  EXPECT_EQ(Backfires, 2);
  EXPECT_FALSE(Bike->EngineSettings.CuttingIgnition);
}

TEST_F(EngineGearboxTest, BurnoutStartsWithThrottleAndBrakeAndLeavesTheWheelSpinning) {
  auto& smoke = Bike->GetSceneObject().AddComponent<VelkoBike::Effects::BurnoutController>();
  EditParts(*Bike, [&](VelkoBike::VelkoBikeParts& p) { p.BurnoutController = &smoke; });
  Bike->Initialize();  // captures the wheel's own grips
  Hold(1, 1);
  StepsAt(2, 1);
  ASSERT_TRUE(Bike->Burnout());
  EXPECT_FLOAT_EQ(Last.driveFrictionCircle, 1);
  EXPECT_FLOAT_EQ(Last.driveLateralGrip, 0.3f);
  EXPECT_FLOAT_EQ(Last.driveLongitudinalGrip, 0.1f);
  Hold(1, 1);
  StepsAt(2, 1);
  EXPECT_FLOAT_EQ(Last.driveLongitudinalGrip, 0.1f);  // the grip rule keeps it low
  EXPECT_EQ(smoke.EmittedCount(), 0);                 // smoke only on asphalt or in a skid
  Rear->SetSkidding(true, false);
  Hold(1, 1);
  StepsAt(2, 1);
  EXPECT_EQ(smoke.EmittedCount(), 1);
  Rear->SetSkidding(false, false);

  Hold(1, 0);  // brake released: the burnout ends
  StepsAt(2, 1);
  EXPECT_FALSE(Bike->Burnout());
  EXPECT_FLOAT_EQ(Last.driveFrictionCircle, 0.1f);
  EXPECT_FLOAT_EQ(Last.driveLateralGrip, Editor().DriveWheel().InitialLateralGrip());
  EXPECT_FLOAT_EQ(Last.driveLongitudinalGrip, 1.8f);
  EXPECT_FLOAT_EQ(Last.driveSpin, 500);
  Hold(1, 0);
  StepsAt(2, 1);
  EXPECT_FLOAT_EQ(Last.driveSpin, 500);  // only once, when it ends

  Hold(1, 1, 0, 0, true);  // the clutch ends a burnout too
  StepsAt(2, 1);
  EXPECT_FALSE(Bike->Burnout());
}

TEST_F(EngineGearboxTest, BurnoutAtHighRevsLocksTheGearboxUntilTheRevsDrop) {
  for (int i = 0; i < 100 && Bike->CurrentRpmRatio() < 0.95f; ++i) {  // revving on the clutch
    Hold(1, 0, 0, 0, true);
    StepsAt(0, 1);
  }
  ASSERT_GE(Bike->CurrentRpmRatio(), 0.95f);
  Rear->SetSkidding(true, false);
  SetDriveWheelKph(47 * 0.95f);
  Hold(1, 1);
  StepsAt(5, 1);
  EXPECT_TRUE(Editor().LockedBurnoutGear());
  Rear->SetSkidding(false, false);
  Hold(0, 0);
  StepsAt(5, 1);
  EXPECT_FALSE(Editor().LockedBurnoutGear());
}

TEST_F(EngineGearboxTest, LateralStiffnessAndLongitudinalGripOfTheDriveWheel) {
  EditParts(*Bike, [](VelkoBike::VelkoBikeParts& p) {
    p.DriveWheel.MinimumLateralStiffness = 0.4f;
    p.DriveWheel.MaximumLateralStiffness = 1.2f;
  });
  struct Case {
    float kph, throttle, brake;
    float stiffness, longGrip;
  };
  // Captured grip 1.8 rises toward MaximumLongitudinalGrip 2 by 100 km/h under throttle.
  const Case cases[] = {
      {0, 0, 0, 0.4f, 2},      {25, 0, 0, 0.8f, 2},     {50, 0, 0, 1.2f, 2},    {80, 0, 0, 1.2f, 2},
      {50, 1, 0, 0.6f, 1.9f},  {25, 1, 0, 0.5f, 1.85f}, {100, 1, 0, 0.6f, 2},   {50, 0, 1, 1.2f, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kph << " km/h, throttle " << c.throttle << ", brake " << c.brake);
    Hold(c.throttle, c.brake);
    SetDriveWheelKph(c.kph);
    StepsAt(c.kph, 1);
    EXPECT_NEAR(Last.driveLateralStiffness, c.stiffness, 1e-3f);
    EXPECT_NEAR(Last.driveLongitudinalGrip, c.longGrip, 1e-3f);
  }
}

TEST_F(EngineGearboxTest, TorqueReadOuts) {
  auto& e = Bike->EngineSettings;
  e.EngineTorqueCurve = engine::AnimationCurve::Linear(0, 0.5f, 1, 1);
  e.IsTurbocharged = true;
  e.TurboAddedTorqueCurve = engine::AnimationCurve::Constant(0, 1, 0.5f);
  e.MaxTurboTorque = 40;
  e.CurrentGear = 1;  // ratio 3
  struct Case {
    float ratio, torque, turbo;
  };
  const Case cases[] = {{0, 0.5f * 200 * 3 + 20, 20}, {0.5f, 0.75f * 200 * 3 + 20, 20},
                        {0.975f, 0.9875f * 200 * 3 + 10, 10}, {1, 200 * 3, 0}};
  for (const auto& c : cases) {
    Editor().SetCurrentRpmRatio(c.ratio);
    EXPECT_NEAR(Bike->CurrentTurboTorque(), c.turbo, 1e-3f) << c.ratio;
    EXPECT_NEAR(Bike->CurrentTorque(), c.torque, 1e-2f) << c.ratio;
    EXPECT_NEAR(Bike->CurrentTurboPressureFactor(), 0.5f, 1e-6f);
  }
  e.IsTurbocharged = false;
  EXPECT_EQ(Bike->CurrentTurboTorque(), 0);
  EXPECT_NEAR(Bike->MaxRpmForCurrentGear(), 25 / (0.3f * 9.424778f) * 77, 1e-2f);
}

TEST_F(EngineGearboxTest, LowSpeedWheelieCapsTheDriveTorque) {
  SetGrounded(true, false);
  for (int i = 0; i < 3; ++i) {
    Hold(1, 0, -1, 1);
    SetDriveWheelKph(15);
    StepsAt(15, 1);
  }
  EXPECT_TRUE(Editor().IsLowSpeedWheelie());
  EXPECT_LE(Last.driveMotor, 15);
  EXPECT_GT(Last.driveMotor, 0);
}

}  // namespace
