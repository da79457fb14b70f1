// Tuning access to a bike controller's authored fields: bike templates fill them when
// they build a bike, tests and debug panels read the controller's inner state. Game
// code at run time goes through the controller's own read-outs and commands.
#pragma once
#include "bike/vehicle/VelkoBike.h"

namespace VelkoBike {

// Hands out the controller's private fields, mostly as mutable references, so an assignment
// through an accessor lands in the bike itself with no range check and no event. Those returned by
// value or const pointer-holder access, such as the pause flag and the ignition cut, can be read
// but not replaced. It stores only a reference, so the bike must outlive it and any reference
// taken from it.
class VelkoBikeTuning {
 public:
  explicit VelkoBikeTuning(VelkoBike& bike) : _b(bike) {}

  // Template references.
  Plugins::VelkoBike::VelkoWheel& DriveWheel() { return _b._driveWheel; }
  Plugins::VelkoBike::VelkoWheel& SteerWheel() { return _b._steerWheel; }
  engine::Ref<engine::RigidBody>& Rigidbody() { return _b._rigidbody; }
  engine::Ref<Effects::BurnoutController>& BurnoutController() { return _b._burnoutController; }
  engine::Ref<Plugins::VelkoBike::BikeSfxs>& BikeSfxs() { return _b._bikeSfxs; }
  engine::Ref<Plugins::VelkoBike::CameraParams>& CameraParams() { return _b._cameraParams; }

  // Tuning.
  float& MaxAngle() { return _b._maxAngle; }
  float& WheeliePullForce() { return _b._wheeliePullForce; }
  engine::AnimationCurve& WheeliePullForceCurve() { return _b._wheeliePullForceCurve; }
  float& WheelieFallForce() { return _b._wheelieFallForce; }
  engine::Vec2& WheelieAngularVelocityLimits() { return _b._wheelieAngularVelocityLimits; }
  engine::AnimationCurve& WheelieAngularVelocityLimitCurve() { return _b._wheelieAngularVelocityLimitCurve; }
  float& SlowSpeedWheelieLimit() { return _b._slowSpeedWheelieLimit; }
  float& SleepingAngularDrag() { return _b._sleepingAngularDrag; }
  engine::AnimationCurve& SteerAngleForVelocity() { return _b._steerAngleForVelocity; }
  float& HighSpeedLeanAngle() { return _b._highSpeedLeanAngle; }
  float& LowSpeedLeanAngle() { return _b._lowSpeedLeanAngle; }
  float& SpeedForMinLeanAngle() { return _b._speedForMinLeanAngle; }
  engine::Vec2& LeanSpeedForAngle() { return _b._leanSpeedForAngle; }
  engine::AnimationCurve& LeanCurve() { return _b._leanCurve; }
  float& BrakeForce() { return _b._brakeForce; }
  float& RearBrakeForce() { return _b._rearBrakeForce; }
  float& StoppiePower() { return _b._stoppiePower; }
  bool& IsDebug() { return _b._isDebug; }
  bool& CanCrash() { return _b._canCrash; }

  // State.
  float& CurrentRpmRatio() { return _b._currentRpmRatio; }
  // While false, the automatic gearbox adds each step to GearChangeCooldown and shifts again only
  // after 0.5 s. Player requests do not wait for it.
  bool& CanChangeGear() { return _b._canChangeGear; }
  float& GearChangeCooldown() { return _b._gearChangeCooldown; }
  float& TargetLeanAngle() { return _b._targetLeanAngle; }
  // Braking below 1 km/h sets it; with the clutch out, the next throttle clears it.
  bool& Reversing() { return _b._reversing; }
  bool Paused() const { return _b._paused; }
  // Writing this flag alone leaves the tyre grip as it is, since EnableBurnout and DisableBurnout
  // also call ToggleBurnout on the drive wheel.
  bool& BurnoutActive() { return _b._burnout; }
  // Blocks automatic shifts. The engine step drops it once smoke has stopped and the rpm ratio is
  // below 0.8 or the throttle is closed.
  bool& LockedBurnoutGear() { return _b._lockedBurnoutGear; }
  bool IsLowSpeedWheelie() const { return _b._isLowSpeedWheelie; }
  bool& IsNegative() { return _b._isNegative; }
  bool CuttingIgnition() const { return _b._cuttingIgnition; }
  float& WheelOffTime() { return _b._wheelOffTime; }
  float AccelerationTime() const { return _b._accelerationTime; }
  int BackfireChance() const { return _b._backfireChance; }
  // A value above 0 forces the throttle to 0 in forward drive until it has run down.
  float& GearChangeTime() { return _b._gearChangeTime; }
  // The pitch step starts from x and clamps the result, so a large value written here is cut to
  // the limits on that step.
  engine::Vec3& RotationalMomentum() { return _b._rotationalMomentum; }
  float& ExhaustTime() { return _b._exhaustTime; }
  bool& IsManual() { return _b._isManual; }
  BikeInput* Input() const { return _b._input; }
  int ExhaustMaterialCount() const { return static_cast<int>(_b._exhaustMaterialControllers.size()); }

 private:
  VelkoBike& _b;
};

}  // namespace VelkoBike
