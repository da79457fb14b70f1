// The controller's engine step: tyre grip, drive (clutch, reverse, forward), brakes
// with the front-lock release, rev limiter and ignition cut, gearbox, burnout, smoke.
#include <algorithm>
#include <cmath>

#include "bike/effects/BurnoutController.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/math/Mathf.h"

namespace VelkoBike {

using engine::Mathf;
using Plugins::VelkoBike::GroundType;

namespace {
constexpr float kUpshiftRpmRatio = 0.96f;
constexpr float kGearCooldown = 0.5f;
constexpr float kAutoGearboxMinAF = 0.8f;
constexpr float kReverseBelowKph = 1.f;
constexpr float kFrontLockRpm = 0.1f;
constexpr int kLockReleaseSteps = 10;
constexpr float kLowSpeedWheelieTorqueCap = 15.f;
constexpr float kKphToRpm = 9.424778f;  // 3 pi: km/h -> rpm is 25 / (r x 3 pi)
constexpr float kRpmToRadPerSecond = 9.55f;
}  // namespace

void VelkoBike::EngineStep(float dt) {
  BikeInput& in = *_input;
  VelkoEngine& e = EngineSettings;
  float speed = CurrentAirSpeedKph();

  // 1. throttle cut timer
  if (_gearChangeTime > 0) _gearChangeTime -= dt;

  // 2. tyre grip
  float speedFactor = 0;
  if (!IsWheeling() && SpeedForMaximumLateralStiffness != 0)
    speedFactor = Mathf::Clamp01(speed / SpeedForMaximumLateralStiffness);
  _driveWheel.CalculateLateralStiffness(speedFactor, in.Throttle, in.Brake, speed);

  // 3. drive
  if (in.Clutch) {
    // Free revving: the engine spins up or down on its own, nothing reaches the wheel.
    if (in.Throttle > 0 && !e.CuttingIgnition)
      _currentRpmRatio += in.Throttle * e.FreeRevvingSpeed * dt;
    else
      _currentRpmRatio -= e.FreeRevvingSpeed * dt;
    _currentRpmRatio = Mathf::Clamp01(_currentRpmRatio);
    _driveWheel.SetMotorTorque(0);
    if (speed >= 10.f)
      _driveWheel.UpdateRollingResistanceTorque(30.f - 30.f * Mathf::Clamp01((speed - 10.f) / 40.f));
    else
      _driveWheel.ResetRollingResistanceTorque();
  } else {
    if (_reversing) {
      if (in.Throttle > 0) {
        _reversing = false;
        _driveWheel.SetMotorTorque(CurrentTorque() * in.Throttle);
      } else if (speed < e.TopSpeedInReverse) {
        _driveWheel.SetMotorTorque(CurrentTorque() * -in.Brake);  // braking drives backwards
      } else {
        _driveWheel.SetMotorTorque(0);
      }
    } else {
      if (_gearChangeTime > 0) in.Throttle = 0;  // throttle cut after an upshift
      float torque = CurrentTorque() * in.Throttle;
      if (_isLowSpeedWheelie) torque = Mathf::Clamp(torque, 0.f, kLowSpeedWheelieTorqueCap);
      _driveWheel.SetMotorTorque(torque);
    }
    // Engine braking by gear when rolling off above 10 km/h.
    if (speed >= 10.f && in.Throttle <= 0)
      _driveWheel.UpdateRollingResistanceTorque(e.CurrentGear);
    else
      _driveWheel.ResetRollingResistanceTorque();
    _driveWheel.CalculateSmoothRpm();
    float maxRpm = MaxRpmForCurrentGear();
    Rpm = std::min(_driveWheel.SmoothRpm, maxRpm);
    _currentRpmRatio = Mathf::MoveTowards(_currentRpmRatio, Rpm / maxRpm, dt);
  }

  // 4. brakes
  Brakes(speed);

  // 5, 6. rev limiter and ignition cut
  RevLimiter(speed, dt);

  // 7. gearbox
  GetGearChangeDecision(dt);

  // 8. burnout
  if (in.Clutch) {
    if (_burnout) DisableBurnout();
  } else if (_driveWheel.IsGrounded() && in.Throttle > 0 && in.Brake > 0 && !IsWheeling()) {
    if (!_burnout) EnableBurnout();
  } else if (_burnout) {
    DisableBurnout();
  }

  // 9. smoke
  if (Skidding() || (_burnout && GroundType == GroundType::Asphalt)) {
    if (_burnoutController) _burnoutController->Emit();
    if (_currentRpmRatio >= 0.9f) _lockedBurnoutGear = true;
  } else if (_lockedBurnoutGear && (_currentRpmRatio < 0.8f || in.Throttle <= 0)) {
    _lockedBurnoutGear = false;
  }
}

void VelkoBike::Brakes(float speed) {
  BikeInput& in = *_input;
  if ((!_reversing || IsStoppieing()) && in.Brake > 0) {
    if (speed < kReverseBelowKph) {
      _reversing = true;  // the front brake torque stays as it was
    } else if (std::fabs(_steerWheel.Rpm()) <= kFrontLockRpm) {
      // Front wheel locked: release the brake for a while. Each engagement gets
      // the full release.
      if (!_steerWheel.ABS) _steerWheel.ABSFrames = 0;
      _steerWheel.ABS = true;
      _steerWheel.SetBrakeTorque(0);
    } else if (_steerWheel.ABS) {
      _steerWheel.SetBrakeTorque(0);
    } else {
      _steerWheel.SetBrakeTorque(_settings.BrakeForce * in.Brake);
    }
  } else {
    _steerWheel.SetBrakeTorque(0);
  }
  _driveWheel.SetBrakeTorque(_settings.RearBrakeForce * in.RearBrake);
  if (_steerWheel.ABS) {
    _steerWheel.ABSFrames += 1;
    if (_steerWheel.ABSFrames >= kLockReleaseSteps) _steerWheel.ABS = false;
  }
}

void VelkoBike::RevLimiter(float speed, float dt) {
  VelkoEngine& e = EngineSettings;
  if (Rpm >= MaxRpmForCurrentGear() || _currentRpmRatio >= 1.f) {
    if (JustLanded) {
      JustLanded = false;  // one trigger after a landing is ignored
    } else if (!e.CuttingIgnition) {
      e.IgnitionCutTime = 0;
      e.CuttingIgnition = true;
      Backfire.Invoke();
    }
  }
  if (!e.CuttingIgnition) {
    _cuttingIgnition = false;
    return;
  }
  e.IgnitionCutTime += dt;
  if (!_burnout) {
    _cuttingIgnition = true;
    if (_driveWheel.IsGrounded()) {
      _driveWheel.SetMotorTorque(0);
      if (IsAirborne) {
        // Landing: match the wheel's spin to the body speed and end the cut.
        _driveWheel.SetAngularVelocity(speed * 25.f / (DriveWheelRadius() * kKphToRpm) / kRpmToRadPerSecond);
        IsAirborne = false;
        JustLanded = true;
        e.CuttingIgnition = false;
        e.IgnitionCutTime = e.IgnitionCutDuration;
      }
    } else {
      IsAirborne = true;
    }
  }
  if (ReachedSeconds(e.IgnitionCutTime, e.IgnitionCutDuration)) e.CuttingIgnition = false;
}

void VelkoBike::GetGearChangeDecision(float dt) {
  BikeInput& in = *_input;
  if (in.Clutch || _burnout || Skidding() || !_driveWheel.IsGrounded()) return;

  // Requests from the player work in both gearbox modes.
  if (in.GearUp) {
    in.GearUp = false;
    GearUp();
  } else if (in.GearDown) {
    in.GearDown = false;
    GearDown();
  }

  if (_lockedBurnoutGear || CurrentAngleFactor() < kAutoGearboxMinAF || _isManual) return;

  if (!_canChangeGear) {
    _gearChangeCooldown += dt;
    if (ReachedSeconds(_gearChangeCooldown, kGearCooldown)) _canChangeGear = true;
    return;
  }
  if (in.Throttle > 0 && _currentRpmRatio >= kUpshiftRpmRatio) GearUp();
  if ((in.Throttle <= 0 || in.Brake > 0) &&
      _driveWheel.CurrentSpeedKph() <= EngineSettings.CurrentTopSpeed() * 0.5f)
    GearDown();
}

void VelkoBike::GearUp() {
  VelkoEngine& e = EngineSettings;
  if (e.CurrentGear >= e.HighestGear()) return;
  _canChangeGear = false;
  _gearChangeCooldown = 0;
  _gearChangeTime = GearChangeDuration;
  e.CurrentGear = std::max(e.CurrentGear + 1, 0);
  _currentRpmRatio = _driveWheel.CurrentSpeedKph() / e.CurrentTopSpeed();
  GearChanged.Invoke(1);
}

void VelkoBike::GearDown() {
  VelkoEngine& e = EngineSettings;
  if (e.CurrentGear <= 0) return;
  _canChangeGear = false;
  _gearChangeCooldown = 0;
  e.CurrentGear = std::min(e.CurrentGear - 1, e.HighestGear());
  _currentRpmRatio = _driveWheel.CurrentSpeedKph() / e.CurrentTopSpeed();
  GearChanged.Invoke(-1);
}

void VelkoBike::EnableBurnout() {
  _burnout = true;
  _driveWheel.ToggleBurnout(true);
}

void VelkoBike::DisableBurnout() {
  _burnout = false;
  _driveWheel.ToggleBurnout(false);
}

}  // namespace VelkoBike
