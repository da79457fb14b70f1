// Rideable bike templates. Each bike's authored values (body, wheels, engine, curves,
// brakes) are a data asset "bikes/<code>" (assets/bikes/<code>.json); the prefab of the
// same name builds the bike from it:
//
//   <code>            RigidBody, body BoxCollider, VelkoBike, BikeSfxs, BurnoutController,
//                     BikeEscModule, CameraParams          (layer "Bike")
//     Rear Wheel      WheelCollider (drive wheel)
//     Front Wheel     WheelCollider (steer wheel)
//     Sound           VelkoSound
//     Tail Bumper     trigger BoxCollider + BounceBike (meets the ground in a looped wheelie)
//     Exhaust         ExhaustMaterialController
//     Camera anchors  third/first-person targets and look-ats, rider head
//
// The root's origin is on the ground between the wheels' contacts at rest.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "bike/vehicle/VelkoEngine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vec.h"
#include "engine/physics/WheelCollider.h"

namespace engine {
class SceneObject;
}

namespace content {

struct BikeWheelTemplate {
  engine::Vec3 Position;            // suspension top, local to the root
  engine::WheelSettings Settings;   // radius, travel, spring and the tyre's own values
  float MinimumLateralStiffness = 0.8f;
  float MaximumLateralStiffness = 0.8f;
  float AirSpeedForMinimumSlip = 100;
  float MaximumLongitudinalGrip = 2;
};

struct BikeTemplate {
  std::string NameCode;
  // Body.
  float Mass = 180;
  engine::Vec3 CenterOfMass{0, 0.55f, 0};
  engine::Vec3 Inertia{70, 60, 1500};  // principal moments: pitch, yaw, roll (kg m²)
  float MaxAngularVelocity = 20;
  engine::Vec3 BodyCenter{0, 0.75f, 0};
  engine::Vec3 BodySize{0.35f, 0.6f, 1.8f};
  engine::Vec3 TailBumperCenter{0, 0.5f, -0.95f};
  engine::Vec3 TailBumperSize{0.3f, 0.1f, 0.15f};
  float BounceForce = 3;
  BikeWheelTemplate Rear, Front;
  // Engine and controller.
  VelkoBike::VelkoEngine Engine;
  engine::AnimationCurve SteerAngleForVelocity = engine::AnimationCurve::Linear(0, 1, 1, 0);
  engine::AnimationCurve LeanCurve = engine::AnimationCurve::Linear(0, 15, 1, 35);
  float BrakeForce = 450;
  float RearBrakeForce = 300;
  float MinSteerAngle = 5, MaxSteerAngle = 25, SpeedForMinSteer = 50, SteerSpeed = 10;
  float SpeedForMaximumLateralStiffness = 50;
  float WheeliePullForce = 1;
  engine::AnimationCurve WheeliePullForceCurve = engine::AnimationCurve::Constant(0, 1, 1);
  engine::AnimationCurve WheelieAngularVelocityLimitCurve = engine::AnimationCurve::Constant(0, 1, 1);
  float WheelieFallForce = 0.1f;
  engine::Vec2 WheelieAngularVelocityLimits{-0.2f, 0.2f};
  float StoppiePower = 2;
  std::vector<std::string> SmallCrashes, BigCrashes;
};

void from_json(const nlohmann::json& j, BikeTemplate& t);

// The authored template of a bike code, or nullopt (logged) when its asset is missing
// or malformed.
std::optional<BikeTemplate> LoadBikeTemplate(const std::string& nameCode);
// Fills an empty object with the bike of a template.
void BuildBike(engine::SceneObject& root, const BikeTemplate& t);
// Registers one prefab per bike of the range ("bike", "kp125t", ...).
void RegisterBikeTemplates();

}  // namespace content
