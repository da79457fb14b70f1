/*
 * Scalar and vector helpers for interpolation, wrapping, angles in degrees, spring smoothing and
 * rounding. The angle functions build on one another: Repeat wraps, DeltaAngle turns that into the
 * shortest signed turn, and the angle versions of lerp, move and damp apply it to the current
 * angle. Nothing is remembered between calls; the smoothing functions keep their motion in the
 * caller's velocity, which must be passed back unchanged on the next step.
 */
#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

// Also works with a above b: InverseLerp(10, 0, 2.5) is 0.75. An empty range gives 0 instead of
// dividing by zero.
float Mathf::InverseLerp(float a, float b, float v) {
  if (a == b) return 0.f;
  return Clamp01((v - a) / (b - a));
}

float Mathf::Repeat(float t, float length) {
  if (length == 0.f) return 0.f;
  // floor rather than truncation keeps negative t in range: Repeat(-1, 3) is 2. The clamp catches
  // rounding that would land just outside.
  return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.f);
  // Folds a wrap of twice the length into a rise and a fall: t = 5 with length 3 gives 3 - |5 - 3|
  // = 1.
  return length - std::fabs(t - length);
}

// The result lies above -180 and up to 180. From 350 to 10 the difference -340 wraps to 20; from
// 10 to 350 it is 340, which becomes -20.
float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.f);
  if (delta > 180.f) delta -= 360.f;
  return delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  // Within reach the target is returned as the caller wrote it, not as current + delta: from 350
  // to 10 with 30 allowed gives 10, with 5 allowed 355.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

namespace {
// The spring's decay over one step: 1/e^x by a cubic fit that stays stable at large x.
float Decay(float omega, float dt) {
  // At x = 1 this gives 1 / 2.715, about 0.368, close to 1/e.
  float x = omega * dt;
  return 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace

// Advances a critically damped spring by one step. From 0 to 10 at rest, with smoothTime 1,
// deltaTime 0.5 and no speed limit in play, omega is 2, decay 0.368 and temp -10, so the output is
// about 2.63 and the velocity about 7.37.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  // Written as a negation so that a NaN step is caught too; velocity is left alone.
  if (!(deltaTime > 0.f)) return current;
  smoothTime = smoothTime > 0.0001f ? smoothTime : 0.0001f;
  float omega = 2.f / smoothTime;
  float decay = Decay(omega, deltaTime);
  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  // Speed is limited through the distance the spring sees. The target is then moved to match, and
  // the real one is kept for the overshoot test.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((originalTarget - current > 0.f) == (output > originalTarget)) {
    // Dropping the velocity as well keeps the next step from carrying on past the target.
    output = originalTarget;
    velocity = 0.f;
  }
  return output;
}

Vec3 Mathf::SmoothDamp(const Vec3& current, const Vec3& targetIn, Vec3& velocity, float smoothTime, float maxSpeed,
                       float deltaTime) {
  if (!(deltaTime > 0.f)) return current;
  smoothTime = smoothTime > 0.0001f ? smoothTime : 0.0001f;
  float omega = 2.f / smoothTime;
  float decay = Decay(omega, deltaTime);
  Vec3 change = current - targetIn;
  float maxChange = maxSpeed * smoothTime;
  float sq = change.SqrMagnitude();
  // Limits the length, not each component, so the direction holds. The root is taken only when the
  // limit applies, where sq is above zero.
  if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
  Vec3 target = current - change;
  Vec3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  Vec3 output = target + (change + temp) * decay;
  // A positive dot product means the output lies beyond the target as seen from current.
  if (Vec3::Dot(targetIn - current, output - targetIn) > 0.f) {
    output = targetIn;
    velocity = Vec3::Zero();
  }
  return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
  // Moves the target to its equivalent within half a turn of current, so the spring takes the
  // short way round.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

bool Mathf::Approximately(float a, float b) {
  float scale = std::fmax(std::fabs(a), std::fabs(b));
  // The tolerance is relative, 0.001 at 1000, with a small fixed floor because a relative one
  // would vanish near zero.
  return std::fabs(b - a) < std::fmax(1e-6f * scale, 8.f * Epsilon);
}

double Mathf::RoundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  double f = std::floor(v);
  double diff = v - f;  // exact
  if (diff > 0.5) return f + 1.0;
  if (diff < 0.5) return f;
  // An exact half goes to the even neighbour: 2.5 to 2, 3.5 to 4, -2.5 to -2.
  return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

float Mathf::RoundHalfEven(float v) { return static_cast<float>(RoundHalfEven(static_cast<double>(v))); }

int Mathf::FloorToInt(float v) { return ClampToInt(std::floor(static_cast<double>(v))); }
int Mathf::CeilToInt(float v) { return ClampToInt(std::ceil(static_cast<double>(v))); }

// Casting NaN or an out-of-range double to int is undefined, hence the checks first. The limits
// are compared as doubles, which hold both exactly; a float would round 2147483647 up.
int Mathf::ClampToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace engine
