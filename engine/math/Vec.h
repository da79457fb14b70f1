// Vectors and colours. Metres; x right, y up, z forward.
#pragma once
#include <cmath>
#include <algorithm>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // There is no check for a zero divisor; float division then gives infinity or NaN, so callers
  // test first, as Normalized does.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison of components, with no tolerance; results of arithmetic seldom match this
  // way.
  constexpr bool operator==(const Vec2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  // Lengths up to 1e-5 give the zero vector, so the result is either unit length or exactly zero.
  Vec2 Normalized() const { float m = Magnitude(); return m > 1e-5f ? *this / m : Vec2{}; }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    // Clamping t keeps the result between a and b: t = 1.5 returns b.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vec2 Zero() { return {0, 0}; }
  static constexpr Vec2 One() { return {1, 1}; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// Serves as point, direction and scale alike. The static helpers return new values and leave their
// arguments alone; only the compound operators, Normalize and the mutable operator[] change a
// vector in place.
struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  // Index 0 is x and 1 is y; every other index reads z, with no range check.
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Avoids the square root. Compare it with a squared limit: to test for a length under 3, compare
  // with 9.
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  // Callers such as Quat::AngleAxis and Quat::LookRotation rely on a too-short vector coming back
  // as exactly zero and test SqrMagnitude for it.
  Vec3 Normalized() const { float m = Magnitude(); return m > 1e-5f ? *this / m : Vec3{}; }
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: Cross(Right, Up) is Forward, while Cross(Up, Right) is Back. Parallel or zero
  // inputs give zero.
  static constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vec3& a, const Vec3& b) { return (a - b).Magnitude(); }
  static constexpr Vec3 Scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return LerpUnclamped(a, b, std::clamp(t, 0.f, 1.f)); }
  // t outside 0..1 extrapolates: from 0 to 10 with t = 1.5 gives 15.
  static constexpr Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
  // onNormal need not be unit length, because the division by its squared length cancels the
  // scale: (3, 4, 0) onto (2, 0, 0) is 6 / 4 = 1.5 times the normal, or (3, 0, 0). A near-zero
  // normal gives zero.
  static Vec3 Project(const Vec3& v, const Vec3& onNormal) {
    float sq = onNormal.SqrMagnitude();
    return sq < 1e-12f ? Vec3{} : onNormal * (Dot(v, onNormal) / sq);
  }
  // Removes the part of v along the normal: (3, 4, 0) with normal (0, 2, 0) leaves (3, 0, 0). With
  // a near-zero normal v comes back unchanged.
  static Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) { return v - Project(v, planeNormal); }
  // Angle between two vectors in degrees, 0..180.
  static float Angle(const Vec3& a, const Vec3& b) {
    // One square root of the product replaces two separate lengths. When either vector is zero the
    // angle is reported as 0.
    float d = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (d < 1e-15f) return 0.f;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos would return
    // NaN; the clamp prevents that.
    return std::acos(std::clamp(Dot(a, b) / d, -1.f, 1.f)) * 57.29577951308232f;
  }
  // Signed angle from a to b around axis, degrees in -180..180.
  static float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis) {
    float u = Angle(a, b);
    // The axis only decides the sign: Forward to Right about Up is +90, and about Down it is -90.
    // A zero dot product counts as positive, so opposite vectors give +180.
    float s = Dot(axis, Cross(a, b)) < 0 ? -1.f : 1.f;
    return u * s;
  }
  static Vec3 MoveTowards(const Vec3& cur, const Vec3& target, float maxDelta) {
    Vec3 d = target - cur;
    float m = d.Magnitude();
    // Returning the target itself lets callers compare for arrival with ==. The zero test still
    // matters when maxDelta is negative, since d / m would then divide by zero; a negative step
    // otherwise moves away from the target.
    if (m <= maxDelta || m == 0.f) return target;
    return cur + d / m * maxDelta;
  }
  static Vec3 ClampMagnitude(const Vec3& v, float maxLen) {
    float sq = v.SqrMagnitude();
    // Comparing squares skips the root for vectors already short enough. (3, 4, 0) with maxLen 2
    // has 25 > 4 and becomes (1.2, 1.6, 0).
    if (sq > maxLen * maxLen) return v.Normalized() * maxLen;
    return v;
  }
  // Works per component, so the result may equal neither input: (1, 5, 2) and (3, 0, 2) give (1,
  // 0, 2). Min and Max together give the corners of the box around two points.
  static Vec3 Min(const Vec3& a, const Vec3& b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
  static Vec3 Max(const Vec3& a, const Vec3& b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Left() { return {-1, 0, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Back() { return {0, 0, -1}; }
};
constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Vec4&) const = default;
  constexpr Vec4 operator+(const Vec4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vec4 operator-(const Vec4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
};

// RGBA colour, components 0..1.
struct Color {
  // A default colour is opaque black, since alpha starts at 1; use Clear for a fully transparent
  // one.
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Alpha is scaled too: White times 0.5 is half-transparent grey. None of the operators clamp, so
  // sums may exceed 1 and differences may be negative.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  static Color Lerp(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // Relies on the unclamped subtraction: going from 1 to 0 needs a difference of -1. Alpha is
    // blended like the other components.
    return a + (b - a) * t;
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  // Not pure (1, 1, 0), so an exact comparison with that colour fails.
  static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
};

}  // namespace engine
