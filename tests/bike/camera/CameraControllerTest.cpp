// The riding camera on a bike with scripted wheels (one 0.02 s physics step per frame):
// how fast the heading follows, the drag and its recentring, the crash freeze and the
// re-aim after a reset, the view switch's fields of view, the first-person pitch, and
// the graphics keys.
#include <gtest/gtest.h>

#include <cmath>

#include "bike/camera/BikeCameraChanger.h"
#include "bike/camera/CameraFollowers.h"
#include "bike/camera/CameraController.h"
#include "bike/camera/GraphicsPresets.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "framework/injection/Container.h"
#include "tests/bike/vehicle/BikeRuleTestSupport.h"

namespace {

using engine::Mathf;
using engine::Vec3;
using Game::Entities::CameraController;

// Holds one camera rig beside the scripted bike of BikeRuleTest. Camera, controller and view
// changer sit on the same object, as the tests switch views through one and read the result from
// another.
class CameraControllerTest : public bike_test::BikeRuleTest {
 protected:
  void SetUp() override {
    // The base set-up comes first: the head below is parented to the Bike it provides.
    BikeRuleTest::SetUp();
    auto& rig = engine::SceneObject::Create("Bike Camera");
    Cam = &rig.AddComponent<engine::Camera>();
    Controller = &rig.AddComponent<CameraController>();
    Controller->_camera = Cam;
    // The third-person eye sits 4.5 behind the bike, which is why later tests can ask for more
    // than 3 with room to spare.
    Controller->_thirdPersonParams.PositionOffset = {0, 1.3f, 4.5f};
    Controller->_firstPersonParams.PositionOffset = {0, 0.08f, 0.12f};
    Changer = &rig.AddComponent<Game::Entities::BikeCameraChanger>();
    // As a child of the bike, the head moves and pitches with each pose a test sets, so the
    // first-person eye has a moving point to follow.
    Head = &engine::SceneObject::Create("Head", &Bike->GetTransform());
    Head->GetTransform().SetLocalPosition({0, 1.5f, -0.2f});
    Bike->RiderHead = Head;
  }

  // Kept out of SetUp so that a test can write settings keys before the controller reads them. The
  // single step lets the camera take its place before anything is measured.
  void SetUpCamera() {
    Controller->Setup(*Bike);
    Steps(1);
  }
  Vec3 Eye() const { return Cam->GetTransform().Position(); }

  engine::Camera* Cam = nullptr;
  CameraController* Controller = nullptr;
  Game::Entities::BikeCameraChanger* Changer = nullptr;
  engine::SceneObject* Head = nullptr;
};

TEST_F(CameraControllerTest, TheHeadingFollowsSlowlyAtLowSpeedAndFastAtSpeedOrWhenFarOff) {
  // Speed and heading error each raise the turn rate on their own: 35 km/h with a small error, or
  // 47.5 degrees at low speed, both give 105, half way between 30 and 180. At 120 km/h or 120
  // degrees the rate stays at 180.
  struct Case {
    float kph, error, degreesPerSecond;
  } cases[] = {
      {8, 3, 30}, {60, 3, 180}, {120, 3, 180}, {8, 90, 180}, {8, 120, 180}, {35, 3, 105}, {8, 47.5f, 105},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Controller->TurnSpeed(c.kph, c.error), c.degreesPerSecond, 1e-3f) << c.kph << " km/h, " << c.error;

  // Riding: the bike turned 20 degrees away at 100 km/h, the heading moves 180 deg/s.
  SetUpCamera();
  EXPECT_NEAR(Controller->Angle(), 0, 1e-3f) << "behind the bike at set-up";
  SetPose(0, 20);
  StepsAt(100, 1);
  // One step of 0.02 s at 180 deg/s turns 3.6 of the 20 degrees.
  EXPECT_NEAR(Controller->Angle(), 180 * Dt, 0.05f);
  // Twenty more steps could turn 72 degrees, so stopping at 20 shows that the heading does not
  // overshoot.
  StepsAt(100, 20);
  EXPECT_NEAR(Controller->Angle(), 20, 1e-3f) << "lands on the target";
}

TEST_F(CameraControllerTest, ADragGrowsItsGainAndSwingsBackOnlyWhileTheBikeMoves) {
  SetUpCamera();
  Input.HorizontalAim = 1;
  Steps(1);
  EXPECT_NEAR(Controller->AddedAngle(), 0.2f, 1e-4f) << "the first step at gain 0.2";
  Steps(149);  // 3 s of dragging in all
  // The gain would reach 2 at step 90 (0.2 + 0.02 * 90) and is held there for the rest of the
  // drag.
  EXPECT_FLOAT_EQ(Controller->DragGain(), 2.f);
  // Gain 0.2 + 0.02 k for k = 0..89, then 2 for the remaining 60 steps.
  float expected = 0;
  // The sum is 98.1 degrees for the growing part and 120 for the capped part, 218.1 in all, so the
  // added angle is not wrapped at 180.
  for (int k = 0; k < 150; ++k) expected += std::min(0.2f + 0.02f * k, 2.f);
  EXPECT_NEAR(Controller->AddedAngle(), expected, 0.05f);

  Input.HorizontalAim = 0;
  // Four seconds, longer than the 2 s wait tested below, so it is the lack of speed that holds the
  // offset. Letting go also puts the gain back to its start.
  Steps(200);
  EXPECT_NEAR(Controller->AddedAngle(), expected, 0.05f) << "at a standstill the offset stays";
  EXPECT_FLOAT_EQ(Controller->DragGain(), 0.2f);

  // The wait ran out during the standstill, so the swing back can start as soon as the bike moves.
  // This first step is left out of the measurement; the next ten take off 90 * 0.02 * 10 = 18
  // degrees.
  StepsAt(20, 1);
  float before = Controller->AddedAngle();
  StepsAt(20, 10);
  EXPECT_NEAR(Controller->AddedAngle(), before - 90 * Dt * 10, 0.05f) << "90 deg/s back once moving";

  // A fresh drag while moving: 2 s of waiting before the swing back starts.
  Input.HorizontalAim = 1;
  StepsAt(20, 1);
  Input.HorizontalAim = 0;
  float held = Controller->AddedAngle();
  // 99 steps are 1.98 s, just inside the wait; the two after them pass 2 s, and the offset begins
  // to shrink.
  StepsAt(20, 99);
  EXPECT_NEAR(Controller->AddedAngle(), held, 1e-3f);
  StepsAt(20, 2);
  EXPECT_LT(Controller->AddedAngle(), held);
}

TEST_F(CameraControllerTest, ACrashFreezesThePictureAndTheResetAimsBehindTheBikesNewHeading) {
  SetUpCamera();
  StepsAt(30, 10);
  Vec3 behind = Eye();
  EXPECT_LT(behind.z, Bike->GetTransform().Position().z - 3) << "behind the bike riding along +z";

  Bike->BikeCrashed.Invoke();
  EXPECT_TRUE(Controller->Crashed());
  StepsAt(30, 30);
  // Compared exactly, without a tolerance: even slight following during these 0.6 s would show.
  EXPECT_EQ(Eye(), behind) << "the picture stays still";

  // Put back facing +x (yaw 90).
  Body->SetVelocity({});
  Bike->GetTransform().SetPosition({50, 0, 50});
  SetPose(0, 90);
  // Called after the new pose is set, because it takes the heading from the bike. The angle is
  // read before any step runs: turning 90 degrees at 180 deg/s would need 25 steps, so the reset
  // must set it directly.
  Controller->OnBikeReset();
  EXPECT_FALSE(Controller->Crashed());
  EXPECT_NEAR(Controller->Angle(), 90, 1e-3f);
  Steps(30);
  Vec3 eye = Eye();
  EXPECT_LT(eye.x, 50 - 3) << "behind the bike along its new heading";
  EXPECT_NEAR(eye.z, 50, 0.5f);
  Vec3 look = Cam->GetTransform().Forward();
  // A forward x above 0.9 keeps the view within about 26 degrees of +x, downward tilt included.
  EXPECT_GT(look.x, 0.9f);
}

TEST_F(CameraControllerTest, TheViewSwitchSetsFieldOfViewAndTheBikesFlag) {
  SetUpCamera();
  Changer->Switch();
  EXPECT_FALSE(Controller->IsThirdPerson());
  EXPECT_TRUE(Bike->IsFirstPerson);
  EXPECT_FLOAT_EQ(Cam->FieldOfView, 90);
  Changer->Switch();
  EXPECT_TRUE(Controller->IsThirdPerson());
  EXPECT_FALSE(Bike->IsFirstPerson);
  EXPECT_FLOAT_EQ(Cam->FieldOfView, 70);
  // Goes to first person again, so that SwitchToTpv has a view to leave.
  Changer->Switch();
  Changer->SwitchToTpv();
  EXPECT_TRUE(Controller->IsThirdPerson());
  EXPECT_FLOAT_EQ(Cam->FieldOfView, 70);
  // Other code reaches the changer through its interface in the container, so that lookup must
  // give this very component.
  EXPECT_EQ(taJect::Container::Find<Game::Seams::IBikeCameraChanger>(), Changer);
}

TEST_F(CameraControllerTest, FirstPersonFollowsThePitchOnBothWheelsAndRelaxesInAWheelie) {
  SetUpCamera();
  Changer->Switch();
  const float speed = Controller->_firstPersonParams.Speed, offset = Controller->_firstPersonParams.ElevationOffsetDegrees;
  SetPose(-10);  // nose up
  Steps(1);
  // One frame moves the pitch from 0 only part of the way, by the fraction Dt * speed, towards the
  // bike's -10 plus the offset.
  float e = Mathf::Lerp(0, -10 + offset, Dt * speed);
  // DeltaAngle brings the Euler angle into -180..180, so a small nose-up pitch reported as 352
  // compares as -8.
  EXPECT_NEAR(Mathf::DeltaAngle(0, Cam->GetTransform().EulerAngles().x), e, 0.05f);
  Vec3 head = Head->GetTransform().Position();
  EXPECT_LT(Vec3::Distance(Eye(), head), 0.5f) << "at the head";

  SetGrounded(true, false);  // wheelie
  SetPose(-10);
  Steps(1);
  // With a wheel off the ground the bike's pitch is no longer the target: each frame takes 2% (Dt)
  // off the angle reached before, although the pose is still -10.
  float relaxed = Mathf::Lerp(e, 0, Dt);
  EXPECT_NEAR(Mathf::DeltaAngle(0, Cam->GetTransform().EulerAngles().x), relaxed, 0.05f) << "towards 0 at dt a frame";
}

TEST_F(CameraControllerTest, TheGraphicsKeysSetFarClipLevelOfDetailFogAndPostProcessing) {
  auto& volumeObject = engine::SceneObject::Create("Post Processing");
  auto& volume = volumeObject.AddComponent<engine::PostProcessVolume>();
  // Each key is varied apart from the others, so a mix-up between them shows. Post-processing is
  // on for 1 only; 0 and 2 both turn it off.
  struct Case {
    int drawDistance, lodBias, postProcessing;
    float farClip, bias;
    bool volumeOn;
  } cases[] = {
      {3, 0, 1, 500, 1.5f, true}, {0, 3, 0, 100, 8.0f, false}, {1, 2, 2, 150, 4.5f, false}, {2, 1, 1, 250, 2.0f, true},
  };
  for (const auto& c : cases) {
    engine::SettingsStore::SetInt("drawDistance", c.drawDistance);
    engine::SettingsStore::SetInt("lodBias", c.lodBias);
    engine::SettingsStore::SetInt("postProcessing", c.postProcessing);
    // Setup reads the keys again on each call, so no new rig is needed per case.
    Controller->Setup(*Bike);
    EXPECT_FLOAT_EQ(Cam->FarClipPlane, c.farClip) << c.drawDistance;
    EXPECT_FLOAT_EQ(engine::QualitySettings::LodBias, c.bias) << c.lodBias;
    EXPECT_EQ(volume.Enabled(), c.volumeOn) << c.postProcessing;
    auto preset = Game::Graphics::GetGraphicsPresetService::Get(c.drawDistance);
    EXPECT_TRUE(engine::RenderSettings::Fog);
    EXPECT_FLOAT_EQ(engine::RenderSettings::FogEndDistance, preset.FogEndDistance);
    EXPECT_LT(preset.FogEndDistance, c.farClip) << "the haze ends before the far clip";
  }

  // Out of the tables: the bias and the far clip stay; the fog comes from preset 2.
  engine::SettingsStore::SetInt("lodBias", 7);
  engine::SettingsStore::SetInt("drawDistance", 9);
  // Emptied so that the message looked for below can come only from this Setup.
  ClearLog();
  Controller->Setup(*Bike);
  // 2.0 and 250 are left from the last case in the table (level of detail 1, draw distance 2);
  // reordering the cases changes these expected values.
  EXPECT_FLOAT_EQ(engine::QualitySettings::LodBias, 2.0f);
  EXPECT_FLOAT_EQ(Cam->FarClipPlane, 250);
  EXPECT_FLOAT_EQ(engine::RenderSettings::FogEndDistance, Game::Graphics::GetGraphicsPresetService::Get(2).FogEndDistance);
  EXPECT_TRUE(LogContains("[Graphics Presets] No preset 9"));
}

TEST(GraphicsPresetList, HoldsFourPresetsInIndexOrder) {
  auto list = Game::Graphics::GetGraphicsPresetService::List().List;
  // ASSERT, not EXPECT: with fewer than four presets the loop would read past the end.
  ASSERT_EQ(list.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list[i].PresetId, i);
    EXPECT_EQ(list[i].DrawDistanceLevel, i);
    EXPECT_LT(list[i].FogStartDistance, list[i].FogEndDistance);
  }
}

}  // namespace

namespace {

using Game::Entities::FollowFrontWheelSteer;

class CameraFollowersTest : public bike_test::BikeRuleTest {};

TEST_F(CameraFollowersTest, TheHandlebarFollowsTheSteerAngleLessAsTheSpeedRises) {
  auto& bar = engine::SceneObject::Create("Handlebar", &Bike->GetTransform());
  auto& follow = bar.AddComponent<FollowFrontWheelSteer>();
  follow._wheel = Front;
  Front->SetSteerAngle(20);
  // Update is called directly, so no physics step can move the bike or its wheel between setting
  // the angle and reading it.
  follow.Update();
  EXPECT_NEAR(Mathf::DeltaAngle(0, bar.GetTransform().LocalEulerAngles().z), 20, 1e-3f);
  follow._invert = true;
  EXPECT_FLOAT_EQ(follow.SteerFor(20, 0), -20);
  follow._invert = false;
  follow._enableCounterSteer = true;
  // With counter-steer on, the angle is scaled by 1 - speed / 50: at 25 that is 0.5, so 20 becomes
  // 10. At 200 it would be -3, but it stops at -0.2, giving -4.
  Bike->SpeedForMinSteer = 50;
  EXPECT_FLOAT_EQ(follow.SteerFor(20, 25), 10) << "half way to the speed for least steer";
  EXPECT_FLOAT_EQ(follow.SteerFor(20, 200), -4) << "never past -0.2 of it";
  follow._axis = Game::Entities::SteerAxis::Horizontal;
  // Counter-steer is still on, but the bike stands still, so the factor is 1 and the full 20
  // degrees now turn about y instead of z.
  follow.Update();
  EXPECT_NEAR(Mathf::DeltaAngle(0, bar.GetTransform().LocalEulerAngles().y), 20, 1e-3f);
}

TEST_F(CameraFollowersTest, TheShakeStaysWithinItsAmountOfWhereItBegan) {
  auto& o = engine::SceneObject::Create("Shaken");
  o.GetTransform().SetPosition({1, 2, 3});
  o.AddComponent<Game::Entities::CameraShake>();
  for (int i = 0; i < 20; ++i) {
    Steps(1);
    // Measured from the starting point, not from the last frame, so offsets that add up over the
    // 20 frames would fail. The extra 1e-5 allows for float rounding.
    EXPECT_LE(Vec3::Distance(o.GetTransform().Position(), {1, 2, 3}), 0.08f + 1e-5f);
  }
}

}  // namespace
