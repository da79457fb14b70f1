// The tyre model of WheelCollider, as plain functions so it can be tested and plotted.
//
// Slip. With v the contact's ground speed along the tyre, w the spin and r the radius,
//   slip ratio  k = (w r - v) / max(|v|, LowSpeed)          (ForwardSlip)
//   slip angle  a = atan(v_side / max(|v|, LowSpeed))       (SidewaysSlip, radians)
// LowSpeed keeps both finite and calm near a standstill.
//
// Normalised slip: the stiffness stretches the curve, the peak sits at s = 1:
//   s_long = k * LongitudinalStiffness / PeakSlipRatio      (peak at k = 0.15)
//   s_lat  = a * LateralStiffness / PeakSlipAngle           (peak at 0.15 rad = 8.6°)
// A lower stiffness makes a softer tyre that reaches the same peak at a larger slip.
//
// Friction curve f(s), odd, for a = |s|:
//   a <= 1:  f = a (2 - a)                                  rises from 0 (slope 2) to 1
//   a >  1:  f = Sliding + (1 - Sliding) exp(-(a - 1) / Falloff)
// so past the peak the force falls smoothly to Sliding (0.75) of the peak: a locked or
// spinning wheel has 75 % of its best grip, and a skid is |s| > 1.
//
// Friction circle. With s = |(s_long, s_lat)| the combined curve gives f(s) s_i / s
// for each direction (grip shared: a spinning tyre loses side grip). The strength
// blends between independent directions (0) and the full circle (1):
//   F_long =  LongitudinalGrip * load * lerp(f(s_long), f(s) s_long / s, strength)
//   F_lat  = -LateralGrip      * load * lerp(f(s_lat),  f(s) s_lat  / s, strength)
// The grips are friction coefficients: 1 means a peak force equal to the load.
#pragma once

namespace engine::tyre {

constexpr float PeakSlipRatio = 0.15f;
constexpr float PeakSlipAngle = 0.15f;
constexpr float Sliding = 0.75f;
constexpr float Falloff = 2.f;
constexpr float LowSpeed = 1.f;  // m/s

float Curve(float s);       // f(s)
float CurveSlope(float s);  // f'(s)

struct Grip {
  float load = 0;  // N
  float longitudinalGrip = 1, lateralGrip = 1;
  float longitudinalStiffness = 1, lateralStiffness = 1;
  float frictionCircle = 1;
};

struct Forces {
  float longitudinal = 0, lateral = 0;  // N; lateral opposes a positive slip angle
  float sLong = 0, sLat = 0;            // normalised slips
  float dLongDsLong = 0;                // dF_long / ds_long
  float dLatDsLat = 0;                  // dF_lat / ds_lat
};

// Forces for a normalised slip pair.
Forces Evaluate(const Grip& grip, float sLong, float sLat);

// Slip ratio and slip angle of a contact (see above).
float SlipRatio(float spinSpeed, float groundSpeed);
float SlipAngle(float sideSpeed, float groundSpeed);

}  // namespace engine::tyre
