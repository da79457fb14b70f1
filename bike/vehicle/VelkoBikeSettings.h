// What a bike template authors on its controller, apart from the controller's run-time
// state: VelkoBikeSettings holds the plain tuning values (handed over whole, like the
// wheel collider's WheelSettings), VelkoBikeParts the components the controller drives
// (its body, the two wheel records with their colliders, the burnout smoke, the crash
// sounds and the camera anchors). Both are set while the bike is built, before it starts.
//
// Units as on the controller: angles in degrees, speeds in km/h, pitch limits in rad/s
// per physics step, forces and torques in the body's units (N, N·m).
#pragma once
#include "bike/vehicle/VelkoWheel.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vec.h"

namespace engine {
class RigidBody;
}
namespace Plugins::VelkoBike {
class BikeSfxs;
class CameraParams;
}  // namespace Plugins::VelkoBike
namespace VelkoBike::Effects {
class BurnoutController;
}

namespace VelkoBike {

struct VelkoBikeSettings {
  float MaxAngle = 90;              // pitch of the angle factor's zero (standing on end)
  float WheeliePullForce = 1;       // nose-up pull of the stick in a wheelie
  engine::AnimationCurve WheeliePullForceCurve = engine::AnimationCurve::Constant(0, 1, 1);  // by speed ratio
  float WheelieFallForce = 0.1f;    // nose-down pull with the stick released
  engine::Vec2 WheelieAngularVelocityLimits{-0.2f, 0.2f};  // x lower (nose up), y upper
  engine::AnimationCurve WheelieAngularVelocityLimitCurve = engine::AnimationCurve::Constant(0, 1, 1);
  float SlowSpeedWheelieLimit = 30; // km/h below which a wheelie counts as a slow one
  float SleepingAngularDrag = 50;   // angular drag while nobody rides
  engine::AnimationCurve SteerAngleForVelocity;  // factor 0..1 by clamp01(speed / SpeedForMinSteer)
  float HighSpeedLeanAngle = 3;
  float LowSpeedLeanAngle = 20;
  float SpeedForMinLeanAngle = 100;
  engine::Vec2 LeanSpeedForAngle{5, 1};  // lean rate per step: x upright, y fully leaned
  engine::AnimationCurve LeanCurve;      // lean target (degrees) at full steering by speed / TopSpeed
  float BrakeForce = 0;             // front brake torque at full brake
  float RearBrakeForce = 0;         // rear brake torque at full brake
  float StoppiePower = 2;
  bool IsDebug = false;             // debug overlay, stopwatches and console commands
  bool CanCrash = true;
};

struct VelkoBikeParts {
  engine::Ref<engine::RigidBody> Rigidbody;
  Plugins::VelkoBike::VelkoWheel DriveWheel;  // rear
  Plugins::VelkoBike::VelkoWheel SteerWheel;  // front
  engine::Ref<Effects::BurnoutController> BurnoutController;
  engine::Ref<Plugins::VelkoBike::BikeSfxs> BikeSfxs;
  engine::Ref<Plugins::VelkoBike::CameraParams> CameraParams;
};

}  // namespace VelkoBike
