/*
 * Checks a keyframe curve from four sides: evaluation inside and outside the key range, the
 * factory helpers, key editing, and JSON conversion. A key is written as {time, value, in tangent,
 * out tangent}, and segments are compared with hand-computed cubic Hermite values. Exact
 * comparison is used where a stored value must come back unchanged, and a tolerance where the
 * polynomial does the work.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

using engine::AnimationCurve;
using engine::Keyframe;
using nlohmann::json;

TEST(AnimationCurve, EmptyAndSingleKey) {
  AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(0.5f), 0.f);
  AnimationCurve one({{2, 7, 1, 1}});
  EXPECT_EQ(one.Evaluate(-10), 7.f);
  EXPECT_EQ(one.Evaluate(2), 7.f);
  EXPECT_EQ(one.Evaluate(99), 7.f);
}

TEST(AnimationCurve, ClampedOutsideTheKeys) {
  auto c = AnimationCurve::Linear(1, 10, 3, 30);
  EXPECT_EQ(c.Evaluate(0), 10.f);
  EXPECT_EQ(c.Evaluate(5), 30.f);
  // NaN compares false with everything, so plain before/after range tests would both miss it; the
  // expected answer is the first key's value.
  EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 10.f);
}

TEST(AnimationCurve, FactoryShapes) {
  auto lin = AnimationCurve::Linear(0, 0, 2, 4);
  for (float t : {0.f, 0.25f, 0.5f, 1.f, 1.7f, 2.f}) EXPECT_NEAR(lin.Evaluate(t), 2 * t, 1e-5f) << t;
  auto flat = AnimationCurve::Constant(0, 5, 3);
  for (float t : {-1.f, 0.f, 2.5f, 5.f, 9.f}) EXPECT_EQ(flat.Evaluate(t), 3.f);
  auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
  // Worked out: 3 * 0.0625 - 2 * 0.015625 = 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3s^2 - 2s^3
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);                 // slow start
  // A degenerate range gives one key instead of dividing by zero.
  auto point = AnimationCurve::Linear(1, 2, 1, 5);
  // Both ends sit at time 1, and the surviving key carries the end value 5, not the start value 2.
  EXPECT_EQ(point.Length(), 1);
  EXPECT_EQ(point.Evaluate(0), 5.f);
}

TEST(AnimationCurve, HermiteUsesTangents) {
  // Slope 1 out of the first key and into the second on a flat 0..0 pair.
  AnimationCurve c({{0, 0, 0, 1}, {1, 0, 1, 0}});
  // h = (s^3 - 2s^2 + s) * 1 + (s^3 - s^2) * 1 at s = 0.5 -> 0.125 - 0.125 = 0
  EXPECT_NEAR(c.Evaluate(0.5f), 0.f, 1e-6f);
  // Here the first term is 0.140625 and the second is -0.046875, so the tangents no longer cancel
  // and leave 0.09375.
  EXPECT_NEAR(c.Evaluate(0.25f), 0.09375f, 1e-6f);
  // Tangents are per unit time: a segment twice as long scales them.
  AnimationCurve wide({{0, 0, 0, 1}, {2, 2, 1, 0}});
  EXPECT_NEAR(wide.Evaluate(1), 1.f, 1e-6f);
  // An infinite out tangent marks a stepped segment: 1 is held right up to the next key's time,
  // then 5 applies. Infinity must not enter the polynomial, where it would give infinity or NaN.
  AnimationCurve step({{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 5, 0, 0}});
  EXPECT_EQ(step.Evaluate(0.99f), 1.f);
  EXPECT_EQ(step.Evaluate(1.f), 5.f);
}

TEST(AnimationCurve, KeysStaySortedAndUnique) {
  AnimationCurve c;
  // The return value is the index at which the key landed, or -1 when it was refused.
  EXPECT_EQ(c.AddKey(2, 20), 0);
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(1, 10), 1);
  EXPECT_EQ(c.AddKey(1, 99), -1);
  EXPECT_EQ(c.AddKey(std::numeric_limits<float>::quiet_NaN(), 1), -1);
  ASSERT_EQ(c.Length(), 3);
  // Still 10: the refused duplicate at time 1 did not overwrite the key.
  EXPECT_EQ(c[1].Value, 10.f);
  // Times 0, 1, 2 become 1, 2, 3, so the moved key ends at index 2.
  EXPECT_EQ(c.MoveKey(0, {3, 30, 0, 0}), 2);
  EXPECT_EQ(c[0].Time, 1.f);
  EXPECT_EQ(c.MoveKey(0, {2, 0, 0, 0}), -1);  // time taken by another key
  EXPECT_EQ(c.MoveKey(7, {9, 0, 0, 0}), -1);
  c.RemoveKey(0);
  c.RemoveKey(42);
  EXPECT_EQ(c.Length(), 2);
  AnimationCurve unsorted({{1, 1, 0, 0}, {0, 0, 0, 0}, {1, 5, 0, 0}});
  ASSERT_EQ(unsorted.Length(), 2);
  EXPECT_EQ(unsorted[0].Time, 0.f);
  // The constructor sorts and drops repeated times; the earlier entry in the input wins, so 1
  // stays and 5 goes.
  EXPECT_EQ(unsorted[1].Value, 1.f);
}

TEST(AnimationCurve, JsonRoundTrip) {
  // JSON numbers cannot express infinity, so the stepped tangent needs a form of its own to
  // survive the trip.
  AnimationCurve c({{0, 1, 0, 2.5f}, {1.5f, -3, 0.25f, std::numeric_limits<float>::infinity()}, {4, 0, 0, 0}});
  json j = c;
  auto back = j.get<AnimationCurve>();
  EXPECT_EQ(back, c);
  auto parsed = json::parse(R"({"keys":[[0,0],[1,2,0.5,0.5]]})").get<AnimationCurve>();
  ASSERT_EQ(parsed.Length(), 2);
  EXPECT_EQ(parsed[1].InTangent, 0.5f);
}

TEST(AnimationCurve, MalformedJsonIsReported) {
  const char* bad[] = {R"([])", R"({"keys":3})", R"({"keys":[[1]]})", R"({"keys":[[0,"x"]]})",
                       R"({"keys":[[0,1,2,3,4]]})", R"({"keys":[[null,1]]})"};
  for (auto* text : bad) {
    // One recognisable key is put in first, so a partial or cleared result would show up in the
    // length check.
    AnimationCurve out({{0, 9, 0, 0}});
    std::string error;
    EXPECT_FALSE(engine::CurveFromJson(json::parse(text), out, &error)) << text;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(out.Length(), 1) << "a failed read leaves the curve alone";
    EXPECT_THROW(json::parse(text).get<AnimationCurve>(), std::exception) << text;
  }
}
