// Engine and gearbox settings of one bike, plus the little engine state that lives
// with them (current gear, ignition cut). A plain record held by the bike controller;
// each bike template supplies its values. There is no crankshaft: the engine speed is
// derived from the drive wheel's rotation and the current gear's top speed.
//
// Units: torques in the wheel collider's units (N·m), speeds in km/h, times in s. The
// rpm ratio r is the engine speed as a share of the current gear's maximum, 0..1.
#pragma once
#include <vector>

#include "engine/math/AnimationCurve.h"

namespace VelkoBike {

class VelkoEngine {
 public:
  float MaxTorque = 0;                         // peak engine torque
  engine::AnimationCurve EngineTorqueCurve;    // torque factor by rpm ratio
  bool IsTurbocharged = false;
  engine::AnimationCurve TurboAddedTorqueCurve;  // turbo factor by rpm ratio (also the gauge's pressure)
  float MaxTurboTorque = 0;                    // turbo torque at factor 1
  float FreeRevvingSpeed = 1;                  // rpm-ratio change per second with the clutch held
  float IgnitionCutDuration = 0.12f;           // seconds the rev limiter cuts the ignition
  int CurrentGear = 1;                         // gear index, 0 = first gear
  std::vector<float> GearRatiosPerGear{4, 3, 2, 1.5f, 1};         // torque multiplier per gear
  std::vector<float> TopSpeedsPerGear{47, 77, 101, 112, 131};      // km/h per gear
  float TopSpeedInReverse = 5;                 // reverse stops adding torque at this speed
  bool CuttingIgnition = false;                // the rev limiter has cut the ignition
  float IgnitionCutTime = 0;                   // seconds since the cut began

  int GearCount() const { return static_cast<int>(GearRatiosPerGear.size()); }
  int HighestGear() const { return GearCount() - 1; }
  // Top speed of the last gear.
  float MaxSpeed() const;
  float CurrentTopSpeed() const;
  float CurrentGearRatio() const;
  // Turbo torque at rpm ratio r, faded out linearly between r = 0.95 and 1.
  float GetCurrentTurboTorqueForRpm(float rpmRatio) const;
};

}  // namespace VelkoBike
