#include "bike/player/LevelXp.h"

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace Game::Services {

namespace {
int32_t Clamp(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}
}  // namespace

int32_t LevelXpService::CalculateXpToNextLevel(int32_t level) {
  // 3L is taken as a float: as an int it would overflow for very high levels.
  const float l = static_cast<float>(level < 0 ? 0 : level);
  const float x = std::pow(l, 1.6f) * (3.f * l) / 1.5f + 80.f;
  return engine::Mathf::CeilToInt(x);  // an infinite result clamps to the int32 maximum
}

int32_t LevelXpService::Add(int32_t a, int32_t b) { return Clamp(static_cast<int64_t>(a) + b); }
int32_t LevelXpService::Subtract(int32_t a, int32_t b) { return Clamp(static_cast<int64_t>(a) - b); }

}  // namespace Game::Services
