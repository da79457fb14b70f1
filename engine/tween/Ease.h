// Easing curves: how a tween moves from its start (t = 0) to its end (t = 1). The
// In curves start slowly, the Out curves end slowly, InOut do both. Back curves
// overshoot by the overshoot amount (1.70158 by default) and come back. Tweens made
// without an ease use the default ease, OutQuad unless changed.
#pragma once

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
};

inline constexpr float DefaultOvershoot = 1.70158f;

// The eased value of t (0..1; t outside is clamped).
float EaseValue(Ease ease, float t, float overshoot = DefaultOvershoot);

}  // namespace engine
