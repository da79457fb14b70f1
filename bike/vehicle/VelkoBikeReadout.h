// A read-only look at a bike controller's run-time state, for debug panels and tests.
// Game code reads the controller's own read-outs; nothing here writes.
#pragma once
#include "bike/vehicle/VelkoBike.h"

namespace VelkoBike {

// Gives const access to a controller's private state by reading its fields through a stored
// reference. Nothing is copied at construction, so values follow the bike from step to step, and
// the bike must outlive the readout.
class VelkoBikeReadout {
 public:
  explicit VelkoBikeReadout(const VelkoBike& bike) : _b(bike) {}

  const Plugins::VelkoBike::VelkoWheel& DriveWheel() const { return _b._driveWheel; }
  const Plugins::VelkoBike::VelkoWheel& SteerWheel() const { return _b._steerWheel; }

  bool CanChangeGear() const { return _b._canChangeGear; }
  float GearChangeCooldown() const { return _b._gearChangeCooldown; }
  float TargetLeanAngle() const { return _b._targetLeanAngle; }
  bool Reversing() const { return _b._reversing; }
  bool Paused() const { return _b._paused; }
  bool BurnoutActive() const { return _b._burnout; }
  bool LockedBurnoutGear() const { return _b._lockedBurnoutGear; }
  bool IsLowSpeedWheelie() const { return _b._isLowSpeedWheelie; }
  bool IsNegative() const { return _b._isNegative; }
  // The controller's own flag, not EngineSettings.CuttingIgnition: a cut that starts during a
  // burnout sets the engine's flag but leaves this one as it was.
  bool CuttingIgnition() const { return _b._cuttingIgnition; }
  float WheelOffTime() const { return _b._wheelOffTime; }
  float AccelerationTime() const { return _b._accelerationTime; }
  int BackfireChance() const { return _b._backfireChance; }
  // Counts down only while above 0, so it can end slightly negative: 0.01 s less a 0.02 s step
  // leaves -0.01. Test for > 0, not for == 0.
  float GearChangeTime() const { return _b._gearChangeTime; }
  engine::Vec3 RotationalMomentum() const { return _b._rotationalMomentum; }  // x: pitch, rad/s
  float ExhaustTime() const { return _b._exhaustTime; }
  bool IsManual() const { return _b._isManual; }
  const BikeInput* Input() const { return _b._input; }
  int ExhaustMaterialCount() const { return static_cast<int>(_b._exhaustMaterialControllers.size()); }

 private:
  const VelkoBike& _b;
};

}  // namespace VelkoBike
