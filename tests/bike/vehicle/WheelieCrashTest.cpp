// Pitch momentum (wheelies and stoppies), airborne control, bounce, crashes and reset,
// on scripted wheels. Pull() puts the pose back before every step, so the angle
// factor stays where the case wants it.
#include <gtest/gtest.h>

#include <cmath>

#include "bike/effects/BikeSfxs.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "framework/console/TaConsole.h"
#include "tests/bike/vehicle/BikeRuleTestSupport.h"

using namespace bike_test;

namespace {

// Drives a bike on scripted wheels through chosen sticks, speeds and poses, then checks the pitch
// momentum m, the body's pitch rate, the brakes and the crash state that result. Negative m lifts
// the nose, positive m drops it. A case sets its start with SetMomentum(), SetPose() or
// SetGrounded(), runs fixed steps, and reads either the bike or the values that Last holds from
// the step. A step lasts 0.02 s, the dt behind the expected numbers. The crash cases call the bike
// directly, and the sound picker is tested alone, without a bike.
class WheelieCrashTest : public BikeRuleTest {
 protected:
  float Momentum() const { return VelkoBike::VelkoBikeReadout(*Bike).RotationalMomentum().x; }
  void SetMomentum(float m) { VelkoBike::VelkoBikeTestPeer(*Bike).SetRotationalMomentum(m); }
  // n steps at kph holding the pose and the sticks.
  void Pull(float kph, int n, float throttle, float vertical, float brake = 0, bool clutch = false,
            float horizontal = 0, float pitch = 0) {
    for (int i = 0; i < n; ++i) {
      SetPose(pitch);
      Hold(throttle, brake, vertical, horizontal, clutch);
      StepsAt(kph, 1);
    }
  }
};

// Counts steps across three pulls: 1 gives -0.02, 9 give -0.18, and 14 would give -0.28 but stop
// at the limit. The level pose keeps AF at 1, so the limit is the full -0.2.
TEST_F(WheelieCrashTest, PullingBackFallsByDtPerStepToTheLowerLimit) {
  Pull(40, 1, 1, -1);
  EXPECT_NEAR(Momentum(), -0.02f, 1e-6f);
  Pull(40, 8, 1, -1);
  EXPECT_NEAR(Momentum(), -0.18f, 1e-5f);
  Pull(40, 5, 1, -1);
  EXPECT_NEAR(Momentum(), -0.2f, 1e-6f);  // -0.2 x clamp(AF, 0.5, 1)
}

struct LimitCase {
  const char* name;
  float kph, throttle, vertical, horizontal;
  bool clutch;
  float pitch;
  float lower;
};

TEST_F(WheelieCrashTest, LowerLimitByAngleClutchAndLowSpeedWheelie) {
  const LimitCase cases[] = {
      {"level", 40, 1, -1, 0, false, 0, -0.2f},
      {"nose up 45 (AF 0.5)", 40, 1, -1, 0, false, -45, -0.1f},
      {"nose up 63 (AF 0.3, clamped to 0.5)", 40, 1, -1, 0, false, -63, -0.1f},
      {"clutch held", 40, 0, -1, 0, true, 0, -0.4f},
      {"low-speed wheelie", 20, 1, -1, 1, false, 0, -0.4f},
      {"low-speed wheelie on the clutch", 20, 1, -1, 1, true, 0, -0.8f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A low-speed wheelie pulled on the clutch takes m to the deepest limit of all, -0.8.
    Pull(20, 60, 1, -1, 0, true, 1);
    // Starting from -0.8, at or below each row's limit, a single step is enough to bring m to that
    // limit. From zero the same step would only show the pull rate, -0.02.
    Pull(c.kph, 1, c.throttle, c.vertical, 0, c.clutch, c.horizontal, c.pitch);
    EXPECT_NEAR(Momentum(), c.lower, 1e-4f);
  }
}

TEST_F(WheelieCrashTest, MomentumRulesByStickThrottleAndSpeed) {
  struct Case {
    const char* name;
    float start;
    float kph, throttle, vertical, brake;
    bool clutch;
    float pitch;
    float after;  // after one step
  };
  // Worked rows: a stoppie builds at twice dt, so 0 becomes 0.04, and from 0.19 the same step
  // would give 0.23 but stops at 0.2. At 72 degrees AF is 0.2, so the clutch pull adds -0.02 x 0.2
  // x 10 = -0.04 and ends at -0.14.
  const Case cases[] = {
      {"pull back, no throttle: decays by dt x AF", -0.1f, 40, 0, -1, 0, false, 0, -0.08f},
      {"pull back on the clutch: held", -0.1f, 40, 1, -1, 0, true, 0, -0.1f},
      {"pull back at walking pace: not a pull", -0.1f, 1.5f, 1, -1, 0, false, 0, -0.08f},
      {"stick forward with brake: a stoppie builds", 0, 50, 0, 1, 1, false, 0, 0.04f},
      {"stick forward, no brake: held", 0.1f, 50, 0, 1, 0, false, 0, 0.1f},
      {"stick forward with brake below 10 km/h: decays", 0.1f, 8, 0, 1, 1, false, 0, 0.08f},
      {"stick forward with brake on the clutch: decays", 0.1f, 50, 0, 1, 1, true, 0, 0.08f},
      {"stick forward above 100 km/h: not a stoppie", 0.1f, 105, 0, 1, 1, false, 0, 0.08f},
      {"released, level: decays by dt", 0.1f, 40, 0, 0, 0, false, 0, 0.08f},
      {"released on end: toward the upper limit at the fall force", 0, 0, 0, 0, 0, false, -85, 0.002f},
      {"clutch pull near the balance point", -0.1f, 40, 0, -1, 0, true, -72, -0.1f + 1 * -1 * 0.02f * 0.2f * 10},
      {"upper limit", 0.19f, 50, 0, 1, 1, false, 0, 0.2f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one bike, so m has to be written before each step or it would carry over from
    // the row above.
    SetMomentum(c.start);
    Pull(c.kph, 1, c.throttle, c.vertical, c.brake, c.clutch, 0, c.pitch);
    EXPECT_NEAR(Momentum(), c.after, 1e-4f);
  }
}

TEST_F(WheelieCrashTest, MomentumAddsToThePitchRateEveryStep) {
  // The pose is set once, not through Pull(), so the body's motion carries from step to step. The
  // steps add -0.02, -0.04 and -0.06, which is why the rate must end beyond the last m alone.
  SetPose(0);
  for (int i = 0; i < 3; ++i) {
    Hold(1, 0, -1);
    StepsAt(40, 1);
  }
  // m is -0.06 after three steps; the body's own pitch rate carries the earlier ones.
  EXPECT_NEAR(Last.momentum, -0.06f, 1e-4f);
  EXPECT_LT(Last.localAngularVelocity.x, -0.06f);
}

TEST_F(WheelieCrashTest, AboveThreeHundredKmhAHardPullCancelsTheBodysOwnPitchRate) {
  SetMomentum(-0.1f);
  SetPose(0);
  // The spin is laid along Right() after the pose is set, so it is pure pitch in the bike's own
  // axes. If it were kept, the rate would read near 1.4 instead of -0.1.
  Body->SetAngularVelocity(Bike->GetTransform().Right() * 1.5f);
  Hold(1, 0, -1);
  StepsAt(320, 1);
  EXPECT_NEAR(Last.localAngularVelocity.x, -0.1f, 1e-4f);  // only m is left
}

// Only the rear wheel touches and the nose is 45 degrees up. Brake input or a forward stick each
// sets the rear brake on its own, and a step with neither must clear the flag and the brake torque
// again.
TEST_F(WheelieCrashTest, BrakingOutOfAWheelieAppliesTheRearBrake) {
  SetGrounded(true, false);
  Pull(30, 1, 0, 0, 1, false, 0, -45);
  EXPECT_EQ(Last.rearBrake, 1);
  EXPECT_FLOAT_EQ(Last.driveBrake, 250);
  Pull(30, 1, 0, 1, 0, false, 0, -45);
  EXPECT_EQ(Last.rearBrake, 1);
  Pull(30, 1, 0, 0, 0, false, 0, -45);
  EXPECT_EQ(Last.rearBrake, 0);
  EXPECT_EQ(Last.driveBrake, 0);
}

TEST_F(WheelieCrashTest, WheelieEasesThrottleAndTurnsTheBody) {
  SetGrounded(true, false);
  SetPose(-30);
  Hold(1, 0, -1, 0.5f);
  Input.SmoothHorizontal = 0.5f;
  // Yaw is read before the step because the check is on the turn made in that one step, half a
  // degree for a half stick, not on the heading.
  float yaw = Bike->GetTransform().LocalEulerAngles().y;
  StepsAt(40, 1);
  EXPECT_FLOAT_EQ(Last.throttle, 0.5f);  // x wheelieThrottlePercentage
  EXPECT_NEAR(Bike->GetTransform().LocalEulerAngles().y - yaw, 0.5f, 1e-3f);
}

// Three phases on one bike: free flight, where a full stick adds 1 x 0.2 x 0.5 = 0.1 to the rate;
// a bounce, which sets the pitch rate to 3 at once and shuts out the stick; and a landing on both
// wheels, after which IsNegative() must read false.
TEST_F(WheelieCrashTest, AirborneStickRotatesTheBikeUnlessABounceIsInProgress) {
  SetGrounded(false, false);
  Hold(0, 0, 1);
  StepsAt(40, 1);
  EXPECT_NEAR(Last.localAngularVelocity.x, 0.1f + Last.momentum, 1e-3f);  // V x upper x 0.5
  SetPose(0);
  Bike->Bounce(3);
  EXPECT_NEAR(Bike->GetTransform().InverseTransformDirection(Body->AngularVelocity()).x, 3, 1e-4f);
  SetPose(0);
  Hold(0, 0, 1);
  StepsAt(40, 1);
  EXPECT_NEAR(Last.localAngularVelocity.x, Last.momentum, 1e-3f);  // no air control during a bounce
  SetGrounded(true, true);
  StepsAt(40, 1);
  EXPECT_FALSE(VelkoBike::VelkoBikeReadout(*Bike).IsNegative());
}

// Only the front wheel touches. At 30 degrees AF is 1 - 30/90 = 0.67 and just the yaw is stopped;
// at 60 degrees it is 0.33 and the pitch rate is stopped too.
TEST_F(WheelieCrashTest, StoppieLockStopsTheYawAndThePitchWhenSteep) {
  SetGrounded(false, true);
  SetPose(30);  // AF 0.67
  Body->SetAngularVelocity({0.4f, 1, 0});
  StepsAt(40, 1);
  EXPECT_NEAR(Body->AngularVelocity().y, 0, 1e-6f);
  EXPECT_GT(Body->AngularVelocity().x, 0.2f);  // kept, less the angular drag
  SetPose(60);  // AF 0.33
  // The spin is given again because the first step has already removed the yaw; without it the
  // second yaw check would pass whatever the step did.
  Body->SetAngularVelocity({0.4f, 1, 0});
  StepsAt(40, 1);
  EXPECT_NEAR(Body->AngularVelocity().x, 0, 1e-6f);
  EXPECT_NEAR(Body->AngularVelocity().y, 0, 1e-6f);
}

TEST_F(WheelieCrashTest, ConsoleCommandsTuneTheWheelieLive) {
  auto* console = taConsole::TaConsole::Instance();
  ASSERT_NE(console, nullptr);
  ASSERT_TRUE(console->HasMethod("updateWheelieSpeed"));
  ASSERT_TRUE(console->HasMethod("updateWheeliePull"));
  console->SubmitCommand("updateWheelieSpeed 0.05");
  EXPECT_TRUE(LogContains("Updating Wheelie Speed to: 0.05"));
  EXPECT_FLOAT_EQ(Bike->Settings().WheelieAngularVelocityLimits.x, 0.05f);
  SetMomentum(0);
  Pull(40, 1, 1, -1);
  EXPECT_NEAR(Momentum(), 0.05f, 1e-6f);  // a positive lower limit forces the nose down
  // The typed -2 is stored as 2, so the pull force stays positive. The bad commands below must
  // leave exactly this 2, which would expose a failed parse stored as zero.
  console->SubmitCommand("updateWheeliePull -2");
  EXPECT_FLOAT_EQ(Bike->Settings().WheeliePullForce, 2);
  // No access needed; a missing or bad value changes nothing.
  console->SubmitCommand("updateWheeliePull abc");
  console->SubmitCommand("updateWheeliePull");
  EXPECT_FLOAT_EQ(Bike->Settings().WheeliePullForce, 2);
  EXPECT_FALSE(LogContains("requires Dev Access"));
}

TEST_F(WheelieCrashTest, ConsoleCommandsOfADestroyedBikeAreGone) {
  engine::World::Get().DestroyImmediate(Bike->GetSceneObject());
  // Cleared after the destroy, so the text found below can only come from the command. Bike must
  // not be used from here on.
  ClearLog();
  taConsole::TaConsole::Instance()->SubmitCommand("updateWheeliePull 1");
  EXPECT_TRUE(LogContains("is no longer available"));  // refused: its owner is gone
}

struct CrashCase {
  const char* name;
  float kph;
  bool ignoreAirSpeed, riding, canCrash;
  bool crashes;
};

// The speed threshold lies between 20 and 30 km/h. ignoreAirSpeed lifts that test alone: a bike
// with no rider, or with crashes switched off, still refuses at 60.
TEST_F(WheelieCrashTest, CrashGating) {
  const CrashCase cases[] = {
      {"fast enough", 30, false, true, true, true},
      {"too slow", 20, false, true, true, false},
      {"too slow, speed ignored", 5, true, true, true, true},
      {"nobody rides it", 60, true, false, true, false},
      {"crashes switched off", 60, true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A bike that is still crashed raises no second event, so the flag and the counter are cleared
    // for each row.
    Bike->Crashed = false;
    Crashes = 0;
    Bike->Riding = c.riding;
    EditSettings(*Bike, [&](VelkoBike::VelkoBikeSettings& s) { s.CanCrash = c.canCrash; });
    // Third gear makes both outcomes visible: a crash drops to 0, a refused one leaves 3.
    Bike->EngineSettings.CurrentGear = 3;
    SetSpeed(c.kph);
    Bike->Crash(c.ignoreAirSpeed, false);
    EXPECT_EQ(Bike->Crashed, c.crashes);
    EXPECT_EQ(Crashes, c.crashes ? 1 : 0);
    EXPECT_EQ(Bike->CurrentGear(), c.crashes ? 0 : 3);
  }
}

TEST_F(WheelieCrashTest, OneEventPerCrashButTheSoundEachTime) {
  auto& sfxs = Bike->GetSceneObject().AddComponent<Plugins::VelkoBike::BikeSfxs>();
  // The two lists share no names, so the current clip tells which list was used: big at 60 km/h,
  // small at 30.
  sfxs._smallCrashes = {"small_a", "small_b"};
  sfxs._bigCrashes = {"big_a"};
  EditParts(*Bike, [&](VelkoBike::VelkoBikeParts& p) { p.BikeSfxs = &sfxs; });
  Hold(1);
  // Torque is put on the wheel by hand so that the zero read after the crash proves it was cut.
  Rear->SetMotorTorque(100);
  SetSpeed(60);
  Bike->Crash(false, true);
  EXPECT_EQ(Crashes, 1);
  EXPECT_EQ(sfxs.CurrentClip(), "big_a");
  EXPECT_EQ(Rear->MotorTorque(), 0);
  SetSpeed(30);
  Bike->Crash(false, true);
  EXPECT_EQ(Crashes, 1);
  EXPECT_EQ(sfxs.PlayCount(), 2);
  EXPECT_TRUE(sfxs.CurrentClip() == "small_a" || sfxs.CurrentClip() == "small_b");
  // A crashed bike's steps do nothing.
  Hold(1);
  StepsAt(30, 5);
  EXPECT_EQ(Rear->MotorTorque(), 0);
}

TEST_F(WheelieCrashTest, ResetBikeStopsTheBodyAndKeepsSpinGearAndMomentum) {
  SetSpeed(40);
  Bike->Crash(true, false);
  // Set after the crash, since a crash puts the gear to 0 and would hide whether ResetBike() keeps
  // it.
  Bike->EngineSettings.CurrentGear = 2;
  SetMomentum(-0.15f);
  Body->SetAngularVelocity({0.5f, 0, 0});
  Bike->ResetBike();
  EXPECT_FALSE(Bike->Crashed);
  EXPECT_EQ(Body->Velocity(), engine::Vec3{});
  EXPECT_EQ(Body->AngularVelocity(), (engine::Vec3{0.5f, 0, 0}));
  EXPECT_EQ(Bike->CurrentGear(), 2);
  EXPECT_FLOAT_EQ(Momentum(), -0.15f);
}

TEST(BikeSfxsTest, PicksFromTheListOfTheCrashTypeAndSkipsAnEmptyList) {
  // A fixed seed makes the picks repeatable. With three clips and 60 draws, missing one would be
  // very unlikely even with another seed.
  engine::Random::InitState(7);
  Plugins::VelkoBike::BikeSfxs sfxs;
  sfxs.PlayCrashSound(1);  // no clips at all: nothing plays
  EXPECT_EQ(sfxs.PlayCount(), 0);
  EXPECT_FALSE(sfxs.IsPlaying());
  sfxs._smallCrashes = {"s1", "s2", "s3"};
  sfxs._bigCrashes = {"b1", "b2"};
  bool seen[3] = {};
  for (int i = 0; i < 60; ++i) {
    sfxs.PlayCrashSound(0);
    ASSERT_EQ(sfxs.CurrentClip()[0], 's');
    // The clip's digit becomes the index, "s1" to 0 and "s3" to 2. The ASSERT above ends the test
    // before a name from the other list could be used here.
    seen[sfxs.CurrentClip()[1] - '1'] = true;
    EXPECT_GE(sfxs.CurrentPitch(), 0.5f);
    EXPECT_LE(sfxs.CurrentPitch(), 1.5f);
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  sfxs.PlayCrashSound(1);
  EXPECT_EQ(sfxs.CurrentClip()[0], 'b');
  // A copy of the name, taken before the next call, so the comparison is with the earlier clip and
  // not with whatever is current afterwards.
  std::string clip = sfxs.CurrentClip();
  sfxs.PlayCrashSound(7);  // another type replays the current clip
  EXPECT_EQ(sfxs.CurrentClip(), clip);
  EXPECT_TRUE(sfxs.IsPlaying());
}

}  // namespace
