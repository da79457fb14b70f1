/*
 * Simulates a wheel as a ray or sphere cast along the suspension plus a tyre force at the contact.
 * Probe finds the ground and stores the contact, its axes and the compression; Apply must follow
 * it in the same step, because it reads those fields. Apply works out the suspension load, lets
 * SolveSpinAndTyre advance the spin and return the tyre forces, then queues everything on the body
 * and the opposite push on a dynamic ground body. Without ground, Airborne advances the spin
 * alone. Setters limit their input so that the solver's divisions stay finite.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TyreModel.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

bool PhysicsWorldAlive();

namespace {

constexpr float RadToRpm = 60.f / (2.f * 3.14159265f);
constexpr float RadToDeg = 57.29577951f;
// A 0.02 s step is solved in slices of 0.0025 s.
constexpr int SubSteps = 8;
constexpr float BumpStopFactor = 10.f;  // extra spring beyond full compression
constexpr float SpinEpsilon = 1e-4f;   // rad/s treated as standing still

// NaN fails the comparison too and becomes 0.
float NonNegative(float v) { return v > 0 ? v : 0; }

WheelSettings Sanitised(WheelSettings s) {
  // Radius and mass need floors because the spin inertia is a divisor: at both floors it is 0.5 *
  // 0.01 * 0.01² = 5e-7, small but not zero.
  s.Radius = std::max(s.Radius, 0.01f);
  s.Mass = std::max(s.Mass, 0.01f);
  s.SuspensionDistance = NonNegative(s.SuspensionDistance);
  s.Spring.Spring = NonNegative(s.Spring.Spring);
  s.Spring.Damper = NonNegative(s.Spring.Damper);
  s.Spring.TargetPosition = std::clamp(s.Spring.TargetPosition, 0.f, 1.f);
  s.LongitudinalGrip = NonNegative(s.LongitudinalGrip);
  s.LateralGrip = NonNegative(s.LateralGrip);
  s.LongitudinalStiffness = std::max(s.LongitudinalStiffness, 1e-3f);
  s.LateralStiffness = std::max(s.LateralStiffness, 1e-3f);
  s.FrictionCircleStrength = std::clamp(s.FrictionCircleStrength, 0.f, 1.f);
  s.RollingResistanceTorque = NonNegative(s.RollingResistanceTorque);
  s.AntiSquat = std::clamp(s.AntiSquat, 0.f, 1.f);
  return s;
}

}  // namespace

// Settings and driver inputs are copied; spin, contact and registration are not, so the copy has
// to be enabled to join the world.
WheelCollider::WheelCollider(const WheelCollider& o)
    : Cloneable<WheelCollider>(o),
      IWheel(o),
      _settings(o._settings),
      _motorTorque(o._motorTorque),
      _brakeTorque(o._brakeTorque),
      _steerAngle(o._steerAngle) {}

WheelCollider::~WheelCollider() {
  if (_registered && PhysicsWorldAlive()) PhysicsWorld::Get().Remove(*this);
}

void WheelCollider::OnEnable() {
  PhysicsWorld::Get().Add(*this);
  _registered = true;
}

void WheelCollider::OnDisable() {
  PhysicsWorld::Get().Remove(*this);
  _registered = false;
  // Cleared so that GetGroundHit does not keep reporting the last contact of a disabled wheel.
  _grounded = false;
}

void WheelCollider::SetSettings(const WheelSettings& s) { _settings = Sanitised(s); }
// A non-finite torque would enter _spin and persist through later steps, so it counts as no
// torque.
void WheelCollider::SetMotorTorque(float t) { _motorTorque = std::isfinite(t) ? t : 0.f; }
void WheelCollider::SetBrakeTorque(float t) { _brakeTorque = std::isfinite(t) ? NonNegative(t) : 0.f; }
void WheelCollider::SetSteerAngle(float d) { _steerAngle = std::isfinite(d) ? d : 0.f; }
float WheelCollider::Rpm() const { return _spin * RadToRpm; }
void WheelCollider::SetAngularVelocity(float w) { _spin = std::isfinite(w) ? w : 0.f; }
void WheelCollider::SetLongitudinalGrip(float g) { _settings.LongitudinalGrip = NonNegative(g); }
void WheelCollider::SetLateralGrip(float g) { _settings.LateralGrip = NonNegative(g); }
void WheelCollider::SetLongitudinalStiffness(float s) { _settings.LongitudinalStiffness = std::max(s, 1e-3f); }
void WheelCollider::SetLateralStiffness(float s) { _settings.LateralStiffness = std::max(s, 1e-3f); }
void WheelCollider::SetFrictionCircleStrength(float s) { _settings.FrictionCircleStrength = std::clamp(s, 0.f, 1.f); }
void WheelCollider::SetRollingResistanceTorque(float t) { _settings.RollingResistanceTorque = NonNegative(t); }
void WheelCollider::SetAntiSquat(float a) { _settings.AntiSquat = std::clamp(a, 0.f, 1.f); }
void WheelCollider::SetRadius(float r) { _settings.Radius = std::max(r, 0.01f); }
void WheelCollider::SetMass(float kg) { _settings.Mass = std::max(kg, 0.01f); }
void WheelCollider::SetSuspensionDistance(float m) { _settings.SuspensionDistance = NonNegative(m); }
void WheelCollider::SetSuspensionSpring(const JointSpring& s) {
  WheelSettings w = _settings;
  w.Spring = s;
  _settings = Sanitised(w);
}

RigidBody* WheelCollider::AttachedRigidbody() const {
  if (!_registered) return nullptr;
  return physics_detail::Impl().BodyOf(*this);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!_grounded) return false;
  hit = _hit;
  // The collider is looked up at the time of the call, as _hit itself is stored without it.
  hit.Collider = _ground.Get();
  return true;
}

Vec3 WheelCollider::MountPoint() const { return GetTransform().TransformPoint(_settings.Center); }

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  const Transform& t = GetTransform();
  Quat r = t.Rotation();
  // This is how far the wheel hangs below the mount: 0.3 m of suspension compressed by 0.1 m
  // leaves 0.2 m.
  float travel = _settings.SuspensionDistance - std::min(_compression, _settings.SuspensionDistance);
  position = MountPoint() - (r * Vec3::Up()) * travel;
  // Read from the right: roll about the axle first, then steer about up, then follow the object.
  // Another order would make the axle wobble.
  rotation = r * Quat::AngleAxis(_steerAngle, Vec3::Up()) * Quat::AngleAxis(_spinAngle, Vec3::Right());
}

void WheelCollider::Airborne(float dt) {
  _grounded = false;
  _skidLong = _skidLat = false;
  _compression = 0;
  _ground.Reset();
  _hit = {};
  float r = _settings.Radius;
  // Moment of a solid disc; 20 kg at 0.35 m gives 1.225 kg·m².
  float inertia = 0.5f * _settings.Mass * r * r;
  float friction = _brakeTorque + _settings.RollingResistanceTorque;
  // Motor first, then the friction torque towards 0 without passing it.
  float w = _spin + _motorTorque * dt / inertia;
  float stop = friction * dt / inertia;
  // Friction can only stop the wheel, not reverse it: with stop = 5, a spin of 3 becomes 0 and a
  // spin of 8 becomes 3.
  if (std::fabs(w) <= stop)
    w = 0;
  else
    w -= (w > 0 ? stop : -stop);
  _spin = w;
  // Wrapping keeps the angle small, so float precision does not fade on a long drive.
  _spinAngle = std::fmod(_spinAngle + _spin * dt * RadToDeg, 360.f);
}

// Advances the spin and a local prediction of the contact velocity together, linearising the tyre
// force in each sub-step and solving implicitly so that a stiff tyre does not oscillate. mLong and
// mSide are the masses felt at the contact and must be positive. The body itself is not moved; the
// caller applies the averaged forces returned in fLong and fSide.
void WheelCollider::SolveSpinAndTyre(float dt, float load, float vLong, float vSide, float mLong, float mSide,
                                     float& fLong, float& fSide) {
  const WheelSettings& s = _settings;
  const float r = s.Radius;
  const float inertia = 0.5f * s.Mass * r * r;
  const float motor = _motorTorque;
  const float friction = _brakeTorque + s.RollingResistanceTorque;
  const float kappaScale = s.LongitudinalStiffness / tyre::PeakSlipRatio;
  const float alphaScale = s.LateralStiffness / tyre::PeakSlipAngle;
  const tyre::Grip grip{load, s.LongitudinalGrip, s.LateralGrip, s.LongitudinalStiffness, s.LateralStiffness,
                        s.FrictionCircleStrength};
  const float h = dt / SubSteps;
  // A forward force slows the spin and speeds up the contact, so both terms add. With r = 0.35,
  // inertia 1.225 and 400 kg this is 0.1 + 0.0025 = 0.1025.
  const float A = r * r / inertia + 1.f / mLong;  // how the slip speed answers a tyre force
  float w = _spin, vl = vLong, vs = vSide;
  float sumLong = 0, sumSide = 0;
  tyre::Forces last;
  for (int i = 0; i < SubSteps; ++i) {
    float X = std::max(std::fabs(vl), tyre::LowSpeed);
    float kappa = (w * r - vl) / X;
    float q = vs / X;
    float alpha = std::atan(q);
    tyre::Forces f0 = tyre::Evaluate(grip, kappa * kappaScale, alpha * alphaScale);
    last = f0;

    // Sideways: implicit in the contact's side speed.
    float kSide = std::max(0.f, -f0.dLatDsLat * alphaScale / (X * (1 + q * q)));
    // Solves mSide * dvs = h * (F - kSide * dvs), where kSide is how fast the force drops as side
    // speed grows. It is held at 0 or more because past the peak the slope changes sign and could
    // shrink the divisor towards zero.
    float dvs = h * f0.lateral / (mSide + h * kSide);
    float side = f0.lateral - kSide * dvs;
    vs += dvs;

    // Along: implicit in the slip speed u = w r - v, with brake and rolling resistance
    // acting as friction on the spin.
    float kLong = std::max(0.f, f0.dLongDsLong * kappaScale / X);
    float along = 0, dw = 0, dvl = 0;
    auto spin = [&](float torque) {
      // The change of slip speed over the sub-step, damped by the tyre's own slope. The force is
      // then corrected for it, and spin and contact speed both use that one corrected force.
      float du = h * (r * torque / inertia - f0.longitudinal * A) / (1 + h * kLong * A);
      along = f0.longitudinal + kLong * du;
      dw = h * (torque - r * along) / inertia;
      dvl = h * along / mLong;
    };
    auto locked = [&] {
      // A locked wheel ends with zero spin, so only the contact's speed can change the slip; hence
      // the mass alone in the divisor and the minus sign in the next line.
      dvl = h * f0.longitudinal / (mLong + h * kLong);
      along = f0.longitudinal - kLong * dvl;
      dw = -w;
    };
    if (std::fabs(w) > SpinEpsilon) {
      // Friction opposes the present rotation, so its sign comes from the spin and not from the
      // motor.
      float dir = w > 0 ? 1.f : -1.f;
      spin(motor - dir * friction);
      if ((w + dw) * dir < 0) locked();  // friction stops it at 0 within this sub-step
    } else {
      locked();
      float hold = motor - r * along;  // what the brake must resist to keep it still
      // The wheel breaks loose only when the remaining torque beats the friction: 500 N·m of motor
      // against 300 of brake, with no tyre force, turns it with 200. If the tyre would then push
      // it backwards, it stays locked.
      if (std::fabs(hold) > friction) {
        float dir = hold > 0 ? 1.f : -1.f;
        spin(motor - dir * friction);
        if ((w + dw) * dir < 0) locked();
      }
    }
    w += dw;
    // Without friction nothing holds the wheel, so a tiny spin is kept and can grow.
    if (std::fabs(w) <= SpinEpsilon && friction > 0) w = 0;
    vl += dvl;
    sumLong += along;
    sumSide += side;
  }
  _spin = w;
  // The average applied over the whole step carries the same impulse as the sub-step forces
  // together.
  fLong = sumLong / SubSteps;
  fSide = sumSide / SubSteps;
  // Skids are read from the slip that produced the last forces.
  _skidLong = std::fabs(last.sLong) > 1.f;
  _skidLat = std::fabs(last.sLat) > 1.f;
  // The reported slips are those of the measured contact, not the predicted one.
  _hit.ForwardSlip = tyre::SlipRatio(w * r, vLong);
  _hit.SidewaysSlip = tyre::SlipAngle(vSide, vLong);
}

// Returns false and leaves rows alone when nothing is in reach. Otherwise the row directions are
// up, along and side, and Apply expects coupledMass in this same order.
bool WheelCollider::Probe(RigidBody& body, ContactRows& rows) {
  const WheelSettings& S = _settings;
  physics_detail::WorldImpl& world = physics_detail::Impl();
  const Transform& t = GetTransform();
  Quat rot = t.Rotation();
  _up = rot * Vec3::Up();
  Vec3 forward = Quat::AngleAxis(_steerAngle, _up) * (rot * Vec3::Forward());
  Vec3 top = MountPoint();
  float r = S.Radius, travel = S.SuspensionDistance;

  physics_detail::QueryFilter filter;
  // A layer must pass both the wheel's own mask and the collision matrix for the object's layer.
  filter.layerMask = S.LayerMask & LayerCollisionMatrix::CollisionMask(GetSceneObject().Layer());
  filter.triggers = false;
  // The cast can start inside the vehicle's own colliders, which must not count as ground.
  filter.ignoreBody = body.Slot();
  filter.keepStartHits = true;
  RaycastHit ground;
  bool hit;
  float distance = 0;  // from the top of the suspension to the contact
  if (S.UseSphereCast) {
    hit = travel > 0 ? world.SphereCast(top, r, -_up, travel, filter, ground) : false;
    // The sphere's distance is the travel of its centre; adding the radius makes it comparable to
    // the ray's length.
    distance = ground.Distance + r;
  } else {
    hit = world.Raycast(top, -_up, travel + r, filter, ground);
    distance = ground.Distance;
  }
  _grounded = hit;
  if (!hit) return false;
  _ground = ground.Collider;
  _hit.Point = ground.Point;
  _hit.Normal = ground.Normal;
  // With 0.3 m travel, radius 0.35 and ground at 0.55 m, the compression is 0.1 m.
  _compression = std::max(0.f, travel + r - distance);  // may exceed the travel: bottomed out
  // Contact frame on the ground.
  Vec3 n = ground.Normal;
  _along = Vec3::ProjectOnPlane(forward, n).Normalized();
  // When forward points along the normal, its projection vanishes. A proper direction has squared
  // length 1, so 0.5 tells the two apart, and the axle direction supplies a replacement.
  if (_along.SqrMagnitude() < 0.5f) _along = Vec3::Cross(rot * Vec3::Right(), n).Normalized();
  _side = Vec3::Cross(n, _along);
  rows.point = ground.Point;
  rows.dir[0] = _up;
  rows.dir[1] = _along;
  rows.dir[2] = _side;
  return true;
}

void WheelCollider::Apply(RigidBody& body, float dt, float sprungMass, const float coupledMass[3]) {
  _sprungMass = sprungMass;
  if (!_grounded) {
    Airborne(dt);
    return;
  }
  const WheelSettings& S = _settings;
  const Vec3 p = _hit.Point, n = _hit.Normal, up = _up;
  float travel = S.SuspensionDistance, x = _compression;

  RigidBody* groundBody = _ground ? _ground->AttachedRigidbody() : nullptr;
  // Measured relative to the ground body, so a wheel standing on a moving platform sees no slip.
  Vec3 contactVelocity = body.GetPointVelocity(p) - (groundBody ? groundBody->GetPointVelocity(p) : Vec3{});
  // Positive while the suspension is being compressed, which makes the damper push up.
  float xDot = -Vec3::Dot(contactVelocity, up);

  // Suspension: the preload carries the static weight, spring and damper the rest,
  // each capped at what one step can resolve.
  Vec3 g = physics_detail::Impl().gravity;
  float gLen = g.Magnitude();
  // 1 when upright, falling to 0 on the side or upside down, where the preload carries nothing.
  // The test avoids dividing by zero gravity.
  float cosTilt = gLen > 0 ? std::max(0.f, -Vec3::Dot(up, g / gLen)) : 0.f;
  float mc = std::max(coupledMass[0], 1e-3f);
  // Stiffer values would overshoot within one step. For 300 kg at 0.02 s the caps are 750000 N/m
  // and 15000 N·s/m.
  float kMax = mc / (dt * dt), cMax = mc / dt;
  float k = std::min(S.Spring.Spring, kMax), c = std::min(S.Spring.Damper, cMax);
  float spring = k * (x - S.Spring.TargetPosition * travel);
  if (x > travel) spring += std::min(BumpStopFactor * k, kMax) * (x - travel);
  // At the target position and at rest only the preload remains, about 2943 N for 300 kg under
  // 9.81 m/s². The floor at 0 means the strut never pulls the body down.
  float force = std::max(0.f, sprungMass * gLen * cosTilt + spring + c * xDot);
  float load = force * std::max(0.f, Vec3::Dot(up, n));
  // Trimmed only now, since the bump stop above needed the excess.
  _compression = std::min(x, travel);

  // The step's gravity along the ground is part of what the tyre has to hold.
  Vec3 predicted = contactVelocity + g * dt;
  float vLong = Vec3::Dot(predicted, _along), vSide = Vec3::Dot(predicted, _side);
  float fLong = 0, fSide = 0;
  SolveSpinAndTyre(dt, load, vLong, vSide, std::max(coupledMass[1], 1e-3f), std::max(coupledMass[2], 1e-3f), fLong,
                   fSide);

  Vec3 com = body.WorldCenterOfMass();
  // Raising the point towards the centre of mass shortens the lever that pitches the body: at 0
  // the force acts on the ground, at 1 level with the centre, where it causes no pitch.
  Vec3 longPoint = p + up * (S.AntiSquat * std::max(0.f, Vec3::Dot(com - p, up)));
  // The ground pushes back along its normal only. The strut's part along the ground
  // keeps its pitch and roll torque but moves the body no further: as a push it would
  // drive a tilted body (a stoppie) forward against the brake.
  Vec3 support = n * load;
  Vec3 strutAlongGround = up * force - support;
  body.AddForceAtPosition(support, p);
  body.AddTorque(Vec3::Cross(p - com, strutAlongGround));
  body.AddForceAtPosition(_side * fSide, p);
  body.AddForceAtPosition(_along * fLong, longPoint);
  // The ground receives the opposite of the three contact forces, all at the contact point.
  if (groundBody && !groundBody->IsKinematic())
    groundBody->AddForceAtPosition(-(support + _side * fSide + _along * fLong), p);

  _hit.ForwardDir = _along;
  _hit.SidewaysDir = _side;
  _hit.Force = force;
  _hit.Load = load;
  _spinAngle = std::fmod(_spinAngle + _spin * dt * RadToDeg, 360.f);
}

}  // namespace engine
