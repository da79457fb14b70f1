/*
 * Builds rotations from angles, axes, direction vectors and matrices, reads them back as Euler
 * angles or as angle and axis, and blends between them. Angles are degrees at the interface and
 * radians inside. LookRotation goes through FromMatrix, EulerAngles through ToMatrix, and
 * RotateTowards through Angle and SlerpUnclamped. Degenerate input, such as a zero axis, falls
 * back to the identity or a fixed axis.
 */
#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

// fmod keeps the sign of its input, so -390 becomes -30 and then 330.
float Wrap360(float a) {
  a = std::fmod(a, 360.f);
  if (a < 0) a += 360.f;
  // A tiny negative angle plus 360 can round to exactly 360, which must read 0 to stay below the
  // upper limit.
  if (a >= 360.f) a -= 360.f;
  return a;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
  Vec3 n = axis.Normalized();
  // Normalized gives zero for a near-zero axis; going on would return {0, 0, 0, cos h}, which is
  // not a unit quaternion.
  if (n.SqrMagnitude() == 0.f) return Identity();
  // A quaternion stores the half angle: 90 degrees about Up gives (0, 0.7071, 0, 0.7071).
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(float pitchX, float yawY, float rollZ) {
  Quat qy = AngleAxis(yawY, Vec3::Up());
  Quat qx = AngleAxis(pitchX, Vec3::Right());
  Quat qz = AngleAxis(rollZ, Vec3::Forward());
  // The rightmost factor acts first. EulerAngles reads matrix elements that fit this order only,
  // so change both together.
  return qy * qx * qz;
}

Mat3 Quat::ToMatrix() const {
  Quat q = Normalized();
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Mat3 m;
  m.m[0][0] = 1 - 2 * (yy + zz);
  m.m[0][1] = 2 * (xy - wz);
  m.m[0][2] = 2 * (xz + wy);
  m.m[1][0] = 2 * (xy + wz);
  m.m[1][1] = 1 - 2 * (xx + zz);
  m.m[1][2] = 2 * (yz - wx);
  m.m[2][0] = 2 * (xz - wy);
  m.m[2][1] = 2 * (yz + wx);
  m.m[2][2] = 1 - 2 * (xx + yy);
  return m;
}

Quat Quat::FromMatrix(const Mat3& mm) {
  const auto& m = mm.m;
  float tr = m[0][0] + m[1][1] + m[2][2];
  Quat q;
  // Each branch divides by four times a component that cannot be near zero for a rotation matrix.
  // Identity has trace 3, so s = 4 and w = 1; a half turn about x has diagonal (1, -1, -1), takes
  // the second branch and gives x = 1, w = 0.
  if (tr > 0) {
    float s = std::sqrt(tr + 1.f) * 2.f;
    q.w = 0.25f * s;
    q.x = (m[2][1] - m[1][2]) / s;
    q.y = (m[0][2] - m[2][0]) / s;
    q.z = (m[1][0] - m[0][1]) / s;
  } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
    float s = std::sqrt(1.f + m[0][0] - m[1][1] - m[2][2]) * 2.f;
    q.w = (m[2][1] - m[1][2]) / s;
    q.x = 0.25f * s;
    q.y = (m[0][1] + m[1][0]) / s;
    q.z = (m[0][2] + m[2][0]) / s;
  } else if (m[1][1] > m[2][2]) {
    float s = std::sqrt(1.f + m[1][1] - m[0][0] - m[2][2]) * 2.f;
    q.w = (m[0][2] - m[2][0]) / s;
    q.x = (m[0][1] + m[1][0]) / s;
    q.y = 0.25f * s;
    q.z = (m[1][2] + m[2][1]) / s;
  } else {
    float s = std::sqrt(1.f + m[2][2] - m[0][0] - m[1][1]) * 2.f;
    q.w = (m[1][0] - m[0][1]) / s;
    q.x = (m[0][2] + m[2][0]) / s;
    q.y = (m[1][2] + m[2][1]) / s;
    q.z = 0.25f * s;
  }
  return q.Normalized();
}

Vec3 Quat::EulerAngles() const {
  Mat3 mm = ToMatrix();
  const auto& m = mm.m;
  // This element is -sin(pitch). The clamp keeps a rounding excess just above 1 from turning asin
  // into NaN.
  float sx = std::clamp(-m[1][2], -1.f, 1.f);
  float pitch = std::asin(sx);
  float yaw, roll;
  if (std::fabs(sx) < 0.99999f) {
    yaw = std::atan2(m[0][2], m[2][2]);
    roll = std::atan2(m[1][0], m[1][1]);
  } else {
    // Near pitch 90 or -90, yaw and roll turn about the same axis, so roll is fixed at 0 and yaw
    // carries both: (90, 30, 10) reads back as about (90, 20, 0).
    yaw = std::atan2(-m[2][0], m[0][0]);
    roll = 0.f;
  }
  // asin limits pitch to -90..90 before wrapping, so Euler(120, 0, 0) reads back as the equal
  // rotation (60, 180, 180).
  return {Wrap360(pitch * kRad2Deg), Wrap360(yaw * kRad2Deg), Wrap360(roll * kRad2Deg)};
}

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 z = forward.Normalized();
  if (z.SqrMagnitude() == 0.f) return Identity();
  Vec3 x = Vec3::Cross(up, z);
  if (x.SqrMagnitude() < 1e-12f) {
    // forward parallel to up: pick any perpendicular axis.
    x = Vec3::Cross(std::fabs(z.y) < 0.9f ? Vec3::Up() : Vec3::Right(), z);
  }
  x = x.Normalized();
  Vec3 y = Vec3::Cross(z, x);
  Mat3 m;
  // The columns are the images of the right, up and forward axes.
  m.m[0][0] = x.x; m.m[0][1] = y.x; m.m[0][2] = z.x;
  m.m[1][0] = x.y; m.m[1][1] = y.y; m.m[1][2] = z.y;
  m.m[2][0] = x.z; m.m[2][1] = y.z; m.m[2][2] = z.z;
  return FromMatrix(m);
}

Quat Quat::FromToRotation(const Vec3& from, const Vec3& to) {
  Vec3 a = from.Normalized(), b = to.Normalized();
  float d = Vec3::Dot(a, b);
  if (d > 0.999999f) return Identity();
  if (d < -0.999999f) {
    // For opposite vectors the cross product vanishes, so any axis perpendicular to a will do; Up
    // takes over when a lies along x.
    Vec3 axis = Vec3::Cross(Vec3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
    return AngleAxis(180.f, axis);
  }
  Vec3 c = Vec3::Cross(a, b);
  // Normalising (cross, 1 + dot) yields the half angle without trigonometry: Right to Up has d = 0
  // and c = (0, 0, 1), giving (0, 0, 0.7071, 0.7071).
  return Quat{c.x, c.y, c.z, 1.f + d}.Normalized();
}

float Quat::Angle(const Quat& a, const Quat& b) {
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.f);
  // Angles below roughly 0.16 degrees read as exactly 0, which makes RotateTowards land on its
  // target.
  return d > 0.999999f ? 0.f : std::acos(d) * 2.f * kRad2Deg;
}

Quat Quat::SlerpUnclamped(const Quat& a, const Quat& bIn, float t) {
  Quat b = bIn;
  float cosom = Dot(a, b);
  // q and -q are the same rotation; flipping b picks the shorter arc.
  if (cosom < 0) {
    cosom = -cosom;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  float s0, s1;
  // For nearly equal rotations sinom approaches 0, so plain linear weights replace the division.
  if (1.f - cosom > 1e-6f) {
    float om = std::acos(std::min(cosom, 1.f));
    float sinom = std::sin(om);
    s0 = std::sin((1.f - t) * om) / sinom;
    s1 = std::sin(t * om) / sinom;
  } else {
    s0 = 1.f - t;
    s1 = t;
  }
  return Quat{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w}.Normalized();
}

Quat Quat::Slerp(const Quat& a, const Quat& b, float t) { return SlerpUnclamped(a, b, std::clamp(t, 0.f, 1.f)); }

Quat Quat::Lerp(const Quat& a, const Quat& bIn, float t) {
  t = std::clamp(t, 0.f, 1.f);
  Quat b = Dot(a, bIn) < 0 ? Quat{-bIn.x, -bIn.y, -bIn.z, -bIn.w} : bIn;
  // Blends components and renormalises: same path as Slerp, but the turning speed varies with t.
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .Normalized();
}

Quat Quat::RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.f) return to;
  // The fraction of the arc to cover: 90 degrees apart with maxDegrees 30 gives t = 1/3. The cap
  // at 1 prevents overshoot.
  return SlerpUnclamped(from, to, std::min(1.f, maxDegrees / angle));
}

void Quat::ToAngleAxis(float& degrees, Vec3& axis) const {
  Quat q = Normalized();
  // Choosing the sign with w >= 0 keeps the reported angle within 0..180.
  if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
  degrees = 2.f * std::acos(std::clamp(q.w, -1.f, 1.f)) * kRad2Deg;
  float s = std::sqrt(std::max(0.f, 1.f - q.w * q.w));
  // With almost no rotation the axis is undefined, so Right is returned instead of dividing by
  // nearly 0.
  axis = s < 1e-6f ? Vec3::Right() : Vec3{q.x / s, q.y / s, q.z / s};
}

}  // namespace engine
