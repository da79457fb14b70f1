// Scalar maths for game code: clamping, interpolation, angles in degrees, damping
// and safe float-to-int conversion. Conversions to int never overflow: out-of-range
// values clamp to the int32 limits and NaN reads 0.
#pragma once
#include <cstdint>
#include <limits>

#include "engine/core/Time.h"  // only for the DeltaTime() default arguments
#include "engine/math/Vec.h"

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.f;
  static constexpr float Rad2Deg = 180.f / PI;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();  // smallest positive float

  static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where v lies between a and b, clamped to 0..1; 0 when a == b.
  static float InverseLerp(float a, float b, float v);
  // Lerp along the shorter way round (degrees).
  static float LerpAngle(float a, float b, float t);

  // Steps current towards target by at most maxDelta (a negative maxDelta moves away).
  static float MoveTowards(float current, float target, float maxDelta);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // Shortest signed difference from current to target in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target);

  // Critically damped spring towards target; velocity is kept between calls.
  // A zero or negative deltaTime leaves current and velocity unchanged.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                          float maxSpeed = Infinity, float deltaTime = Time::DeltaTime());
  static Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                         float maxSpeed = Infinity, float deltaTime = Time::DeltaTime());
  static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                               float maxSpeed = Infinity, float deltaTime = Time::DeltaTime());

  // t wrapped into 0..length (length > 0); PingPong bounces it between 0 and length.
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);

  static constexpr float Sign(float f) { return f >= 0.f ? 1.f : -1.f; }  // 1 for 0
  // Equal within a small relative tolerance.
  static bool Approximately(float a, float b);

  // Round half to even (2.5 -> 2, 3.5 -> 4), as game code rounds.
  static double RoundHalfEven(double v);
  static float RoundHalfEven(float v);
  static float Round(float v) { return RoundHalfEven(v); }
  static int RoundToInt(float v) { return ClampToInt(RoundHalfEven(static_cast<double>(v))); }
  static int FloorToInt(float v);
  static int CeilToInt(float v);
  // Truncates towards zero, clamped to the int32 range; NaN gives 0.
  static int ClampToInt(double v);
  static int ClampToInt(float v) { return ClampToInt(static_cast<double>(v)); }
};

}  // namespace engine
