// The motorbike controller: one component on the root of every rideable bike, next to
// its rigid body, driving two wheel colliders (rear = drive wheel, front = steer
// wheel). The ride systems switch it on (OffBike = false, Riding = true); the rider
// rig, sound, cameras and gauges read its state; the shared BikeInput record feeds it.
//
// Conventions: speeds in km/h (body speed = |velocity| x 3.6), angles in degrees. The
// root's local Euler angles are pitch x, yaw y, roll z in [0, 360); positive pitch
// lowers the nose. The angle factor AF = |1 - p / maxAngle| with p the pitch folded to
// [0, 180]: 1 when level, 0 standing on end. A negative pitch rate lifts the nose.
//
// Each physics step: guard, odometer, steering, body control (lean, roll, wheelie
// attitude, pitch momentum), engine step, ground type, stoppie lock. Each frame:
// guard, steering smoothing, drags, flip-over rule, over-rev drag, rear lateral grip,
// exhaust heat, debug stopwatches. Nothing runs while OffBike, Crashed or paused.
// The controller's members are split over three sources: VelkoBike.cpp (state,
// commands, steering, lean), VelkoBikeEngine.cpp (engine, gearbox, brakes) and
// VelkoBikeWheelie.cpp (pitch momentum, crashes, reset, bounce).
#pragma once
#include <string>
#include <vector>

#include "bike/effects/ExhaustMaterialController.h"
#include "bike/input/BikeInput.h"
#include "bike/vehicle/GroundType.h"
#include "bike/vehicle/VelkoBikeSettings.h"
#include "bike/vehicle/VelkoEngine.h"
#include "bike/vehicle/VelkoWheel.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vec.h"

// RigidBody, BikeSfxs, CameraParams and BurnoutController come declared with the parts.
namespace engine {
class IWheel;
class SceneObject;
}  // namespace engine

namespace VelkoBike {

// Timers add up frame or step times in single precision, which lands a hair short of
// round durations (fifty 0.02 s steps make 0.99999964 s). A timer has reached its
// duration when it is within this of it, so it fires on the step that completes it.
constexpr float kTimerTolerance = 1e-5f;
bool ReachedSeconds(float elapsed, float duration);

class IEngineSound;
class VelkoBikeReadout;
class VelkoBikeDebugOverlay;

class VelkoBike : public engine::Component, public Plugins::VelkoBike::Helpers::IExhaustHost {
 public:
  std::string NameCode;           // model code (sound paths, save entry); from the template
  VelkoEngine EngineSettings;     // engine and gearbox settings and state
  float GearChangeDuration = 0.1f;               // throttle cut after an upshift, s
  float SpeedForMaximumLateralStiffness = 50;    // km/h for the drive wheel's full lateral stiffness
  float wheelieThrottlePercentage = 0.5f;        // throttle multiplier while pulling back in a wheelie
  float MinSteerAngle = 5;        // steer angle at the high-speed end of the curve
  float MaxSteerAngle = 25;       // at standstill; also the wheelie counter-steer range
  float SpeedForMinSteer = 50;    // km/h mapping to the end of the steering curve
  float SteerSpeed = 10;          // largest steer change per physics step, degrees

  float Rpm = 0;                  // drive wheel rpm, capped at the gear's maximum
  ::Plugins::VelkoBike::GroundType GroundType = ::Plugins::VelkoBike::GroundType::Dirt;  // under the drive wheel
  bool OffBike = true;            // nobody sits on the bike: the controller does nothing
  bool Crashed = false;           // crashed: the controller does nothing until reset
  bool IsAirborne = false;        // ignition cut with the drive wheel in the air
  bool JustLanded = false;        // ignore one rev-limiter trigger after a landing
  bool Riding = false;            // a rider is on the bike (crashes require it)
  bool IsFirstPerson = false;     // written by the camera switch
  engine::Ref<engine::SceneObject> RiderHead;  // set by the rider set-up
  double TotalDistanceDriven = 0; // odometer, km

  engine::Event<> ChangedToFirstPerson;
  engine::Event<> ChangedToThirdPerson;
  engine::Event<> DoingPose;
  engine::Event<> BikeCrashed;    // once per crash
  engine::Event<> Backfire;       // the rev limiter cut the ignition
  engine::Event<int> GearChanged; // +1 after an upshift, -1 after a downshift

  VelkoBike();
  ~VelkoBike() override;

  // ---- read-outs (computed on every call)
  float CurrentAirSpeedKph() const;
  float CurrentAirSpeedKphRatio() const;  // speed / last gear's top speed; not clamped
  float TopSpeed() const;
  int CurrentGear() const { return EngineSettings.CurrentGear; }
  float CurrentRpmRatio() const { return _currentRpmRatio; }
  float MaxRpmForCurrentGear() const;
  float CurrentTorque() const;
  float CurrentTurboTorque() const;
  float CurrentTurboPressureFactor() const;
  float SteerAngleForSpeed() const;
  float LeanAngleForSpeed() const;
  float CurrentSignedLean() const;
  float CurrentSignedLeanFactor() const;
  float CurrentAngle() const;           // raw local pitch, 0..360
  float CurrentUnsignedAngle() const;   // bike up vs world up, 0..180
  float CurrentAngleFactor() const;     // AF
  bool IsWheeling() const;              // front off the ground, rear on it
  bool IsStoppieing() const;            // rear off the ground, front on it
  bool Skidding() const;
  bool Burnout() const { return _burnout; }
  bool IsAccelerating() const;
  engine::IWheel* DriveWheel() const;  // the wheel colliders inside the two wheels
  engine::IWheel* SteerWheel() const;
  engine::Vec3 DriveWheelPosition() const;
  Plugins::VelkoBike::CameraParams* CameraParams() const;
  float CurrentDistanceDriven() const;  // km this frame
  engine::RigidBody* Body() const;

  // ---- commands
  // Binds this bike under VelkoBike unless one is bound; reads the gearbox mode; captures the wheels' tuning.
  void Initialize();
  void UpdateBikeGear();  // manual gearbox when the setting "manualGear" is 1
  void Crash(bool ignoreAirSpeed, bool playSound);
  void ResetBike();       // velocity 0, not crashed; pose, spin, gear and momentum kept
  void Stop();            // freezes the body and pauses the controller
  void Resume();
  void TurnOn();
  void ForceTurnOn();
  void TurnOff();
  void TurnDownTemporarily();
  void TurnUpTemporarily();
  void AddExhaustMaterialController(Plugins::VelkoBike::Helpers::ExhaustMaterialController* controller) override;
  void OverrideBackfireChance(int chance) { _backfireChance = 100 - chance; }
  void Bounce(float force);  // throws the nose down; airborne pitch control off until the rear lands
  // The input record as held; when still empty, tries a quiet resolve but returns empty this call.
  BikeInput* GetInput();
  float GetThrottleInput();
  float GetVerticalInput();
  // The six-line debug overlay, empty while not in debug or without an input record.
  // A bike in debug when it starts shows it on screen (VelkoBikeDebugOverlay).
  std::string DebugOverlayText() const;
  VelkoBikeDebugOverlay* DebugOverlay() const { return _debugOverlay.Get(); }
  bool IsDebug() const { return _settings.IsDebug; }
  // In debug from now on (a running bike): the overlay text is filled and
  // VelkoBikeDebugOverlay shows it.
  void ShowDebug();

  // ---- authored set-up (bike templates; before the bike starts)
  const VelkoBikeSettings& Settings() const { return _settings; }
  void SetSettings(const VelkoBikeSettings& settings) { _settings = settings; }
  // The parts as held now (the wheel records with their captured tuning and state).
  VelkoBikeParts Parts() const;
  void SetParts(const VelkoBikeParts& parts);

  // ---- engine callbacks
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  friend class VelkoBikeReadout;
  friend class VelkoBikeTestPeer;  // tests: puts run-time state in place

  // Physics step parts, in order.
  void Steering();
  void BodyControl(float dt);
  engine::Vec3 PitchMomentum(const engine::Vec3& localAngularVelocity, float dt);
  void EngineStep(float dt);
  void Brakes(float speed);
  void RevLimiter(float speed, float dt);
  void GetGearChangeDecision(float dt);
  void GearUp();
  void GearDown();
  void EnableBurnout();
  void DisableBurnout();
  void UpdateGroundType();
  void StoppieLock();
  // Frame step parts.
  void Drags();
  void FlipOverRule(float dt);
  void ExhaustHeat(float dt);
  void DebugStopwatches(float dt);
  // Input record: quiet attempt (physics step) and failing form (frame step).
  void TryResolveInput();
  IEngineSound* Sound() const;
  void RegisterConsoleCommands();
  float DriveWheelRadius() const;

  Plugins::VelkoBike::VelkoWheel _driveWheel;
  Plugins::VelkoBike::VelkoWheel _steerWheel;
  engine::Ref<engine::RigidBody> _rigidbody;
  engine::Ref<Effects::BurnoutController> _burnoutController;
  engine::Ref<Plugins::VelkoBike::BikeSfxs> _bikeSfxs;
  engine::Ref<Plugins::VelkoBike::CameraParams> _cameraParams;
  VelkoBikeSettings _settings;
  float _currentRpmRatio = 0;
  bool _canChangeGear = true;
  float _gearChangeCooldown = 0;
  float _targetLeanAngle = 0;
  bool _reversing = false;
  bool _paused = false;
  bool _burnout = false;
  bool _lockedBurnoutGear = false;
  bool _isLowSpeedWheelie = false;
  bool _isNegative = false;
  bool _cuttingIgnition = false;
  float _wheelOffTime = 0;
  float _accelerationTime = 0;
  bool _testing100kph = false;
  bool _testingTopSpeed = false;
  int _backfireChance = 95;
  float _gearChangeTime = 0;
  engine::Vec3 _rotationalMomentum{};
  float _exhaustTime = 0;
  bool _isManual = false;
  BikeInput* _input = nullptr;
  int _roadMask = 0;
  engine::Ref<VelkoBikeDebugOverlay> _debugOverlay;  // layer mask of "Road", for the ground type ray
  std::vector<engine::Ref<Plugins::VelkoBike::Helpers::ExhaustMaterialController>> _exhaustMaterialControllers;
};

}  // namespace VelkoBike
