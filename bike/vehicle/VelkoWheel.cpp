/*
 * Forwards the bike's torque, steering and grip calls to the wrapped wheel, fetching the pointer
 * anew in each call and tolerating null. On top of that it works out grip and rolling resistance
 * from speed, throttle, gear and burnout state. Initialize records the collider's starting values,
 * which the later resets and blends fall back on, so it belongs before them.
 */
#include "bike/vehicle/VelkoWheel.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/IWheel.h"

namespace Plugins::VelkoBike {

using engine::Mathf;

float VelkoWheel::MotorTorque() const {
  auto* w = WheelController.Get();
  return w ? w->MotorTorque() : 0.f;
}
void VelkoWheel::SetMotorTorque(float torque) {
  if (auto* w = WheelController.Get()) w->SetMotorTorque(torque);
}
float VelkoWheel::SteerAngle() const {
  auto* w = WheelController.Get();
  return w ? w->SteerAngle() : 0.f;
}
void VelkoWheel::SetSteerAngle(float degrees) {
  if (auto* w = WheelController.Get()) w->SetSteerAngle(degrees);
}
bool VelkoWheel::IsGrounded() const {
  auto* w = WheelController.Get();
  return w && w->IsGrounded();
}
void VelkoWheel::SetBrakeTorque(float torque) {
  if (auto* w = WheelController.Get()) w->SetBrakeTorque(torque);
}
float VelkoWheel::Rpm() const {
  auto* w = WheelController.Get();
  return w ? w->Rpm() : 0.f;
}
float VelkoWheel::Radius() const {
  auto* w = WheelController.Get();
  return w ? w->Radius() : 0.f;
}
void VelkoWheel::SetAngularVelocity(float radiansPerSecond) {
  if (auto* w = WheelController.Get()) w->SetAngularVelocity(radiansPerSecond);
}
float VelkoWheel::LateralSlip() const {
  auto* w = WheelController.Get();
  return w && w->IsGrounded() ? w->SidewaysSlip() : 0.f;
}
void VelkoWheel::SetLateralGrip(float grip) {
  if (auto* w = WheelController.Get()) w->SetLateralGrip(grip);
}
engine::Vec3 VelkoWheel::Position() const {
  engine::Vec3 p;
  engine::Quat q;
  if (auto* w = WheelController.Get()) w->GetWorldPose(p, q);
  return p;
}

// Radius is turned into a diameter in centimetres, and 0.001885 is pi x 60 / 100000, from cm per
// minute to km/h. At 500 rpm and a 0.3 m radius: 500 x 60 x 0.001885 = 56.6 km/h. It uses the
// sampled SmoothRpm, so it is only as fresh as the last CalculateSmoothRpm.
float VelkoWheel::CurrentSpeedKph() const { return std::fabs(SmoothRpm * (Radius() * 100.f * 2.f) * 0.001885f); }

bool VelkoWheel::IsSlipping() const {
  auto* w = WheelController.Get();
  return w && (w->IsSkiddingLongitudinally() || w->IsSkiddingLaterally());
}

// Call it while the collider still has its normal grips: during a burnout it would record the
// burnout values as the ones to restore.
void VelkoWheel::Initialize() {
  auto* w = WheelController.Get();
  if (!w) return;
  _initialRollingResistanceTorque = w->RollingResistanceTorque();
  _initialLateralGrip = w->LateralGrip();
  _initialLongitudinalGrip = w->LongitudinalGrip();
}

void VelkoWheel::CalculateLateralStiffness(float speedFactor, float throttle, float brake, float airSpeed) {
  auto* w = WheelController.Get();
  if (!w) return;
  // Under power the rear steps out more easily.
  float top = throttle <= 0 ? MaximumLateralStiffness : MaximumLateralStiffness * 0.5f;
  // With both limits at 0.8, an open throttle halves top to 0.4, so a speed factor of 0.5 gives
  // 0.6. At factor 0 the throttle makes no difference.
  w->SetLateralStiffness(MinimumLateralStiffness + (top - MinimumLateralStiffness) * Mathf::Clamp01(speedFactor));
  float grip;
  // Burnout comes first because its throttle and brake are both on, which would otherwise select
  // 2. In the last case, grips of 1 and 2 with a 100 km/h reference give 1.5 at 50 km/h.
  if (OnBurnout)
    grip = 0.1f;
  else if (throttle <= 0 || brake > 0)
    grip = 2.f;
  else
    grip = Mathf::Lerp(_initialLongitudinalGrip, MaximumLongitudinalGrip, Mathf::Clamp01(airSpeed / AirSpeedForMinimumSlip));
  w->SetLongitudinalGrip(grip);
}

void VelkoWheel::ToggleBurnout(bool enabled) {
  // Set even without a collider, so the flag still follows the controller's burnout state.
  OnBurnout = enabled;
  auto* w = WheelController.Get();
  if (!w) return;
  if (enabled) {
    w->SetFrictionCircleStrength(1);
    w->SetLateralGrip(0.3f);
    w->SetLongitudinalGrip(0.1f);
  } else {
    w->SetFrictionCircleStrength(0.1f);
    // CalculateLateralStiffness never sets lateral grip, so it must be restored here; longitudinal
    // grip is recalculated on its next call.
    w->SetLateralGrip(_initialLateralGrip);
    w->SetLongitudinalGrip(_initialLongitudinalGrip);
    w->SetAngularVelocity(500);  // the wheel leaves the burnout spinning
  }
}

void VelkoWheel::SetRollingResistance(float torque) {
  auto* w = WheelController.Get();
  if (!w) return;
  // Ground contact is tested only at the moment of the call, so the torque has to be set again
  // after a take-off or landing.
  w->SetRollingResistanceTorque(w->IsGrounded() ? torque : 0.f);
}

void VelkoWheel::UpdateRollingResistanceTorque(float torque) { SetRollingResistance(torque); }

// The argument type picks the overload: an int 3 means gear index 3 and 15 N·m, while 3.f means 3
// N·m.
void VelkoWheel::UpdateRollingResistanceTorque(int gear) {
  float torque;
  switch (gear) {
    case 1: torque = 25; break;
    case 2: torque = 20; break;
    case 3: torque = 15; break;
    case 4: torque = 10; break;
    case 5: torque = 5; break;
    // Index 0, the first gear, lands here too, as does anything above 5.
    default: torque = _initialRollingResistanceTorque; break;
  }
  SetRollingResistance(torque);
}

void VelkoWheel::ResetRollingResistanceTorque() { SetRollingResistance(_initialRollingResistanceTorque); }

}  // namespace Plugins::VelkoBike
