// XP needed to leave a level, the same curve for bikes and the player, and the
// saturating int arithmetic the XP counters use (a counter stops at the int32 range
// instead of wrapping).
//   x = L^1.6 * 3L / 1.5 + 80 in single precision, rounded up, capped at 2147483647
//   1 -> 82, 2 -> 93, 3 -> 115, 5 -> 212, 10 -> 877
#pragma once
#include <cstdint>

namespace Game::Services {

struct LevelXpService {
  // XP from level to the next one. A negative level counts as level 0 (80).
  static int32_t CalculateXpToNextLevel(int32_t level);
  // a + b and a - b, held to the int32 range.
  static int32_t Add(int32_t a, int32_t b);
  static int32_t Subtract(int32_t a, int32_t b);
};

}  // namespace Game::Services
