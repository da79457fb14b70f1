/*
 * Maps a tween's progress to its eased progress with one closed formula per curve. The ends are
 * settled before the switch, so every curve starts at exactly 0 and finishes at exactly 1 whatever
 * the rounding inside its formula.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float HalfPi = 1.57079632679f;
constexpr float Pi = 3.14159265359f;
}  // namespace

float EaseValue(Ease ease, float t, float s) {
  if (!(t > 0)) return 0;  // also catches NaN
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * HalfPi);
    case Ease::OutSine: return std::sin(t * HalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(Pi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    // Rounding could push the difference just below zero, and the square root would then be NaN;
    // the max prevents that.
    case Ease::InCirc: return 1 - std::sqrt(std::max(0.f, 1 - t * t));
    case Ease::OutCirc: {
      float u = t - 1;
      return std::sqrt(std::max(0.f, 1 - u * u));
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1 - std::sqrt(std::max(0.f, 1 - 4 * t * t)));
      float u = 2 * t - 2;
      return 0.5f * (std::sqrt(std::max(0.f, 1 - u * u)) + 1);
    }
    // Dips below 0 before rising: with s = 1.70158, t = 0.5 gives about -0.088, so callers must
    // accept values outside 0 to 1.
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      float k = s * 1.525f;
      float u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((k + 1) * u - k));
      u -= 2;
      return 0.5f * (u * u * ((k + 1) * u + k) + 2);
    }
  }
  // Reached only by a value that is not one of the enumerators.
  return t;
}

}  // namespace engine
