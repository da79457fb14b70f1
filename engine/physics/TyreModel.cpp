/*
 * Turns contact speeds into slips, and normalised slips into tyre forces with their slopes, which
 * an implicit solver can use. Evaluate does not apply the stiffnesses in Grip; the caller must
 * scale the slips beforehand.
 */
#include "engine/physics/TyreModel.h"

#include <cmath>

namespace engine::tyre {

float Curve(float s) {
  float a = std::fabs(s);
  // Both branches give 1 at a = 1, so the curve has no jump; s = 0.5 gives 0.75.
  float f = a <= 1.f ? a * (2.f - a) : Sliding + (1.f - Sliding) * std::exp(-(a - 1.f) / Falloff);
  return s < 0 ? -f : f;
}

float CurveSlope(float s) {
  float a = std::fabs(s);
  return a <= 1.f ? 2.f - 2.f * a : -(1.f - Sliding) / Falloff * std::exp(-(a - 1.f) / Falloff);
}

Forces Evaluate(const Grip& g, float sLong, float sLat) {
  Forces out;
  out.sLong = sLong;
  out.sLat = sLat;
  float phi = g.frictionCircle < 0 ? 0 : (g.frictionCircle > 1 ? 1 : g.frictionCircle);
  float s = std::sqrt(sLong * sLong + sLat * sLat);
  // Combined parts f(s) s_i / s and their derivatives along s_i.
  float cLong, cLat, dcLong, dcLat;
  // Near zero f(s) / s tends to 2, so that limit replaces a division by almost nothing.
  if (s < 1e-6f) {
    cLong = 2.f * sLong;
    cLat = 2.f * sLat;
    dcLong = dcLat = 2.f;
  } else {
    float fs = std::fabs(Curve(s)), fps = CurveSlope(s);
    cLong = fs * sLong / s;
    cLat = fs * sLat / s;
    float inv3 = 1.f / (s * s * s);
    dcLong = fps * (sLong * sLong) / (s * s) + fs * sLat * sLat * inv3;
    dcLat = fps * (sLat * sLat) / (s * s) + fs * sLong * sLong * inv3;
  }
  float kLong = g.longitudinalGrip * g.load, kLat = g.lateralGrip * g.load;
  out.longitudinal = kLong * ((1 - phi) * Curve(sLong) + phi * cLong);
  out.lateral = -kLat * ((1 - phi) * Curve(sLat) + phi * cLat);
  out.dLongDsLong = kLong * ((1 - phi) * CurveSlope(sLong) + phi * dcLong);
  out.dLatDsLat = -kLat * ((1 - phi) * CurveSlope(sLat) + phi * dcLat);
  return out;
}

float SlipRatio(float spinSpeed, float groundSpeed) {
  // Spin speed 20 over ground speed 16 gives 0.25.
  return (spinSpeed - groundSpeed) / std::fmax(std::fabs(groundSpeed), LowSpeed);
}

float SlipAngle(float sideSpeed, float groundSpeed) {
  return std::atan(sideSpeed / std::fmax(std::fabs(groundSpeed), LowSpeed));
}

}  // namespace engine::tyre
