// The controller's pitch momentum (wheelies and stoppies), crashes, reset and bounce.
//
// The momentum m (_rotationalMomentum.x, rad/s) is added to the body's local pitch
// rate every physics step, so it acts as a pitch acceleration per step: pulling back
// (Vertical < 0) drives it negative (nose up), braking with the stick forward drives
// it positive (nose down), letting go lets it decay. Its limits scale with the angle
// factor so the pull weakens as the nose rises.
#include <algorithm>
#include <cmath>

#include "bike/effects/BikeSfxs.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/RigidBody.h"

namespace VelkoBike {

using engine::Mathf;
using engine::Vec3;

namespace {
constexpr float kHardPullBack = -0.6f;
constexpr float kStickForward = 0.5f;
constexpr float kCrashMinKph = 25.f;
constexpr float kBigCrashKph = 50.f;
}  // namespace

Vec3 VelkoBike::PitchMomentum(const Vec3& w, float dt) {
  const BikeInput& in = *_input;
  float af = CurrentAngleFactor();
  float v = CurrentAirSpeedKph();
  float V = in.Vertical, H = in.Horizontal, T = in.Throttle, B = in.Brake;
  bool C = in.Clutch;
  float lower = _settings.WheelieAngularVelocityLimits.x, upper = _settings.WheelieAngularVelocityLimits.y;
  float m = _rotationalMomentum.x;
  float curve = _settings.WheeliePullForceCurve.Evaluate(af);
  bool cancelOwnPitch = false;

  _isLowSpeedWheelie = false;
  float P = _settings.WheeliePullForce * curve;

  if (V <= kHardPullBack && v > 2.f) {
    if (v < _settings.SlowSpeedWheelieLimit && std::fabs(H) >= 0.5f) {
      // Low-speed wheelie: hard steering at walking pace.
      if (T > 0) {
        m += V * P * T * curve * dt;
        _isLowSpeedWheelie = true;
      } else {
        m = Mathf::MoveTowards(m, 0, dt);
      }
    } else if (T > 0) {
      if (v > 300.f)
        cancelOwnPitch = true;
      else if (!C)
        m += V * P * T * curve * dt * af;  // the pull weakens as the nose rises
    } else if (!C) {
      if (CurrentUnsignedAngle() > 80.f)
        m = Mathf::MoveTowards(m, upper, dt * _settings.WheelieFallForce * af);
      else
        m = Mathf::MoveTowards(m, 0, dt * af);
    } else if (af > 0.1f && af < 0.3f) {
      m += P * V * curve * dt * af * 10.f;  // a clutch pull near the balance point
    }
  } else {
    if (V >= kStickForward && v > 5.f && v < 100.f) {
      if (B <= 0) {
        // held
      } else if (C || v < 10.f) {
        m = Mathf::MoveTowards(m, 0, dt);
      } else {
        m += V * B * _settings.StoppiePower * dt;  // a stoppie builds
      }
    } else if (af <= 0.2f) {
      m = Mathf::MoveTowards(m, upper, dt * _settings.WheelieFallForce);  // standing on end: bring the nose down
    } else {
      m = Mathf::MoveTowards(m, 0, dt);
    }
  }

  // Braking out of a wheelie: the rear brake pulls the nose down.
  if (IsWheeling() && (V >= kStickForward || B > 0)) {
    m += (1.f - af) * dt;
    _input->RearBrake = 1;
  } else {
    _input->RearBrake = 0;
  }

  float lowerLimit = Mathf::Clamp(af, 0.5f, 1.f) * (_isLowSpeedWheelie ? 2.f * lower : lower) *
                     _settings.WheelieAngularVelocityLimitCurve.Evaluate(af);
  if (C) lowerLimit *= 2.f;
  m = m < lowerLimit ? lowerLimit : std::min(m, upper);

  _rotationalMomentum.x = m;
  return {(cancelOwnPitch ? 0.f : w.x) + m, w.y, w.z};
}

void VelkoBike::Crash(bool ignoreAirSpeed, bool playSound) {
  float speed = CurrentAirSpeedKph();
  if (!_settings.CanCrash || !Riding || (speed < kCrashMinKph && !ignoreAirSpeed)) return;
  if (playSound && _bikeSfxs) _bikeSfxs->PlayCrashSound(speed > kBigCrashKph ? 1 : 0);
  if (Crashed) return;
  _driveWheel.SetMotorTorque(0);
  Crashed = true;
  BikeCrashed.Invoke();
  EngineSettings.CurrentGear = 0;
}

void VelkoBike::ResetBike() {
  if (auto* rb = Body()) rb->SetVelocity(Vec3::Zero());
  Crashed = false;
}

void VelkoBike::Bounce(float force) {
  _isNegative = true;
  auto* rb = Body();
  if (!rb) return;
  engine::Transform& tr = GetTransform();
  Vec3 local = tr.InverseTransformDirection(rb->AngularVelocity());
  local.x += force;
  rb->SetAngularVelocity(tr.TransformDirection(local));
}

}  // namespace VelkoBike
