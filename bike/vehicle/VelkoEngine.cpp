#include "bike/vehicle/VelkoEngine.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace VelkoBike {

namespace {
// A gear index outside the arrays cannot come from the gearbox; a malformed template
// reads the nearest entry rather than past the end.
float At(const std::vector<float>& values, int index) {
  if (values.empty()) return 0;
  return values[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(values.size()) - 1))];
}
}  // namespace

float VelkoEngine::MaxSpeed() const { return At(TopSpeedsPerGear, HighestGear()); }
float VelkoEngine::CurrentTopSpeed() const { return At(TopSpeedsPerGear, CurrentGear); }
float VelkoEngine::CurrentGearRatio() const { return At(GearRatiosPerGear, CurrentGear); }

float VelkoEngine::GetCurrentTurboTorqueForRpm(float rpmRatio) const {
  float torque = TurboAddedTorqueCurve.Evaluate(rpmRatio) * MaxTurboTorque;
  if (rpmRatio > 0.95f) torque *= 1.f - engine::Mathf::Clamp01((rpmRatio - 0.95f) / 0.05f);
  return torque;
}

}  // namespace VelkoBike
