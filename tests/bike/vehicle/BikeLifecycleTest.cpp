// The controller's guard, input record, commands, read-outs and its small companions
// (exhaust glow, ESC, joint, bounce volume, debug overlay).
#include <gtest/gtest.h>

#include "bike/effects/ExhaustMaterialController.h"
#include "bike/sound/VelkoSound.h"
#include "engine/audio/AudioSource.h"
#include "bike/vehicle/BikeEscModule.h"
#include "bike/vehicle/BounceBike.h"
#include "bike/seams/DebugKeys.h"
#include "bike/vehicle/VelkoBikeDebugOverlay.h"
#include "bike/vehicle/VelkoJoint.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/injection/Container.h"
#include "tests/bike/vehicle/BikeRuleTestSupport.h"

using namespace bike_test;

namespace {

// Runs the bike controller on scripted wheels and checks its state from outside: guards, input
// lookup, read-outs, sound commands and companion components. Most tests set the input record or
// body speed, step a known number of 0.02 s frames and compare with a value worked out by hand.
// The injection container is shared state: the input record and the debug keys reach the bike
// through it, so tests that change bindings do so before stepping. Components get a frame to start
// before their effect is checked, and private state is read through a peer object.
class BikeLifecycleTest : public BikeRuleTest {
 protected:
  VelkoBike::VelkoBikeTestPeer Editor() { return VelkoBike::VelkoBikeTestPeer(*Bike); }
};

TEST_F(BikeLifecycleTest, BindsItselfAndInitializeKeepsAnEarlierBike) {
  EXPECT_EQ(taJect::Container::Resolve<VelkoBike::VelkoBike>(), Bike);
  auto& other = engine::SceneObject::Create("Other Bike");
  // Adding the component is enough to take over the binding; no frame is stepped first.
  auto& second = other.AddComponent<VelkoBike::VelkoBike>();
  EXPECT_EQ(taJect::Container::Resolve<VelkoBike::VelkoBike>(), &second);  // created: binds itself
  // Initialize on the first bike must not take the binding back from the second.
  Bike->Initialize();
  EXPECT_EQ(taJect::Container::Resolve<VelkoBike::VelkoBike>(), &second);  // already bound: kept
}

TEST_F(BikeLifecycleTest, NothingRunsWhileOffBikeCrashedOrPaused) {
  struct Case {
    const char* name;
    std::function<void()> set, undo;
  };
  const Case cases[] = {
      {"off the bike", [&] { Bike->OffBike = true; }, [&] { Bike->OffBike = false; }},
      {"crashed", [&] { Bike->Crashed = true; }, [&] { Bike->Crashed = false; }},
      {"paused", [&] { Bike->Stop(); }, [&] { Bike->Resume(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous round ends with the bike driving, so old torque and steering are cleared or the
    // zero checks would fail for the wrong reason.
    Rear->SetMotorTorque(0);
    Front->SetSteerAngle(0);
    c.set();
    // Asks for throttle and steering, so any code that gets past the guard leaves a visible trace.
    Hold(1, 0, -1, 1);
    Input.SmoothHorizontal = 0;
    double odometer = Bike->TotalDistanceDriven;
    // At 30 km/h five frames would also add to the odometer if the step ran.
    StepsAt(30, 5);
    EXPECT_EQ(Rear->MotorTorque(), 0);
    EXPECT_EQ(Front->SteerAngle(), 0);
    EXPECT_EQ(Input.SmoothHorizontal, 0);
    EXPECT_EQ(Bike->TotalDistanceDriven, odometer);
    c.undo();
    // Shows that the guard alone held the bike: with the state undone, the same input drives it
    // within one frame.
    StepsAt(30, 1);
    EXPECT_GT(Rear->MotorTorque(), 0);
  }
}

TEST_F(BikeLifecycleTest, StopFreezesTheBodyAndResumeReleasesIt) {
  Bike->Stop();
  EXPECT_EQ(Body->Constraints(), engine::RigidBodyConstraints::FreezeAll);
  EXPECT_TRUE(Editor().Paused());
  Bike->Resume();
  EXPECT_EQ(Body->Constraints(), engine::RigidBodyConstraints::None);
  EXPECT_FALSE(Editor().Paused());
}

TEST_F(BikeLifecycleTest, WithoutAnInputRecordTheFrameStepReportsItEveryFrameAndTheBikeStaysStill) {
  // Removes the fixture's input record along with every other binding, so the new bike cannot find
  // one.
  taJect::Container::ClearAllBindings();
  auto& o = engine::SceneObject::Create("Lonely Bike");
  auto& rb = o.AddComponent<engine::RigidBody>();
  // Nothing holds this bike up, so gravity would make it fall.
  rb.SetUseGravity(false);
  auto& bike = o.AddComponent<VelkoBike::VelkoBike>();
  auto& rear = engine::SceneObject::Create("Rear", &o.GetTransform()).AddComponent<engine::ScriptedWheel>();
  EditParts(bike, [&](VelkoBike::VelkoBikeParts& p) {
    p.Rigidbody = &rb;
    p.DriveWheel.WheelController = &rear;
  });
  bike.EngineSettings.MaxTorque = 100;
  // A flat torque curve gives drive at any rpm, so zero torque below can only come from the
  // missing input.
  bike.EngineSettings.EngineTorqueCurve = engine::AnimationCurve::Constant(0, 1, 1);
  bike.Initialize();
  // Both flags are needed to pass the riding guard and reach the input lookup at all.
  bike.Riding = true;
  bike.OffBike = false;
  // Drops what the setup logged, so only the three frames are counted.
  ClearLog();
  Steps(3);
  int failures = 0;
  for (auto& l : Logged())
    if (l.type != engine::LogType::Info && l.message.find("Can't resolve contract for BikeInput") != std::string::npos)
      ++failures;  // the console's mirror of each line is a plain one
  EXPECT_EQ(failures, 3);
  EXPECT_EQ(rear.MotorTorque(), 0);
  EXPECT_EQ(bike.GetInput(), nullptr);
  // Once bound, the first step after only picks the record up; then the bike rides.
  BikeInput input;
  input.Throttle = 1;
  taJect::Container::Bind<BikeInput>().To(&input);
  EXPECT_EQ(bike.GetInput(), nullptr);  // resolved by this call, returned by the next
  EXPECT_EQ(bike.GetInput(), &input);
  EXPECT_FLOAT_EQ(bike.GetThrottleInput(), 1);
  // The calls above have already picked up the record, so a single frame is enough to drive.
  Steps(1);
  EXPECT_NE(rear.MotorTorque(), 0);
}

TEST_F(BikeLifecycleTest, ThrottleAndVerticalReadOuts) {
  Input.Throttle = 0.7f;
  Input.Vertical = -0.4f;
  // No frame is stepped: the read-outs come straight from the input record.
  EXPECT_FLOAT_EQ(Bike->GetThrottleInput(), 0.7f);
  EXPECT_FLOAT_EQ(Bike->GetVerticalInput(), -0.4f);
  EXPECT_TRUE(Bike->IsAccelerating());
  Input.Throttle = 0;
  EXPECT_FALSE(Bike->IsAccelerating());
}

TEST_F(BikeLifecycleTest, SteeringSmoothingFollowsTheStickFasterWhenSlow) {
  // The rate falls linearly from 5 at standstill to 2 at 100 km/h and stays there. At 50 km/h it
  // is 3.5, so one frame moves the smoothed value by 3.5 * 0.02 = 0.07.
  const std::pair<float, float> cases[] = {{0, 5}, {100, 2}, {150, 2}, {50, 3.5f}};  // km/h, per second
  for (auto [kph, rate] : cases) {
    Input.Horizontal = 1;
    // Reset for each case, so the value after one frame is exactly one smoothing step.
    Input.SmoothHorizontal = 0;
    // Drag would pull the body below the speed the case names.
    Body->SetDrag(0);
    StepsAt(kph, 1);
    EXPECT_NEAR(Input.SmoothHorizontal, rate * Dt, 1e-5f) << kph << " km/h";
  }
}

TEST_F(BikeLifecycleTest, SpeedAngleAndLeanReadOuts) {
  SetSpeed(144);
  EXPECT_NEAR(Bike->CurrentAirSpeedKph(), 144, 1e-3f);
  EXPECT_NEAR(Bike->CurrentAirSpeedKphRatio(), 144 / 131.f, 1e-5f);  // not clamped
  EXPECT_EQ(Bike->TopSpeed(), 131);
  SetSpeed(50);
  EXPECT_NEAR(Bike->LeanAngleForSpeed(), 11.5f, 1e-4f);
  // -30 and 330 degrees describe the same rotation, so this pose separates wrapped read-outs (330)
  // from signed ones (30).
  SetPose(-30, 0, 330);
  EXPECT_NEAR(Bike->CurrentAngle(), 330, 1e-3f);
  EXPECT_NEAR(Bike->CurrentAngleFactor(), 2.f / 3, 1e-5f);
  EXPECT_NEAR(Bike->CurrentSignedLean(), 30, 1e-3f);
  // Divides by the 11.5 degrees found above for 50 km/h, giving about 2.6. The speed must not
  // change in between.
  EXPECT_NEAR(Bike->CurrentSignedLeanFactor(), 30 / 11.5f, 1e-4f);  // beyond 1 is fine
  SetPose(0, 0, 90);
  EXPECT_NEAR(Bike->CurrentUnsignedAngle(), 90, 1e-3f);
}

TEST_F(BikeLifecycleTest, WheelieStoppieAndSkidDetection) {
  struct Case {
    bool drive, steer, skid, reversing;
    bool wheeling, stoppie, skidding;
  };
  // One wheel on the ground makes a wheelie or a stoppie, depending on which; none makes neither.
  // A skid needs the wheels down and the bike not in reverse: the last two rows differ only in
  // that.
  const Case cases[] = {
      {true, true, false, false, false, false, false}, {true, false, false, false, true, false, false},
      {false, true, false, false, false, true, false}, {false, false, true, false, false, false, false},
      {true, true, true, false, false, false, true},   {true, true, true, true, false, false, false},
  };
  for (const auto& c : cases) {
    // Braking at a standstill puts the bike in reverse; throttle takes it out.
    Hold(c.reversing ? 0.f : 1.f, c.reversing ? 1.f : 0.f);
    StepsAt(0, 1);
    // Set after the step, and read without another one, so the read-outs see exactly this contact
    // state.
    SetGrounded(c.drive, c.steer);
    Rear->SetSkidding(false, c.skid);
    EXPECT_EQ(Bike->IsWheeling(), c.wheeling);
    EXPECT_EQ(Bike->IsStoppieing(), c.stoppie);
    EXPECT_EQ(Bike->Skidding(), c.skidding);
  }
}

TEST_F(BikeLifecycleTest, OdometerAddsTheDistanceOfEveryStep) {
  StepsAt(36, 50);  // 10 m/s for 1 s
  // The odometer counts kilometres: 10 m in one second is 0.01.
  EXPECT_NEAR(Bike->TotalDistanceDriven, 0.01, 1e-5);
  // Covers one frame only: 36 km/h for 0.02 s is 0.0002 km.
  EXPECT_NEAR(Bike->CurrentDistanceDriven(), 36 * Dt / 3600, 1e-7f);
}

TEST_F(BikeLifecycleTest, GroundTypeComesFromTheRoadLayerUnderTheBike) {
  auto& road = engine::SceneObject::Create("Road");
  road.SetLayer(engine::LayerMask::NameToLayer("Road"));
  // The box is 1 high and centred at -0.5, so its top lies at y = 0, right under the bike.
  road.GetTransform().SetPosition({0, -0.5f, 0});
  road.AddComponent<engine::BoxCollider>().SetSize({10, 1, 10});
  Steps(1);
  EXPECT_EQ(Bike->GroundType, Plugins::VelkoBike::GroundType::Asphalt);
  // The road reaches only 5 to each side, so nothing on the Road layer is below. With the wheels
  // still grounded, that counts as dirt.
  Bike->GetTransform().SetPosition({30, 0, 0});
  Steps(1);
  EXPECT_EQ(Bike->GroundType, Plugins::VelkoBike::GroundType::Dirt);
  // Lifting the drive wheel alone is enough to count as airborne.
  SetGrounded(false, true);
  Steps(1);
  EXPECT_EQ(Bike->GroundType, Plugins::VelkoBike::GroundType::Air);
}

TEST_F(BikeLifecycleTest, ExhaustHeatsAtHighRevsAndCoolsWhenMoving) {
  auto& pipe = engine::SceneObject::Create("Exhaust", &Bike->GetTransform());
  auto& glow = pipe.AddComponent<Plugins::VelkoBike::Helpers::ExhaustMaterialController>();
  Steps(1);  // it registers when it starts
  ASSERT_EQ(Editor().ExhaustMaterialCount(), 1);
  // Revving on the clutch at a standstill.
  for (int i = 0; i < 100; ++i) {
    // The last argument holds the clutch, so the engine revs while the bike stands still.
    Hold(1, 0, 0, 0, true);
    StepsAt(0, 1);
  }
  float hot = Editor().ExhaustTime();
  EXPECT_GT(hot, 1);
  // The glow is the heat divided by 10, which is also the heat's upper limit, so it stays within 0
  // to 1.
  EXPECT_NEAR(glow.Incandescence(), hot / 10, 1e-6f);
  StepsAt(30, 10);
  // Moving cools the pipe by 2 per second: ten frames take off 10 * 2 * 0.02 = 0.4.
  EXPECT_NEAR(Editor().ExhaustTime(), hot - 10 * 2 * Dt, 1e-4f);
  for (int i = 0; i < 600; ++i) {  // twelve seconds on the limiter
    Hold(1, 0, 0, 0, true);
    StepsAt(0, 1);
  }
  EXPECT_LE(Editor().ExhaustTime(), 10);
}

TEST_F(BikeLifecycleTest, SoundCommandsReachTheBikesSoundComponent) {
  Bike->TurnOn();
  EXPECT_TRUE(LogContains("No VelkoSound"));  // none yet: a warning, no crash
  auto& s = engine::SceneObject::Create("Sound", &Bike->GetTransform()).AddComponent<VelkoBike::VelkoSound>();
  auto& idle = engine::SceneObject::Create("Idle", &s.GetTransform()).AddComponent<engine::AudioSource>();
  // Only the idle source is assigned, so the commands also have to work with the other exhaust
  // sources unset.
  s._exhaust.Idle = &idle;
  s.Initialize();
  s.LoadBikeSounds("nobike", -1);
  EXPECT_TRUE(s._exhaust.Paused) << "silent after loading";
  Bike->TurnOn();
  EXPECT_EQ(s.IgnitionCount(), 1);
  Steps(26);  // half a second later the engine runs
  EXPECT_FALSE(s._exhaust.Paused);
  EXPECT_FLOAT_EQ(idle.Volume(), 1);
  Bike->TurnOn();
  // Even the forced start is ignored while the engine runs. After TurnOff below, the same call
  // does start it again.
  Bike->ForceTurnOn();
  Steps(26);
  EXPECT_EQ(s.IgnitionCount(), 1) << "running: no second start";
  Bike->TurnOff();
  EXPECT_TRUE(s._exhaust.Paused);
  EXPECT_FLOAT_EQ(idle.Volume(), 0);
  Bike->ForceTurnOn();
  EXPECT_EQ(s.IgnitionCount(), 2);
  Bike->TurnDownTemporarily();
  // The ceilings of the mix are lowered, not the current volumes, and turning up restores 0.25 and
  // 1.
  EXPECT_FLOAT_EQ(s._exhaust.MaxThrottleVolume, 0.1f);
  EXPECT_FLOAT_EQ(s._exhaust.MaxIdleVolume, 0.1f);
  Bike->TurnUpTemporarily();
  EXPECT_FLOAT_EQ(s._exhaust.MaxThrottleVolume, 0.25f);
  EXPECT_FLOAT_EQ(s._exhaust.MaxIdleVolume, 1);
}

TEST_F(BikeLifecycleTest, OverrideBackfireChanceStoresTheComplement) {
  Bike->OverrideBackfireChance(30);
  // 100 - 30 = 70: the stored number falls as the requested chance rises.
  EXPECT_EQ(Editor().BackfireChance(), 70);
}

TEST_F(BikeLifecycleTest, DebugOverlayShowsInputAndDriveWheel) {
  // Outside debug mode the text is empty.
  EXPECT_EQ(Bike->DebugOverlayText(), "");
  EditSettings(*Bike, [](VelkoBike::VelkoBikeSettings& s) { s.IsDebug = true; });
  Input.Throttle = 1;
  Input.Horizontal = 0.25f;
  Input.SmoothHorizontal = 0.12f;
  Input.Vertical = -0.5f;
  Editor().SetCurrentRpmRatio(0.5f);
  Rear->SetRpm(120);
  // Values are shown with one decimal and halves round away from zero: 0.25 prints as 0.3 and 0.12
  // as 0.1.
  EXPECT_EQ(Bike->DebugOverlayText(),
            "Input: 1.0 | 0.3 | -0.5\n"
            "Smooth Input: 1.0 | 0.1 | -0.5\n"
            "Acceleration Time: 0\n"
            "Grounded: True \n"
            "RPM Ratio: 0.5\n"
            "Wheel RPM: " + engine::Format("{0}", Rear->Rpm()) + "\n");
}

TEST_F(BikeLifecycleTest, ABikeInDebugDrawsItsOverlayInTheTopLeftCorner) {
  EXPECT_EQ(Bike->DebugOverlay(), nullptr);  // not in debug when it started
  auto& o = engine::SceneObject::Create("Debug Bike");
  auto& bike = o.AddComponent<VelkoBike::VelkoBike>();
  // Has to be set before the first step, because the overlay is only made when the bike starts.
  EditSettings(bike, [](VelkoBike::VelkoBikeSettings& s) { s.IsDebug = true; });
  bike.Riding = true;
  bike.OffBike = false;
  Input.Throttle = 1;
  Steps(2);  // starts, then picks up the input record
  auto* overlay = bike.DebugOverlay();
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(overlay->Label(), nullptr);
  EXPECT_EQ(overlay->Label()->GetText(), bike.DebugOverlayText());
  EXPECT_NE(overlay->Label()->GetText().find("Input: 1.0 | 0.0 | 0.0\n"), std::string::npos);
  auto* rect = overlay->Label()->GetSceneObject().GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->SizeDelta(), (engine::Vec2{300, 220}));
  // Anchor and pivot are both the top left corner, so the 300 by 220 box hangs down and to the
  // right from it.
  EXPECT_EQ(rect->AnchorMin(), (engine::Vec2{0, 1}));
  EXPECT_EQ(rect->Pivot(), (engine::Vec2{0, 1}));
  // It goes with its bike.
  engine::Ref<engine::SceneObject> overlayObject(&overlay->GetSceneObject());
  engine::World::Get().Destroy(o);
  // Gives the destruction of the bike, and then of its overlay, frames to take effect.
  Steps(2);
  EXPECT_FALSE(overlayObject);
}

TEST_F(BikeLifecycleTest, DebugStopwatchTimesZeroToHundred) {
  // Stands in for the keyboard: a key counts as pressed for as long as the test leaves it set.
  struct Keys : Game::Seams::IDebugKeys {
    char pressed = 0;
    bool WasPressedThisFrame(char k) const override { return k == pressed; }
  };
  auto keys = std::make_shared<Keys>();
  char& pressed = keys->pressed;
  // Bound under the interface type, since that is the contract the bike resolves.
  taJect::Container::Bind<Game::Seams::IDebugKeys>().To(std::static_pointer_cast<Game::Seams::IDebugKeys>(keys));
  pressed = 'T';
  StepsAt(0, 1);
  // Released after one frame, as a real key press would be reported, so the watch is started only
  // once.
  pressed = 0;
  StepsAt(50, 10);
  StepsAt(101, 1);
  // The watch has stopped by now. It counted one frame at 0, ten at 50 and one at 101 km/h, 12 *
  // 0.02 = 0.24 s, and these five must not add to it.
  StepsAt(101, 5);
  EXPECT_NEAR(Editor().AccelerationTime(), 12 * Dt, 1e-4f);
}

TEST_F(BikeLifecycleTest, EscSwitchesTheDriveWheelsAntiSquat) {
  Rear->SetAntiSquat(0.1f);
  auto& esc = Bike->GetSceneObject().AddComponent<VelkoBike::BikeEscModule>();
  // The module needs a frame to start before it can act on the bike's wheel.
  Steps(1);
  EXPECT_FALSE(esc.EscEnabled());
  esc.EnableEsc();
  EXPECT_TRUE(esc.EscEnabled());
  EXPECT_FLOAT_EQ(Rear->AntiSquat(), 0.4f);
  esc.DisableEsc();
  // Switching off brings back the value the wheel had before, not a fixed default.
  EXPECT_FLOAT_EQ(Rear->AntiSquat(), 0.1f);
  // Without a bike it does nothing.
  auto& lone = engine::SceneObject::Create("Lone").AddComponent<VelkoBike::BikeEscModule>();
  Steps(1);
  lone.EnableEsc();
  // The flag still changes without a bike; only the wheel setting is skipped.
  EXPECT_TRUE(lone.EscEnabled());
}

TEST_F(BikeLifecycleTest, JointPointsAtItsTarget) {
  auto& target = engine::SceneObject::Create("Target");
  target.GetTransform().SetPosition({0, 1, 1});
  auto& arm = engine::SceneObject::Create("Arm");
  auto& joint = arm.AddComponent<Plugins::VelkoBike::VelkoJoint>();
  joint.Target = &target;
  joint.AngleOffset = 10;
  // Keeps earlier output from satisfying the log checks below.
  ClearLog();
  Steps(1);
  EXPECT_TRUE(LogContains("Target Y: 1 | Joint Y 0"));
  EXPECT_TRUE(LogContains("Distance: "));
  // d = sqrt(2), h = 1: atan2(1, 1.414) = 35.26 degrees, plus the offset.
  EXPECT_NEAR(joint.TargetEuler().x, 45.26439f, 1e-3f);
  // The target angle is known after the first frame; the transform itself is checked one frame
  // later, with a wider tolerance.
  Steps(1);
  EXPECT_NEAR(arm.GetTransform().LocalEulerAngles().x, 45.26439f, 1e-2f);
}

TEST_F(BikeLifecycleTest, BounceVolumeThrowsTheNoseDown) {
  auto& tail = engine::SceneObject::Create("Tail", &Bike->GetTransform());
  auto& bounce = tail.AddComponent<VelkoBike::BounceBike>();
  bounce.Force = 2;
  // A plain collider is no trigger, so it counts as solid ground.
  engine::BoxCollider ground;
  SetPose(0);
  // Another trigger (a sound area the bike rides into) is nothing to bounce off.
  engine::BoxCollider area;
  area.SetIsTrigger(true);
  bounce.OnTriggerEnter(area);
  EXPECT_NEAR(Body->AngularVelocity().Magnitude(), 0, 1e-6f);
  bounce.OnTriggerEnter(ground);
  // Read in the bike's own frame, where the x part equals Force: a turn of 2 about the sideways
  // axis.
  EXPECT_NEAR(Bike->GetTransform().InverseTransformDirection(Body->AngularVelocity()).x, 2, 1e-5f);
  EXPECT_TRUE(Editor().IsNegative());
  // A volume outside any bike does nothing.
  auto& stray = engine::SceneObject::Create("Stray").AddComponent<VelkoBike::BounceBike>();
  Steps(1);
  // Nothing to compare here: the test passes if the call returns without a bike to act on.
  stray.OnTriggerEnter(ground);
}

}  // namespace
