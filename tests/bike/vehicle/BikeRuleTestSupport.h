// A bike controller on scripted wheels, for rule-level tests: a body without gravity
// (it keeps the speed and pose it is given), two ScriptedWheel doubles whose grounded
// state, rpm and slips the test sets, a BikeInput bound in the container, and a rider
// on it. One physics step per frame (0.02 s), so Steps(n) is n physics steps and n
// frame steps. A probe records what the controller left on the body and wheels at the
// end of each physics step, before the frame step rewrites anything.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "bike/input/BikeInput.h"
#include "bike/vehicle/VelkoBike.h"
#include "bike/vehicle/VelkoBikeReadout.h"
#include "tests/bike/vehicle/VelkoBikeTestPeer.h"
#include "engine/core/Component.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ScriptedWheel.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace bike_test {

// Changes a bike's authored settings or parts in place (as a template would).
template <class F>
void EditSettings(VelkoBike::VelkoBike& bike, F&& edit) {
  auto s = bike.Settings();
  edit(s);
  bike.SetSettings(s);
}
template <class F>
void EditParts(VelkoBike::VelkoBike& bike, F&& edit) {
  auto p = bike.Parts();
  edit(p);
  bike.SetParts(p);
}

// What the physics step left behind, read after the bike's FixedUpdate.
struct StepRecord {
  float driveMotor = 0, driveBrake = 0, steerBrake = 0, steerAngle = 0;
  float driveLateralGrip = 0, driveLongitudinalGrip = 0, driveFrictionCircle = 0, driveRolling = 0;
  float driveLateralStiffness = 0, driveSpin = 0;
  float throttle = 0, rearBrake = 0;
  float momentum = 0;
  engine::Vec3 localAngularVelocity;
  int gear = 0;
  bool abs = false;
};

class StepProbe : public engine::Component {
 public:
  std::function<void()> OnStep;
  void FixedUpdate() override {
    if (OnStep) OnStep();
  }
};

class BikeRuleTest : public testing_support::EngineTest {
 protected:
  static constexpr float Dt = 0.02f;
  static constexpr float WheelRadius = 0.3f;
  void SetUp() override;
  void TearDown() override;

  void Steps(int n) { Frames(n); }
  // Runs n steps, holding the body's speed (km/h, forward) before each.
  void StepsAt(float kph, int n);
  // The same, putting the pose (pitch) back before each step.
  void StepsPosed(float kph, int n, float pitch);
  void SetSpeed(float kph);
  // Pose of the root: pitch (negative nose up), yaw, roll as local Euler angles.
  void SetPose(float pitch, float yaw = 0, float roll = 0);
  void SetGrounded(bool drive, bool steer);
  // Drive wheel spinning at the rpm of a ground speed in km/h.
  void SetDriveWheelKph(float kph);
  float RpmForKph(float kph) const { return kph * 25.f / (WheelRadius * 9.424778f); }
  // Keeps the input record's throttle, brake, sticks and clutch at these values each frame.
  void Hold(float throttle, float brake = 0, float vertical = 0, float horizontal = 0, bool clutch = false);

  VelkoBike::VelkoBike* Bike = nullptr;
  engine::RigidBody* Body = nullptr;
  engine::ScriptedWheel* Rear = nullptr;
  engine::ScriptedWheel* Front = nullptr;
  BikeInput Input;
  StepRecord Last;
  std::vector<StepRecord> Records;
  std::vector<int> GearEvents;
  int Crashes = 0;
  int Backfires = 0;
  testing_support::TempDataDir Data{"bike"};
  std::string DataDir = Data.String();
};

}  // namespace bike_test
