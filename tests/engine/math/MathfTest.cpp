/*
 * Pins down the numeric rules of the math helpers: ties to even, saturating conversion to int,
 * shortest-path angles, clamped and free interpolation, and smooth damping. The damping functions
 * take the velocity by reference and update it, so the loops feed both position and velocity back
 * into the next step. The last test needs the engine fixture because its omitted arguments come
 * from the frame time.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/EngineTest.h"

using engine::Mathf;
using engine::Vec3;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

TEST(Mathf, RoundToIntRoundsHalfToEven) {
  struct Case { float in; int out; };
  // Adding a half and truncating would turn 2.5 into 3, while the table wants 2. The neighbours
  // 2.4999998 and 2.5000002 show that the even rule applies to exact halves only.
  const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
                        {2.4999998f, 2}, {2.5000002f, 3}, {-7.6f, -8}, {0.f, 0}};
  for (auto& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
  // 0.125 and 20 are exact in binary, so the product is a true tie at 2.5.
  EXPECT_EQ(Mathf::RoundHalfEven(0.125 * 20), 2.0);    // 2.5
  EXPECT_EQ(Mathf::RoundHalfEven(-4.5), -4.0);
  EXPECT_EQ(Mathf::RoundHalfEven(5.5f), 6.f);
}

TEST(Mathf, ConversionsToIntNeverOverflow) {
  struct Case { float in; int clamp, round, floor, ceil; };
  const int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  // Out-of-range input saturates and NaN becomes 0. Casting such a float to int is undefined
  // behaviour in C++, so the range must be checked before the cast. The -1.7 row separates the
  // four functions: ClampToInt truncates to -1, while floor gives -2.
  const Case cases[] = {
      {kNaN, 0, 0, 0, 0},
      {kInf, kMax, kMax, kMax, kMax},
      {-kInf, kMin, kMin, kMin, kMin},
      {3e9f, kMax, kMax, kMax, kMax},
      {-3e9f, kMin, kMin, kMin, kMin},
      {-1.7f, -1, -2, -2, -1},
      {1.7f, 1, 2, 1, 2},
  };
  for (auto& c : cases) {
    EXPECT_EQ(Mathf::ClampToInt(c.in), c.clamp) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
    EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
    EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
  }
  // These literals are doubles because a float cannot hold 2147483647 and would round it up to
  // 2147483648.
  EXPECT_EQ(Mathf::ClampToInt(2147483647.0), kMax);
  EXPECT_EQ(Mathf::ClampToInt(-2147483648.0), kMin);
  EXPECT_EQ(Mathf::ClampToInt(2147483646.9), 2147483646);
}

TEST(Mathf, AnglesTakeTheShortWayRound) {
  struct Case { float from, to, delta; };
  // Results lie in the range above -180 up to and including 180. An exact half turn is therefore
  // +180 whichever way it is written: 0 to -180 gives 180, and so does 0 to 540.
  const Case cases[] = {{0, 90, 90}, {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180},
                        {720, 0, 0}, {-30, 30, 60}, {0, 540, 180}};
  for (auto& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.from, c.to), c.delta, 1e-4f) << c.from << "->" << c.to;
  // The short way from 350 to 10 is +20, so halfway is 350 + 10 = 360; the result is not wrapped
  // back to 0.
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 2.f), 370.f, 1e-4f);  // t clamped
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.f, 1e-4f);
  // The remaining 20 degrees fit inside the step of 30, so the target comes back as it was given,
  // 10 and not 370.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 30), 10.f, 1e-4f);
}

TEST(Mathf, MoveTowardsStopsAtTarget) {
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.f);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 30), 10.f);
  EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.f);
  EXPECT_EQ(Mathf::MoveTowards(5, 5, 0), 5.f);
}

TEST(Mathf, InterpolationAndWrapping) {
  EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.f);
  EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 9), 1.f);
  // A descending range works too: (3.5 - 4) / (2 - 4) = 0.25.
  EXPECT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
  EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.f);  // degenerate range: no division by zero
  EXPECT_NEAR(Mathf::Repeat(7.5f, 3), 1.5f, 1e-6f);
  // A negative input wraps upwards, -1 + 3 = 2, where std::fmod would return -1.
  EXPECT_NEAR(Mathf::Repeat(-1, 3), 2.f, 1e-6f);
  // The full period is 6: 4 is one past the turning point at 3 and comes back to 2, while 7 is 1
  // into the next period.
  EXPECT_NEAR(Mathf::PingPong(4, 3), 2.f, 1e-6f);
  EXPECT_NEAR(Mathf::PingPong(7, 3), 1.f, 1e-6f);
  // Zero counts as positive, so the result is never 0 here.
  EXPECT_EQ(Mathf::Sign(0.f), 1.f);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1.f);
  EXPECT_TRUE(Mathf::Approximately(1.f, 1.f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.f, 1.001f));
  EXPECT_TRUE(Mathf::Approximately(0.f, 0.f));
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp01(-2.f), 0.f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
  float x = 0, v = 0;
  float previous = 0;
  for (int i = 0; i < 300; ++i) {
    x = Mathf::SmoothDamp(x, 10, v, 0.3f, Mathf::Infinity, 1.f / 60.f);
    // Together these two checks demand steady progress: no step may pass the target or fall behind
    // the one before it.
    ASSERT_LE(x, 10.f);
    ASSERT_GE(x, previous);
    previous = x;
  }
  EXPECT_NEAR(x, 10.f, 1e-3f);
  // maxSpeed caps the step.
  float y = 0, vy = 0;
  y = Mathf::SmoothDamp(y, 1000, vy, 0.1f, 5.f, 0.02f);
  // At speed 5 a step of 0.02 covers 0.1; the bound leaves twice that, far below the distance of
  // 1000.
  EXPECT_LE(y, 5.f * 0.02f * 2.f);
}

TEST(Mathf, SmoothDampWithZeroDeltaTimeKeepsState) {
  // A paused game (time scale 0) must not turn the velocity into NaN.
  float v = 0;
  // Already at the target with no time elapsed, a velocity computed as distance over time would be
  // 0 / 0.
  EXPECT_EQ(Mathf::SmoothDamp(3.f, 3.f, v, 0.2f, Mathf::Infinity, 0.f), 3.f);
  EXPECT_EQ(v, 0.f);
  // The starting velocity is not zero, so this also notices a velocity that was reset instead of
  // kept.
  Vec3 vv{1, 0, 0};
  Vec3 p = Mathf::SmoothDamp(Vec3{1, 2, 3}, Vec3{1, 2, 3}, vv, 0.2f, Mathf::Infinity, 0.f);
  EXPECT_EQ(p, (Vec3{1, 2, 3}));
  EXPECT_EQ(vv, (Vec3{1, 0, 0}));
}

TEST(Mathf, SmoothDampVectorReachesTarget) {
  Vec3 p{}, v{};
  const Vec3 target{3, -4, 0};
  for (int i = 0; i < 400; ++i) p = Mathf::SmoothDamp(p, target, v, 0.25f, Mathf::Infinity, 0.02f);
  EXPECT_NEAR(Vec3::Distance(p, target), 0.f, 1e-3f);
  Vec3 q{}, w{};
  q = Mathf::SmoothDamp(q, Vec3{100, 0, 0}, w, 0.1f, 2.f, 0.02f);
  // The limit applies to the length of the vector: 2 * 0.02 = 0.04 per step, with twice that
  // allowed.
  EXPECT_LE(q.Magnitude(), 2.f * 0.02f * 2.f);
}

TEST(Mathf, SmoothDampAngleWrapsThroughZero) {
  float a = 350, v = 0;
  for (int i = 0; i < 300; ++i) a = Mathf::SmoothDampAngle(a, 10, v, 0.2f, Mathf::Infinity, 0.02f);
  // The angle ends near 370, which equals 10 only modulo 360, so the comparison goes through
  // DeltaAngle.
  EXPECT_NEAR(Mathf::DeltaAngle(a, 10), 0.f, 1e-2f);
  EXPECT_GT(a, 300.f);  // went up through 360, not down through 180
}

class MathfFrameTest : public testing_support::EngineTest {};

TEST_F(MathfFrameTest, SmoothDampDefaultsToTheFrameDeltaTime) {
  // One frame is run first so that the default delta time has a value. The exact match below
  // depends on that frame lasting 1/60 of a second.
  Frames(1);
  // Each call gets its own velocity; sharing one would let the first call change the second one's
  // starting state.
  float v1 = 0, v2 = 0;
  float a = Mathf::SmoothDamp(0, 1, v1, 0.5f);
  float b = Mathf::SmoothDamp(0, 1, v2, 0.5f, Mathf::Infinity, 1.f / 60.f);
  EXPECT_EQ(a, b);
  EXPECT_GT(a, 0.f);
}
