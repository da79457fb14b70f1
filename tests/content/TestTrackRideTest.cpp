// Rides on the test track with the starter bike on the real wheel colliders, driving
// BikeInput every frame the way a rider on the controls would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/TestTrack.h"
#include "engine/core/Time.h"
#include "engine/physics/IWheel.h"
#include "engine/physics/RigidBody.h"
#include "tests/content/RideTestSupport.h"

using namespace ride_test;

namespace {

class TestTrackRideTest : public RideTest {
 protected:
  void SetUp() override {
    RideTest::SetUp();
    Listen();
  }
  // Counts the bike's gear changes and crashes.
  void Listen() {
    Bike->GearChanged.Add([this](int d) { Gears.push_back(d); });
    Bike->BikeCrashed.Add([this] { ++Crashes; });
  }
  std::vector<int> Gears;
  int Crashes = 0;
};

class TopSpeedRideTest : public TestTrackRideTest, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    RideTest::SetUp();
    UseBike(GetParam());
    Listen();
  }
};

TEST_P(TopSpeedRideTest, FullThrottleFromRestGoesThroughAllFiveGearsToTopSpeed) {
  ASSERT_EQ(Bike->NameCode, GetParam());
  ASSERT_EQ(Bike->CurrentGear(), 0);
  float minSpeed = 1e9f, maxSpeed = 0, maxSideways = 0, maxLean = 0;
  float t0 = engine::Time::TimeSeconds();
  Ride(40, [&](BikeInput& in) {
    in.Throttle = 1;
    float t = engine::Time::TimeSeconds() - t0;
    if (t > 30) {
      minSpeed = std::min(minSpeed, Speed());
      maxSpeed = std::max(maxSpeed, Speed());
    }
    maxSideways = std::max(maxSideways, std::fabs(Bike->GetTransform().Position().x));
    maxLean = std::max(maxLean, std::fabs(Bike->CurrentSignedLean()));
  });
  EXPECT_EQ(Gears, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(Bike->CurrentGear(), 4);
  // Settled within 5 % of the last gear's 131 km/h over the last 10 s.
  EXPECT_GE(minSpeed, 131 * 0.95f);
  EXPECT_LE(maxSpeed, 131 * 1.05f);
  EXPECT_FALSE(Bike->Crashed);
  EXPECT_LT(maxSideways, 1.0f);  // straight down the straight
  EXPECT_LT(maxLean, 1.0f);
  EXPECT_EQ(Bike->GroundType, Plugins::VelkoBike::GroundType::Asphalt);
}

INSTANTIATE_TEST_SUITE_P(Bikes, TopSpeedRideTest, testing::Values("bike", "kp125t"));

TEST_F(TestTrackRideTest, FullBrakeFromSixtyStopsOnAsphaltWithoutACrash) {
  ASSERT_TRUE(RideUpTo(60));
  float start = Bike->GetTransform().Position().z;
  float seconds = 0, toWalkingPace = -1, minPitch = 0, maxPitch = 0;
  bool stoppie = false;
  Ride(
      6,
      [&](BikeInput& in) {
        in.Throttle = 0;
        in.Brake = 1;
        seconds += engine::Time::DeltaTime();
        if (toWalkingPace < 0 && Speed() < 5) toWalkingPace = seconds;
        if (seconds > 0.25f) {  // the squat of the launch is still settling before that
          minPitch = std::min(minPitch, Pitch());
          maxPitch = std::max(maxPitch, Pitch());
        }
        stoppie = stoppie || Bike->IsStoppieing();
      },
      [&] { return Speed() < 1; });
  float distance = Bike->GetTransform().Position().z - start;
  EXPECT_LT(Speed(), 1);
  EXPECT_FALSE(Bike->Crashed);
  EXPECT_EQ(Crashes, 0);
  EXPECT_FALSE(stoppie);  // the brake alone does not lift the rear
  // A light bike on its front brake: about 0.8 g, down to walking pace in some 2 s
  // and 15-25 m; the front-lock release makes the last metre slow.
  EXPECT_GT(toWalkingPace, 1.5f);
  EXPECT_LT(toWalkingPace, 3.0f);
  EXPECT_LT(seconds, 5.0f);
  EXPECT_GT(distance, 12);
  EXPECT_LT(distance, 30);
  EXPECT_LT(maxPitch, 8);   // the front dives a little
  EXPECT_GT(minPitch, -3);
  EXPECT_EQ(Bike->GroundType, Plugins::VelkoBike::GroundType::Asphalt);
  // Let go of the brake: it stays stopped (holding it would reverse).
  Ride(2, [](BikeInput& in) { in.Brake = 0; });
  EXPECT_LT(Speed(), 5);
}

TEST_F(TestTrackRideTest, AtSpeedTheBikeStaysUprightByItselfAndComesBackUpAfterASwerve) {
  ASSERT_TRUE(RideUpTo(80));
  bool bothDown = true;
  float maxLean = 0;
  auto watch = [&] {
    bothDown = bothDown && Bike->DriveWheel()->IsGrounded() && Bike->SteerWheel()->IsGrounded();
    maxLean = std::max(maxLean, std::fabs(Bike->CurrentSignedLean()));
  };
  // Hands off the bars at part throttle: no lean creeps in.
  Ride(3, [&](BikeInput& in) {
    in.Throttle = 0.6f;
    watch();
  });
  EXPECT_LT(maxLean, 0.5f);
  // A swerve: right, left, let go.
  Ride(0.6f, [&](BikeInput& in) { in.Horizontal = 1; });
  Ride(0.6f, [&](BikeInput& in) { in.Horizontal = -1; });
  Ride(2.5f, [&](BikeInput& in) { in.Horizontal = 0; });
  maxLean = 0;
  // Rolling off and coasting upright.
  Ride(5, [&](BikeInput& in) {
    in.Throttle = 0;
    watch();
  });
  EXPECT_LT(maxLean, 1.0f);
  EXPECT_TRUE(bothDown);
  EXPECT_FALSE(Bike->Crashed);
  EXPECT_EQ(Crashes, 0);
  EXPECT_GT(Speed(), 60);
}

TEST_F(TestTrackRideTest, PullingBackAtFortyLiftsTheFrontAndAFeedbackRiderHoldsIt) {
  ASSERT_TRUE(RideUpTo(40));
  float lifted = -1, t = 0;
  Ride(
      1.0f,
      [&](BikeInput& in) {
        in.Throttle = 1;
        in.Vertical = -1;
        t += engine::Time::DeltaTime();
      },
      [&] { return Bike->IsWheeling(); });
  ASSERT_TRUE(Bike->IsWheeling()) << "front still down after 1 s";
  lifted = t;
  EXPECT_LE(lifted, 1.0f);

  // The rider holds the nose about 25 degrees up by modulating the pull-back.
  constexpr float kTarget = -25;
  int frames = 0, wheeling = 0;
  float highest = 0;
  Ride(5, [&](BikeInput& in) {
    float pitchRate = Bike->GetTransform().InverseTransformDirection(Bike->Body()->AngularVelocity()).x *
                      57.29578f;  // degrees per second, positive nose down
    float error = Pitch() - kTarget;  // positive: the nose is too low
    in.Throttle = 1;
    in.Vertical = std::clamp(-0.08f * error - 0.02f * pitchRate, -1.f, 0.4f);
    ++frames;
    if (Bike->IsWheeling()) ++wheeling;
    highest = std::min(highest, Pitch());
  });
  EXPECT_FALSE(Bike->Crashed);
  EXPECT_GE(wheeling, frames * 95 / 100) << "wheeling in " << wheeling << " of " << frames << " frames";
  EXPECT_GT(highest, -70);  // never looped
}

TEST_F(TestTrackRideTest, BrakeAndForwardLeanAtFiftyGiveAStoppieAndTheBikeComesBack) {
  ASSERT_TRUE(RideUpTo(50));
  Ride(
      1.5f,
      [](BikeInput& in) {
        in.Throttle = 0;
        in.Brake = 1;
        in.Vertical = 1;
      },
      [&] { return Bike->IsStoppieing(); });
  ASSERT_TRUE(Bike->IsStoppieing());
  EXPECT_GT(Pitch(), 3);  // nose down, rear up
  float steepest = 0;
  Ride(3, [&](BikeInput& in) {
    in.Brake = 0;
    in.Vertical = 0;
    steepest = std::max(steepest, Pitch());
  });
  EXPECT_LT(steepest, 60);
  EXPECT_FALSE(Bike->Crashed);
  EXPECT_TRUE(Bike->DriveWheel()->IsGrounded());
  EXPECT_TRUE(Bike->SteerWheel()->IsGrounded());
}

TEST_F(TestTrackRideTest, AHeldStoppieFromSixtyNeverGainsSpeedAndSlowsToWalkingPace) {
  ASSERT_TRUE(RideUpTo(60));
  const float start = Speed();
  float previous = start, fastest = start, steepest = 0, seconds = 0;
  int frames = 0, stoppieFrames = 0, gains = 0;
  Ride(
      5,
      [&](BikeInput& in) {
        in.Throttle = 0;
        in.Brake = 1;
        in.Vertical = 1;
        seconds += engine::Time::DeltaTime();
        float now = Speed();
        fastest = std::max(fastest, now);
        if (seconds > 0.1f && now > previous + 0.05f) ++gains;  // after the throttle has let go
        previous = now;
        steepest = std::max(steepest, Pitch());
        ++frames;
        if (Bike->IsStoppieing()) ++stoppieFrames;
      },
      [&] { return Speed() < 5; });
  // A real stoppie: the rear up for most of the stop, the nose well down.
  EXPECT_GE(stoppieFrames, frames * 6 / 10) << stoppieFrames << " of " << frames << " frames";
  EXPECT_GT(steepest, 30);
  // The brake holds the front against the whole bike: it never speeds up.
  EXPECT_EQ(gains, 0);
  EXPECT_LT(fastest, start + 0.5f);
  EXPECT_LT(Speed(), 5);
  EXPECT_LT(seconds, 4);
  EXPECT_FALSE(Bike->Crashed);
  EXPECT_EQ(Crashes, 0);
}

TEST_F(TestTrackRideTest, BikeLaidOnItsBackAgainstTheWallCrashesAfterOneSecondAndRidesAgainAfterAReset) {
  // Tipped back past vertical (pitch -100), its seat against the wall: AF 0.11, the
  // rear wheel in the air, standing still.
  const auto& wall = content::TestTrack::WallCenter;
  Place({wall.x, 1.1f, wall.z + 0.5f + 1.3f});
  Bike->GetTransform().SetEulerAngles({-100, 0, 0});
  float t = 0;
  Ride(
      1.5f, [&](BikeInput& in) { t += engine::Time::DeltaTime(); }, [&] { return Bike->Crashed; });
  ASSERT_TRUE(Bike->Crashed);
  EXPECT_EQ(Crashes, 1);
  EXPECT_NEAR(t, 1.0f, 0.05f);
  EXPECT_LE(Bike->CurrentAngleFactor(), 0.2f);
  EXPECT_EQ(Bike->CurrentGear(), 0);

  // The ride systems put the bike back on the straight and reset it.
  Place(content::TestTrack::Start);
  Bike->ResetBike();
  EXPECT_FALSE(Bike->Crashed);
  Ride(1);
  ASSERT_TRUE(RideUpTo(60, 10));
  EXPECT_FALSE(Bike->Crashed);
  EXPECT_GE(Gears.size(), 1u);
}

TEST_F(TestTrackRideTest, SameInputGivesTheSameRide) {
  auto ride = [&] {
    Place(content::TestTrack::Start);
    Ride(1);
    Ride(6, [](BikeInput& in) {
      in.Throttle = 1;
      in.Horizontal = 0.3f;
    });
    return Bike->GetTransform().Position();
  };
  engine::Vec3 first = ride();
  // A second engine from scratch replays it bit for bit.
  TearDown();
  SetUp();
  engine::Vec3 second = ride();
  EXPECT_EQ(first, second);
}

}  // namespace
