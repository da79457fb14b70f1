// Rotations. Euler angles in degrees, applied as R = Ry(yaw) * Rx(pitch) * Rz(roll)
// (roll first, then pitch, then yaw); read back in [0, 360) with pitch as the middle
// angle. The matrices are the standard right-handed ones, so a positive pitch turns
// the forward axis (0,0,1) downwards and a positive yaw turns it to the right.
#pragma once
#include "engine/math/Vec.h"

namespace engine {

struct Mat3 {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // row-major
  Vec3 Column(int c) const { return {m[0][c], m[1][c], m[2][c]}; }
  Vec3 operator*(const Vec3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
};

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quat&) const = default;

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }

  Quat operator*(const Quat& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vec3 operator*(const Vec3& v) const {
    // v' = q v q^-1, expanded.
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.f;
    return v + t * w + Vec3::Cross(u, t);
  }
  Quat Conjugate() const { return {-x, -y, -z, w}; }
  Quat Inverse() const {
    float n = x * x + y * y + z * z + w * w;
    if (n < 1e-20f) return Identity();
    return {-x / n, -y / n, -z / n, w / n};
  }
  Quat Normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-20f) return Identity();
    return {x / n, y / n, z / n, w / n};
  }
  static float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  static Quat AngleAxis(float degrees, const Vec3& axis);
  static Quat Euler(float pitchX, float yawY, float rollZ);
  static Quat Euler(const Vec3& e) { return Euler(e.x, e.y, e.z); }
  // Euler angles (x pitch, y yaw, z roll) in [0, 360).
  Vec3 EulerAngles() const;
  static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::Up());
  static Quat FromToRotation(const Vec3& from, const Vec3& to);
  static Quat FromMatrix(const Mat3& m);
  Mat3 ToMatrix() const;
  // Angle between two rotations in degrees.
  static float Angle(const Quat& a, const Quat& b);
  static Quat Slerp(const Quat& a, const Quat& b, float t);
  static Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
  static Quat Lerp(const Quat& a, const Quat& b, float t);
  static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
  void ToAngleAxis(float& degrees, Vec3& axis) const;
};

}  // namespace engine
