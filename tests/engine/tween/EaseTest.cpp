/*
 * Checks EaseValue at fixed points and over a sweep of t. The first test walks a table of expected
 * values at t 0.25 and 0.5, and probes both ends, out-of-range input and NaN for the same curves.
 * The second samples t from 0 to 1 to tell the back curves, which leave the range 0 to 1, from
 * curves that stay inside it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace engine;

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndHasItsMidpoint) {
  struct Case {
    Ease ease;
    const char* name;
    float quarter, half;
  };
  // Most expected numbers are worked out apart from EaseValue, as for OutQuad at a quarter: 1 -
  // 0.75 * 0.75 = 0.4375. InOutBack is the exception: its first half is InBack at doubled t,
  // halved, so its value at 0.25 comes from InBack at 0.5 with the overshoot scaled by 1.525.
  const Case cases[] = {
      {Ease::Linear, "Linear", 0.25f, 0.5f},
      {Ease::InSine, "InSine", 1 - std::cos(0.25f * 1.5707963f), 1 - std::cos(0.5f * 1.5707963f)},
      {Ease::OutSine, "OutSine", std::sin(0.25f * 1.5707963f), std::sin(0.5f * 1.5707963f)},
      {Ease::InOutSine, "InOutSine", 0.1464466f, 0.5f},
      {Ease::InQuad, "InQuad", 0.0625f, 0.25f},
      {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
      {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f},
      {Ease::InCubic, "InCubic", 0.015625f, 0.125f},
      {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f},
      {Ease::InOutCubic, "InOutCubic", 0.0625f, 0.5f},
      {Ease::InCirc, "InCirc", 1 - std::sqrt(1 - 0.0625f), 1 - std::sqrt(0.75f)},
      {Ease::OutCirc, "OutCirc", std::sqrt(1 - 0.5625f), std::sqrt(0.75f)},
      {Ease::InOutCirc, "InOutCirc", 0.5f * (1 - std::sqrt(0.75f)), 0.5f},
      {Ease::InBack, "InBack", 0.015625f * 2.70158f - 0.0625f * 1.70158f, 0.125f * 2.70158f - 0.25f * 1.70158f},
      {Ease::OutBack, "OutBack", 1 + (-0.421875f) * 2.70158f + 0.5625f * 1.70158f, 1 + (-0.125f) * 2.70158f + 0.25f * 1.70158f},
      {Ease::InOutBack, "InOutBack", EaseValue(Ease::InBack, 0.5f, 1.70158f * 1.525f) * 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 0), 0) << c.name;
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 1), 1) << c.name;
    EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.quarter, 1e-5f) << c.name;
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f) << c.name;
    EXPECT_FLOAT_EQ(EaseValue(c.ease, -2), 0) << c.name << " clamps below";
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 7), 1) << c.name << " clamps above";
    EXPECT_FLOAT_EQ(EaseValue(c.ease, std::nanf("")), 0) << c.name << " takes no NaN";
  }
}

TEST(EaseTest, BackCurvesOvershootAndTheOthersDoNot) {
  float lowest = 1, highest = 0;
  for (int i = 0; i <= 100; ++i) {
    float t = i / 100.f;
    lowest = std::min(lowest, EaseValue(Ease::InBack, t));
    highest = std::max(highest, EaseValue(Ease::OutBack, t));
    for (Ease e : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
                   Ease::InCubic, Ease::OutCubic, Ease::InCirc, Ease::OutCirc, Ease::InOutCirc}) {
      EXPECT_GE(EaseValue(e, t), 0);
      EXPECT_LE(EaseValue(e, t), 1);
    }
  }
  // With the default overshoot InBack is 2.70158 t^3 - 1.70158 t^2, about -0.099 at t = 0.4, and
  // OutBack mirrors it to about 1.099 at t = 0.6, so both bounds leave room for the sampling.
  EXPECT_LT(lowest, -0.05f);
  EXPECT_GT(highest, 1.05f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f, 3.f), EaseValue(Ease::OutBack, 0.7f)) << "more overshoot goes further";
}
