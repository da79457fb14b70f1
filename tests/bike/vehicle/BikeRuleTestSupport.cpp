/*
 * Builds a rideable bike for each test and supplies the helpers that drive it. SetUp goes from
 * engine timing and the input binding to the scene objects, then parts and settings, and only then
 * initializes the bike and marks it as ridden. A test then writes Input and wheel state, advances
 * with the step helpers, and reads Last, Records or the event counters, which the probe and the
 * event handlers fill during the steps.
 */
#include "tests/bike/vehicle/BikeRuleTestSupport.h"

#include <unistd.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/AnimationCurve.h"
#include "engine/platform/SettingsStore.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"

namespace bike_test {

void BikeRuleTest::SetUp() {
  EngineTest::SetUp();
  engine::Application::Get().SetFrameTime(Dt);
  engine::Time::SetFixedDeltaTime(Dt);
  taJect::Container::Initialize();
  taJect::Container::Bind<BikeInput>().To(&Input);

  // The debug console, there before the bike registers its commands.
  engine::SceneObject::Create("Console").AddComponent<taConsole::TaConsole>();

  auto& root = engine::SceneObject::Create("Bike");
  Body = &root.AddComponent<engine::RigidBody>();
  Body->SetMass(180);
  Body->SetUseGravity(false);
  Body->SetMaxAngularVelocity(50);
  Bike = &root.AddComponent<VelkoBike::VelkoBike>();
  auto& rear = engine::SceneObject::Create("Rear Wheel", &root.GetTransform());
  rear.GetTransform().SetLocalPosition({0, 0.375f, -0.68f});
  Rear = &rear.AddComponent<engine::ScriptedWheel>();
  auto& front = engine::SceneObject::Create("Front Wheel", &root.GetTransform());
  front.GetTransform().SetLocalPosition({0, 0.375f, 0.68f});
  Front = &front.AddComponent<engine::ScriptedWheel>();
  for (auto* w : {Rear, Front}) {
    w->SetRadius(WheelRadius);
    w->SetGrounded(true);
    w->SetRollingResistanceTorque(3);
    w->SetLongitudinalGrip(1.8f);
    w->SetLateralGrip(1.2f);
  }

  // The wheels and body must exist by now, because EditParts changes a copy of the parts and hands
  // it back with these pointers in it.
  EditParts(*Bike, [this](VelkoBike::VelkoBikeParts& p) {
    p.Rigidbody = Body;
    p.DriveWheel.WheelController = Rear;
    p.SteerWheel.WheelController = Front;
  });
  EditSettings(*Bike, [](VelkoBike::VelkoBikeSettings& s) {
    // Falls from 1 at input 0 to 0 at input 1, so the steering range narrows as speed rises.
    s.SteerAngleForVelocity = engine::AnimationCurve::Linear(0, 1, 1, 0);
    s.LeanCurve = engine::AnimationCurve::Constant(0, 1, 30);
    s.BrakeForce = 400;
    s.RearBrakeForce = 250;
  });
  Bike->EngineSettings.MaxTorque = 200;
  Bike->EngineSettings.EngineTorqueCurve = engine::AnimationCurve::Constant(0, 1, 1);
  Bike->EngineSettings.CurrentGear = 0;
  Bike->GearChanged.Add([this](int d) { GearEvents.push_back(d); });
  Bike->BikeCrashed.Add([this] { ++Crashes; });
  Bike->Backfire.Add([this] { ++Backfires; });

  auto& probe = root.AddComponent<StepProbe>();  // after the bike: runs after its physics step
  probe.OnStep = [this] {
    StepRecord r;
    r.driveMotor = Rear->MotorTorque();
    r.driveBrake = Rear->BrakeTorque();
    r.steerBrake = Front->BrakeTorque();
    r.steerAngle = Front->SteerAngle();
    r.driveLateralGrip = Rear->LateralGrip();
    r.driveLongitudinalGrip = Rear->LongitudinalGrip();
    r.driveFrictionCircle = Rear->FrictionCircleStrength();
    r.driveRolling = Rear->RollingResistanceTorque();
    r.driveLateralStiffness = Rear->LateralStiffness();
    r.driveSpin = Rear->AngularVelocity();
    // Read back after the step, not taken from what the test asked for, so a throttle cut during a
    // gear change shows up as 0 here even after Hold(1).
    r.throttle = Input.Throttle;
    r.rearBrake = Input.RearBrake;
    VelkoBike::VelkoBikeReadout in(*Bike);
    r.momentum = in.RotationalMomentum().x;
    r.localAngularVelocity = Bike->GetTransform().InverseTransformDirection(Body->AngularVelocity());
    r.gear = Bike->CurrentGear();
    r.abs = in.SteerWheel().ABS;
    Last = r;
    Records.push_back(r);
  };

  Bike->Initialize();
  Bike->Riding = true;
  Bike->OffBike = false;
  Steps(1);  // the first ridden step picks up the input record
  // Drops the warm-up step so that Records[0] is the test's own first step. Last still holds the
  // warm-up values until then.
  Records.clear();
}

void BikeRuleTest::TearDown() { EngineTest::TearDown(); }

// Converts km/h to m/s: 36 km/h gives 10 m/s along the bike's current forward direction.
void BikeRuleTest::SetSpeed(float kph) { Body->SetVelocity(Bike->GetTransform().Forward() * (kph / 3.6f)); }

void BikeRuleTest::StepsAt(float kph, int n) {
  for (int i = 0; i < n; ++i) {
    SetSpeed(kph);
    Steps(1);
  }
}

void BikeRuleTest::StepsPosed(float kph, int n, float pitch) {
  for (int i = 0; i < n; ++i) {
    // The pose goes first because SetSpeed aims the velocity along the forward direction that the
    // pose sets.
    SetPose(pitch);
    SetSpeed(kph);
    Steps(1);
  }
}

void BikeRuleTest::SetPose(float pitch, float yaw, float roll) {
  Bike->GetTransform().SetLocalEulerAngles({pitch, yaw, roll});
  // Clears the spin so that rotation left from earlier steps does not turn the bike away from the
  // new pose.
  Body->SetAngularVelocity({});
}

void BikeRuleTest::SetGrounded(bool drive, bool steer) {
  Rear->SetGrounded(drive);
  Front->SetGrounded(steer);
}

// With the 0.3 m radius, 30 km/h comes to about 265 rpm. The body's speed is left alone, so the
// wheel can spin faster or slower than the ground passes.
void BikeRuleTest::SetDriveWheelKph(float kph) { Rear->SetRpm(RpmForKph(kph)); }

// Arguments left out go back to zero, so Hold(1) also releases the brake and clutch.
// SmoothHorizontal and the gear requests keep their values.
void BikeRuleTest::Hold(float throttle, float brake, float vertical, float horizontal, bool clutch) {
  Input.Throttle = throttle;
  Input.Brake = brake;
  Input.Vertical = vertical;
  Input.Horizontal = horizontal;
  Input.Clutch = clutch;
}

}  // namespace bike_test
