// The controller's state, commands, read-outs, steering, lean and the frame step.
#include "bike/vehicle/VelkoBike.h"

#include <cmath>
#include <cstdio>

#include "bike/vehicle/CameraParams.h"
#include "bike/effects/BikeSfxs.h"
#include "bike/effects/BurnoutController.h"
#include "bike/effects/ExhaustMaterialController.h"
#include "bike/seams/DebugKeys.h"
#include "bike/seams/EngineSoundSeam.h"
#include "bike/vehicle/VelkoBikeDebugOverlay.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/IWheel.h"
#include "engine/platform/SettingsStore.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"

namespace VelkoBike {

using engine::Mathf;
using engine::Vec3;
using Plugins::VelkoBike::GroundType;

namespace {
constexpr float kMsToKph = 3.6f;
constexpr float kSlipForNoSteering = 0.75f;
constexpr float kTiltLeftToPhysics = 80.f;
constexpr float kStoppiePitchLockAF = 0.4f;
constexpr float kGroundRayLength = 5.f;
}  // namespace

bool ReachedSeconds(float elapsed, float duration) { return elapsed >= duration - kTimerTolerance; }

VelkoBike::VelkoBike() = default;
VelkoBike::~VelkoBike() = default;

VelkoBikeParts VelkoBike::Parts() const {
  return {_rigidbody, _driveWheel, _steerWheel, _burnoutController, _bikeSfxs, _cameraParams};
}

void VelkoBike::SetParts(const VelkoBikeParts& parts) {
  _rigidbody = parts.Rigidbody;
  _driveWheel = parts.DriveWheel;
  _steerWheel = parts.SteerWheel;
  _burnoutController = parts.BurnoutController;
  _bikeSfxs = parts.BikeSfxs;
  _cameraParams = parts.CameraParams;
}

// ---------------------------------------------------------------- read-outs

engine::RigidBody* VelkoBike::Body() const { return _rigidbody.Get(); }

// Uses the whole velocity vector, so falling counts as speed too: 20 m/s in any direction reads 72
// km/h. Without a body it is 0.
float VelkoBike::CurrentAirSpeedKph() const {
  auto* rb = Body();
  return rb ? rb->Velocity().Magnitude() * kMsToKph : 0.f;
}

float VelkoBike::CurrentAirSpeedKphRatio() const { return CurrentAirSpeedKph() / EngineSettings.MaxSpeed(); }

float VelkoBike::TopSpeed() const { return EngineSettings.MaxSpeed(); }

float VelkoBike::DriveWheelRadius() const { return _driveWheel.Radius(); }

// Turns the gear's top speed into wheel rpm: km/h / 3.6 x 60 / (2 pi r) shortens to 25 / (3 pi r),
// and 9.424778 is 3 pi. A 0.3 m wheel at 100 km/h gives about 884 rpm.
float VelkoBike::MaxRpmForCurrentGear() const {
  return 25.f / (DriveWheelRadius() * 9.424778f) * EngineSettings.CurrentTopSpeed();
}

float VelkoBike::CurrentTurboTorque() const {
  return EngineSettings.IsTurbocharged ? EngineSettings.GetCurrentTurboTorqueForRpm(_currentRpmRatio) : 0.f;
}

// The gear ratio multiplies the engine's share only; the turbo torque is added afterwards,
// unscaled.
float VelkoBike::CurrentTorque() const {
  return EngineSettings.EngineTorqueCurve.Evaluate(_currentRpmRatio) * EngineSettings.MaxTorque *
             EngineSettings.CurrentGearRatio() +
         CurrentTurboTorque();
}

float VelkoBike::CurrentTurboPressureFactor() const {
  return EngineSettings.TurboAddedTorqueCurve.Evaluate(_currentRpmRatio);
}

float VelkoBike::SteerAngleForSpeed() const {
  float x = Mathf::Clamp01(CurrentAirSpeedKph() / SpeedForMinSteer);
  return MinSteerAngle + (MaxSteerAngle - MinSteerAngle) * Mathf::Clamp01(_settings.SteerAngleForVelocity.Evaluate(x));
}

float VelkoBike::LeanAngleForSpeed() const {
  return Mathf::Lerp(_settings.LowSpeedLeanAngle, _settings.HighSpeedLeanAngle,
                     Mathf::Clamp01(CurrentAirSpeedKph() / _settings.SpeedForMinLeanAngle));
}

// Folds the roll to a signed angle with the sign turned round: a roll of 350 gives 10, a roll of
// 10 gives -10.
float VelkoBike::CurrentSignedLean() const {
  float z = GetTransform().LocalEulerAngles().z;
  return z > 180.f ? 360.f - z : -z;
}

float VelkoBike::CurrentSignedLeanFactor() const { return CurrentSignedLean() / LeanAngleForSpeed(); }

float VelkoBike::CurrentAngle() const { return GetTransform().LocalEulerAngles().x; }

float VelkoBike::CurrentUnsignedAngle() const { return Vec3::Angle(GetTransform().Up(), Vec3::Up()); }

// Nose up and nose down count alike, since 330 folds to 30. With a MaxAngle of 90 that gives 0.67.
// Past MaxAngle the value climbs again: 120 gives 0.33.
float VelkoBike::CurrentAngleFactor() const {
  float x = CurrentAngle();
  float p = x > 180.f ? 360.f - x : x;
  return std::fabs(1.f - p / _settings.MaxAngle);
}

// Exactly one wheel must touch the ground for this or IsStoppieing; with both down or both in the
// air, neither holds.
bool VelkoBike::IsWheeling() const { return !_steerWheel.IsGrounded() && _driveWheel.IsGrounded(); }

bool VelkoBike::IsStoppieing() const { return !_driveWheel.IsGrounded() && _steerWheel.IsGrounded(); }

bool VelkoBike::Skidding() const { return _driveWheel.IsSlipping() && _driveWheel.IsGrounded() && !_reversing; }

bool VelkoBike::IsAccelerating() const { return _input && _input->Throttle > 0; }

engine::IWheel* VelkoBike::DriveWheel() const { return _driveWheel.WheelController.Get(); }

engine::IWheel* VelkoBike::SteerWheel() const { return _steerWheel.WheelController.Get(); }

Vec3 VelkoBike::DriveWheelPosition() const { return _driveWheel.Position(); }

Plugins::VelkoBike::CameraParams* VelkoBike::CameraParams() const { return _cameraParams.Get(); }

// Scaled by the frame time, unlike the odometer, which FixedUpdate advances by the physics step.
// At 72 km/h a 0.02 s frame adds 0.0004 km.
float VelkoBike::CurrentDistanceDriven() const { return CurrentAirSpeedKph() * engine::Time::DeltaTime() / 3600.f; }

// ---------------------------------------------------------------- commands

void VelkoBike::Awake() {
  // Binds without asking whether a bike is already bound; Initialize does ask.
  taJect::Container::Bind<VelkoBike>().To(this);
  _roadMask = engine::LayerMask::GetMask({"Road"});
}

void VelkoBike::Start() {
  RegisterConsoleCommands();
  // ShowDebug may have run before Start; the check keeps a second overlay from being made.
  if (_settings.IsDebug && !_debugOverlay) _debugOverlay = &VelkoBikeDebugOverlay::Create(*this);
}

void VelkoBike::ShowDebug() {
  _settings.IsDebug = true;
  if (!_debugOverlay) _debugOverlay = &VelkoBikeDebugOverlay::Create(*this);
}

void VelkoBike::Initialize() {
  if (!taJect::Container::HasBinding<VelkoBike>()) taJect::Container::Bind<VelkoBike>().To(this);
  UpdateBikeGear();
  _driveWheel.Initialize();
  _steerWheel.Initialize();
}

void VelkoBike::UpdateBikeGear() { _isManual = engine::SettingsStore::GetInt("manualGear", 0) == 1; }

void VelkoBike::Stop() {
  _paused = true;
  if (auto* rb = Body()) rb->SetConstraints(engine::RigidBodyConstraints::FreezeAll);
}

void VelkoBike::Resume() {
  _paused = false;
  // Lifts all constraints, not just those Stop has set, so a constraint from elsewhere has to be
  // applied again after this.
  if (auto* rb = Body()) rb->SetConstraints(engine::RigidBodyConstraints::None);
}

// Searches the children on each call and logs a warning when nothing is found; the commands below
// then do nothing.
IEngineSound* VelkoBike::Sound() const {
  auto* sound = GetComponentInChildren<IEngineSound>(true);
  if (!sound) engine::Log::Warning("[VelkoBike] No VelkoSound on the bike '" + Name() + "'");
  return sound;
}

void VelkoBike::TurnOn() {
  if (auto* s = Sound()) s->TurnOnBike(false);
}

void VelkoBike::ForceTurnOn() {
  if (auto* s = Sound()) s->TurnOnBike(true);
}

void VelkoBike::TurnOff() {
  if (auto* s = Sound()) s->TurnOffBike();
}

void VelkoBike::TurnDownTemporarily() {
  if (auto* s = Sound()) s->TurnExhaustDown();
}

void VelkoBike::TurnUpTemporarily() {
  if (auto* s = Sound()) s->TurnExhaustUp();
}

// Duplicates are not filtered: a controller added twice just gets the same value twice per frame.
void VelkoBike::AddExhaustMaterialController(Plugins::VelkoBike::Helpers::ExhaustMaterialController* controller) {
  _exhaustMaterialControllers.emplace_back(controller);
}

void VelkoBike::TryResolveInput() {
  // Quiet when missing: normal before the ride systems bind it.
  _input = taJect::Container::Find<BikeInput>();
}

BikeInput* VelkoBike::GetInput() {
  BikeInput* held = _input;
  if (!held) TryResolveInput();
  return held;
}

// Unlike GetInput, this uses a record found in the same call. 0 when there is none.
float VelkoBike::GetThrottleInput() {
  if (!_input) TryResolveInput();
  return _input ? _input->Throttle : 0.f;
}

float VelkoBike::GetVerticalInput() {
  if (!_input) TryResolveInput();
  return _input ? _input->Vertical : 0.f;
}

void VelkoBike::RegisterConsoleCommands() {
  auto* console = taConsole::TaConsole::Instance();
  if (!console) return;
  // The handlers capture a Ref and test it, so a command run after the bike is gone does nothing.
  engine::Ref<VelkoBike> self(this);
  console->SubscribeMethod<float>("updateWheelieSpeed", *this, [self](float value) {
    if (!self) return;
    taConsole::ConsoleLog::Log(engine::Format("Updating Wheelie Speed to: {0}", value));
    self->_settings.WheelieAngularVelocityLimits.x = value;
  });
  console->SubscribeMethod<float>("updateWheeliePull", *this, [self](float value) {
    if (!self) return;
    // The sign is dropped: entering -3 stores 3.
    self->_settings.WheeliePullForce = std::fabs(value);
  });
}

// ---------------------------------------------------------------- physics step

void VelkoBike::FixedUpdate() {
  if (Crashed || _paused || OffBike) return;
  // Steering and BodyControl use _input without a check, so they rely on this return. Even a
  // record found here is first used in the next step.
  if (!_input) {
    TryResolveInput();
    return;
  }
  float dt = engine::Time::FixedDeltaTime();
  // A bike driven to a non-finite state (a wild tuning value) adds nothing to the odometer.
  const double step = static_cast<double>(CurrentAirSpeedKph() * dt / 3600.f);
  if (std::isfinite(step)) TotalDistanceDriven += step;
  // The order matters: BodyControl may lower the throttle before EngineStep runs, and StoppieLock
  // comes last so that it trims the angular velocity BodyControl has written.
  Steering();
  BodyControl(dt);
  EngineStep(dt);
  UpdateGroundType();
  StoppieLock();
}

void VelkoBike::Steering() {
  float current = _steerWheel.SteerAngle();
  float range;
  if (IsWheeling())
    range = (1.f - CurrentAngleFactor()) * -MaxSteerAngle;
  else
    range = SteerAngleForSpeed() * (1.f - std::min(std::fabs(_driveWheel.LateralSlip()) / kSlipForNoSteering, 1.f));
  // The share of the range still unused: with a range of 15, an angle of 0 gives 1, 7.5 gives 0.5
  // and 15 gives 0. A negative range always ends up at 1. The test for 0 avoids a division by
  // zero.
  float t = range == 0.f ? 0.f : Mathf::Clamp((std::fabs(current) - range) / (0.f - range), 0.f, 1.f);
  // In a stoppie the target becomes 0, so the front wheel straightens at the full SteerSpeed.
  if (!_driveWheel.IsGrounded() && _steerWheel.IsGrounded()) range = 0.f;
  float target = range * _input->SmoothHorizontal;
  // Steering further out slows down near the limit, while coming back uses the full step.
  // SteerSpeed is in degrees per physics step and is not scaled by time.
  float step = std::fabs(target) > std::fabs(current) ? t * SteerSpeed : SteerSpeed;
  _steerWheel.SetSteerAngle(Mathf::MoveTowards(current, target, step));
}

// Writes the attitude directly, roll from the rider's input and yaw only in a wheelie, then
// adjusts the spin in the bike's own axes, where x is pitch.
void VelkoBike::BodyControl(float dt) {
  engine::Transform& tr = GetTransform();
  Vec3 euler = tr.LocalEulerAngles();
  float pitch = euler.x, yaw = euler.y, roll = euler.z;
  float speed = CurrentAirSpeedKph();

  float leanScale = _settings.LeanCurve.Evaluate(speed / TopSpeed());
  float lf = CurrentSignedLeanFactor();
  // Picks the place between the two lean speeds. With steering held it grows with the lean, so a
  // factor of 0.25 gives 0.25; once released it is the distance from 1, so 0.25 gives 0.75.
  float k = _input->SmoothHorizontal != 0.f ? std::min(std::fabs(lf), 1.f) : std::min(std::fabs(1.f - lf), 1.f);
  float rate = Mathf::Lerp(_settings.LeanSpeedForAngle.x, _settings.LeanSpeedForAngle.y, k);
  // The input is negated because a negative roll reads back as a positive CurrentSignedLean: a
  // target of -30 is stored as 330 and read as 30.
  _targetLeanAngle = Mathf::MoveTowards(_targetLeanAngle, -_input->SmoothHorizontal * leanScale, rate);

  float tilt = CurrentUnsignedAngle();
  // From 80 degrees of tilt on, pitch included, the present roll is kept and the body's own motion
  // decides how it falls.
  float newRoll = tilt < kTiltLeftToPhysics ? _targetLeanAngle : roll;

  if (IsWheeling()) {
    // Wheelie attitude: throttle eased while pulling back, roll amplified as the nose
    // rises, and the body turned directly instead of the front wheel.
    float af = CurrentAngleFactor();
    // This changes the shared record, so whatever reads Throttle later in the step sees the
    // lowered value: 0.8 becomes 0.4 with the default factor.
    if (speed < 150.f && _input->Vertical < -0.3f) _input->Throttle *= wheelieThrottlePercentage;
    // At AF 0.6 a roll of 10 becomes 14. Only the local value is scaled, so _targetLeanAngle does
    // not grow from step to step; past the tilt limit newRoll is the present roll, which would
    // build up if scaled.
    if (tilt < kTiltLeftToPhysics) newRoll *= 2.f - af;
    // Degrees per physics step, not per second: at 50 steps a second, full input turns the bike 50
    // degrees a second, or 100 in a low-speed wheelie.
    yaw += (_isLowSpeedWheelie ? 2.f : 1.f) * _input->SmoothHorizontal;
    if (auto* rb = Body()) rb->SetVelocity(rb->Velocity() + tr.Right() * (_input->SmoothHorizontal * 0.15f));
  }

  // Set before the spin is converted, so both conversions below use the new attitude.
  tr.SetLocalEulerAngles({pitch, yaw, newRoll});

  auto* rb = Body();
  if (!rb) return;
  Vec3 local = tr.InverseTransformDirection(rb->AngularVelocity());
  local = PitchMomentum(local, dt);
  // While _isNegative is set, the rider's pitch input in the air is ignored; contact of the rear
  // wheel clears it.
  if (_driveWheel.IsGrounded()) _isNegative = false;
  if (!_driveWheel.IsGrounded() && !_steerWheel.IsGrounded() && !_isNegative)
    local.x += _input->Vertical * _settings.WheelieAngularVelocityLimits.y * 0.5f;
  rb->SetAngularVelocity(tr.TransformDirection(local));
}

void VelkoBike::UpdateGroundType() {
  if (!_driveWheel.IsGrounded()) {
    GroundType = GroundType::Air;
    return;
  }
  // Starting 1 above the root, the ray of length 5 reaches 4 below it. The mask holds only "Road",
  // so a hit means asphalt and a miss counts as dirt.
  Vec3 origin = GetTransform().Position() + Vec3{0, 1, 0};
  engine::RaycastHit hit;
  bool onRoad = engine::Physics::Raycast(origin, Vec3::Down(), hit, kGroundRayLength, _roadMask);
  GroundType = onRoad ? GroundType::Asphalt : GroundType::Dirt;
}

void VelkoBike::StoppieLock() {
  if (!IsStoppieing()) return;
  auto* rb = Body();
  if (!rb) return;
  Vec3 w = rb->AngularVelocity();
  // Takes out the spin about the vertical axis, so the bike does not swing round on its front
  // wheel.
  w.y = 0;
  if (CurrentAngleFactor() < kStoppiePitchLockAF) w.x = 0;
  rb->SetAngularVelocity(w);
}

// ---------------------------------------------------------------- frame step

void VelkoBike::Update() {
  if (Crashed || _paused || OffBike) return;
  if (!_input) {
    // The failing form: a missing record is reported by the container every frame.
    _input = taJect::Container::Resolve<BikeInput>();
    return;
  }
  float dt = engine::Time::DeltaTime();
  float speed = CurrentAirSpeedKph();
  // The input moves by 5 per second at standstill and by 2 per second from SpeedForMinLeanAngle
  // on, so going from 0 to 1 takes 0.2 s or 0.5 s.
  float smoothing = Mathf::Lerp(5.f * dt, 2.f * dt, Mathf::Clamp01(speed / _settings.SpeedForMinLeanAngle));
  _input->SmoothHorizontal = Mathf::MoveTowards(_input->SmoothHorizontal, _input->Horizontal, smoothing);

  Drags();
  FlipOverRule(dt);
  // FlipOverRule may have crashed the bike in this very frame; the remaining steps are then
  // skipped.
  if (Crashed) return;
  auto* rb = Body();
  // Has to follow Drags, as it replaces the drag chosen there: an rpm ratio of 1.25 sets 0.25.
  if (rb && _currentRpmRatio > 1.f) rb->SetDrag(_currentRpmRatio - 1.f);
  // Grip is 1 up to 5 km/h, 1.5 at 12.5 and 2 from 20 km/h on.
  _driveWheel.SetLateralGrip(1.f + Mathf::Clamp01((speed - 5.f) / 15.f));
  ExhaustHeat(dt);
  DebugStopwatches(dt);
}

// Later settings win: the riding, near-standstill or coasting case comes first, then a wheelie
// overrides it. Coasting leaves the angular drag as it was.
void VelkoBike::Drags() {
  auto* rb = Body();
  if (!rb) return;
  if (_input->Throttle > 0 || _input->Brake > 0) {
    rb->SetAngularDrag(2);
    rb->SetDrag(0.1f);
  } else if (rb->Velocity().Magnitude() < 1.f) {
    if (!IsWheeling() && !IsStoppieing()) rb->SetAngularDrag(15);
    rb->SetDrag(10);
  } else {
    rb->SetDrag(0);
  }
  if (IsWheeling()) {
    rb->SetAngularDrag(2);
    if (_input->Throttle <= 0 && _input->Clutch) {
      // With the clutch pulled and no throttle, the angular drag grows as the bike rises: none
      // when level, 0.4 of SleepingAngularDrag at AF 0.6.
      rb->SetAngularDrag(_settings.SleepingAngularDrag * (1.f - CurrentAngleFactor()));
      rb->SetDrag(0.2f);
    }
  }
}

// Crashes a nearly stationary bike that stands on end. With a MaxAngle of 90, AF 0.2 is reached at
// 72 degrees.
void VelkoBike::FlipOverRule(float dt) {
  if (CurrentAngleFactor() <= 0.2f && !_driveWheel.IsGrounded() && CurrentAirSpeedKph() < 5.f) {
    _wheelOffTime += dt;
    if (ReachedSeconds(_wheelOffTime, 1.f)) Crash(true, true);
  }
  // Only rear wheel contact clears the timer here, so separate spells on end add up until the
  // wheel touches down.
  if (_driveWheel.IsGrounded()) _wheelOffTime = 0;
}

// Heat runs from 0 to 10. High revs at standstill or in a burnout fill it in 10 s; riding above 5
// km/h without a burnout empties it in 5 s, whatever the revs.
void VelkoBike::ExhaustHeat(float dt) {
  if (!_burnout && CurrentAirSpeedKph() > 5.f)
    _exhaustTime -= 2.f * dt;
  else if (_currentRpmRatio >= 0.8f)
    _exhaustTime += dt;
  else
    _exhaustTime -= dt;
  _exhaustTime = Mathf::Clamp(_exhaustTime, 0.f, 10.f);
  for (auto& m : _exhaustMaterialControllers)
    if (m) m->SetIncandescence(_exhaustTime / 10.f);
}

// Both tests write the same time field, so pressing either key sets it back to 0. The time of a
// finished run stays for the overlay.
void VelkoBike::DebugStopwatches(float dt) {
  const auto* keys = taJect::Container::Find<Game::Seams::IDebugKeys>();
  if (!keys) return;
  if (keys->WasPressedThisFrame('T')) {
    _accelerationTime = 0;
    _testing100kph = true;
  }
  if (keys->WasPressedThisFrame('R')) {
    _accelerationTime = 0;
    _testingTopSpeed = true;
  }
  float speed = CurrentAirSpeedKph();
  if (_testing100kph) {
    _accelerationTime += dt;
    if (speed >= 100.f) _testing100kph = false;
  }
  if (_testingTopSpeed) {
    _accelerationTime += dt;
    if (speed >= TopSpeed()) _testingTopSpeed = false;
  }
}

std::string VelkoBike::DebugOverlayText() const {
  if (!_settings.IsDebug || !_input) return {};
  auto* drive = DriveWheel();
  std::string text;
  text += engine::Format("Input: {0:0.0} | {1:0.0} | {2:0.0}\n", _input->Throttle, _input->Horizontal, _input->Vertical);
  // Only the horizontal value has a smoothed form; throttle and vertical repeat the raw numbers.
  text += engine::Format("Smooth Input: {0:0.0} | {1:0.0} | {2:0.0}\n", _input->Throttle, _input->SmoothHorizontal,
                         _input->Vertical);
  text += engine::Format("Acceleration Time: {0}\n", _accelerationTime);
  text += engine::Format("Grounded: {0} \n", drive ? _driveWheel.IsGrounded() : false);
  text += engine::Format("RPM Ratio: {0}\n", _currentRpmRatio);
  text += engine::Format("Wheel RPM: {0}\n", _driveWheel.Rpm());
  return text;
}

}  // namespace VelkoBike
