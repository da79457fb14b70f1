/*
 * Reads a bike's JSON asset into a BikeTemplate and assembles a rideable bike from it under a
 * given root. RegisterBikeTemplates registers one prefab builder per bike code; when a builder
 * runs, it loads the template, or falls back to defaults, and passes it to BuildBike. Reading is
 * layered: a key missing from the asset leaves the template's default in place. BuildBike depends
 * on its order, since components are created first, collected as pointers in a parts struct,
 * handed to the bike together, and finally searched for by AddBikeEffects.
 */
#include "content/BikeTemplates.h"

#include "content/BikeCustomization.h"
#include "content/BikeSounds.h"

#include <nlohmann/json.hpp>

#include "bike/vehicle/CameraParams.h"
#include "city/cops/CopSceneEntities.h"
#include "bike/effects/BikeSfxs.h"
#include "bike/effects/BurnoutController.h"
#include "bike/effects/ExhaustMaterialController.h"
#include "bike/vehicle/BikeEscModule.h"
#include "bike/vehicle/BounceBike.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody.h"
#include "framework/state/AssetJson.h"

namespace content {

namespace {

using AssetJson::Read;
using nlohmann::json;

// A missing key leaves out unchanged, so defaults survive. A value that is not an array of exactly
// three throws with the key's name, so a typing slip in an asset is reported instead of half
// applied.
void ReadVec3(const json& j, const char* key, engine::Vec3& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_array() || it->size() != 3) throw std::runtime_error(std::string(key) + " needs [x, y, z]");
  out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

void ReadVec2(const json& j, const char* key, engine::Vec2& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_array() || it->size() != 2) throw std::runtime_error(std::string(key) + " needs [x, y]");
  out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// A missing key keeps the curve that is already there; a present one goes to the engine's own
// curve parser.
void ReadCurve(const json& j, const char* key, engine::AnimationCurve& out) {
  if (auto it = j.find(key); it != j.end()) engine::from_json(*it, out);
}

// Runs up to twice on the same wheel, first with the shared block and then with the wheel's own.
// That layering relies on absent keys leaving fields as they are, so a new field must not be reset
// here when its key is missing.
void ReadWheel(const json& j, BikeWheelTemplate& w) {
  ReadVec3(j, "Position", w.Position);
  auto& s = w.Settings;
  Read(j, "Radius", s.Radius);
  Read(j, "Mass", s.Mass);
  Read(j, "SuspensionDistance", s.SuspensionDistance);
  Read(j, "Spring", s.Spring.Spring);
  Read(j, "Damper", s.Spring.Damper);
  Read(j, "TargetPosition", s.Spring.TargetPosition);
  Read(j, "LongitudinalGrip", s.LongitudinalGrip);
  Read(j, "LateralGrip", s.LateralGrip);
  Read(j, "LongitudinalStiffness", s.LongitudinalStiffness);
  Read(j, "LateralStiffness", s.LateralStiffness);
  Read(j, "FrictionCircleStrength", s.FrictionCircleStrength);
  Read(j, "RollingResistanceTorque", s.RollingResistanceTorque);
  Read(j, "AntiSquat", s.AntiSquat);
  Read(j, "UseSphereCast", s.UseSphereCast);
  Read(j, "MinimumLateralStiffness", w.MinimumLateralStiffness);
  Read(j, "MaximumLateralStiffness", w.MaximumLateralStiffness);
  Read(j, "AirSpeedForMinimumSlip", w.AirSpeedForMinimumSlip);
  Read(j, "MaximumLongitudinalGrip", w.MaximumLongitudinalGrip);
}

// The checks come after all reads, so they judge the final mix of asset values and defaults. An
// asset without an "Engine" block never gets here and keeps the default engine.
void ReadEngine(const json& j, VelkoBike::VelkoEngine& e) {
  Read(j, "MaxTorque", e.MaxTorque);
  ReadCurve(j, "EngineTorqueCurve", e.EngineTorqueCurve);
  Read(j, "IsTurbocharged", e.IsTurbocharged);
  ReadCurve(j, "TurboAddedTorqueCurve", e.TurboAddedTorqueCurve);
  Read(j, "MaxTurboTorque", e.MaxTurboTorque);
  Read(j, "FreeRevvingSpeed", e.FreeRevvingSpeed);
  Read(j, "IgnitionCutDuration", e.IgnitionCutDuration);
  Read(j, "CurrentGear", e.CurrentGear);
  Read(j, "GearRatiosPerGear", e.GearRatiosPerGear);
  Read(j, "TopSpeedsPerGear", e.TopSpeedsPerGear);
  Read(j, "TopSpeedInReverse", e.TopSpeedInReverse);
  if (e.GearRatiosPerGear.empty()) throw std::runtime_error("GearRatiosPerGear is empty");
  // Extra speeds are accepted, missing ones are not: with five ratios, six speeds pass and four
  // throw.
  if (e.TopSpeedsPerGear.size() < e.GearRatiosPerGear.size())
    throw std::runtime_error("TopSpeedsPerGear needs an entry for every gear");
  // Gears count from zero, so with a gear count of five the valid values are 0 to 4.
  if (e.CurrentGear < 0 || e.CurrentGear >= e.GearCount()) throw std::runtime_error("CurrentGear is not a gear");
}

// An empty child that marks a point. Its position is local to the root, so it moves and leans with
// the bike, and the slot refers to it afterwards.
void AddAnchor(engine::SceneObject& root, const char* name, const engine::Vec3& local,
               engine::Ref<engine::SceneObject>& slot) {
  auto& o = engine::SceneObject::Create(name, &root.GetTransform());
  o.GetTransform().SetLocalPosition(local);
  slot = &o;
}

}  // namespace

// Called by the JSON library when an asset is converted to a BikeTemplate. Every block is
// optional, and t should arrive default constructed, because whatever the asset leaves out stays
// as it was.
void from_json(const json& j, BikeTemplate& t) {
  Read(j, "NameCode", t.NameCode);
  if (auto b = j.find("Body"); b != j.end()) {
    Read(*b, "Mass", t.Mass);
    ReadVec3(*b, "CenterOfMass", t.CenterOfMass);
    ReadVec3(*b, "Inertia", t.Inertia);
    Read(*b, "MaxAngularVelocity", t.MaxAngularVelocity);
    // The key and the field differ in name here: the asset's collider box becomes the template's
    // body box.
    ReadVec3(*b, "ColliderCenter", t.BodyCenter);
    ReadVec3(*b, "ColliderSize", t.BodySize);
    ReadVec3(*b, "TailBumperCenter", t.TailBumperCenter);
    ReadVec3(*b, "TailBumperSize", t.TailBumperSize);
    Read(*b, "BounceForce", t.BounceForce);
  }
  if (auto w = j.find("Wheels"); w != j.end()) {
    // Shared values first, then each wheel's own.
    ReadWheel(*w, t.Rear);
    // Both shared reads must come before the two wheel reads, or they would overwrite the wheels'
    // own values. With Mass 10 in "Wheels" and Mass 12 in "Rear", the rear wheel ends at 12 and
    // the front at 10.
    ReadWheel(*w, t.Front);
    if (auto r = w->find("Rear"); r != w->end()) ReadWheel(*r, t.Rear);
    if (auto f = w->find("Front"); f != w->end()) ReadWheel(*f, t.Front);
  }
  if (auto e = j.find("Engine"); e != j.end()) ReadEngine(*e, t.Engine);
  if (auto c = j.find("Controller"); c != j.end()) {
    ReadCurve(*c, "SteerAngleForVelocity", t.SteerAngleForVelocity);
    ReadCurve(*c, "LeanCurve", t.LeanCurve);
    Read(*c, "BrakeForce", t.BrakeForce);
    Read(*c, "RearBrakeForce", t.RearBrakeForce);
    Read(*c, "MinSteerAngle", t.MinSteerAngle);
    Read(*c, "MaxSteerAngle", t.MaxSteerAngle);
    Read(*c, "SpeedForMinSteer", t.SpeedForMinSteer);
    Read(*c, "SteerSpeed", t.SteerSpeed);
    Read(*c, "SpeedForMaximumLateralStiffness", t.SpeedForMaximumLateralStiffness);
    Read(*c, "WheeliePullForce", t.WheeliePullForce);
    ReadCurve(*c, "WheeliePullForceCurve", t.WheeliePullForceCurve);
    ReadCurve(*c, "WheelieAngularVelocityLimitCurve", t.WheelieAngularVelocityLimitCurve);
    Read(*c, "WheelieFallForce", t.WheelieFallForce);
    ReadVec2(*c, "WheelieAngularVelocityLimits", t.WheelieAngularVelocityLimits);
    Read(*c, "StoppiePower", t.StoppiePower);
  }
  if (auto s = j.find("Sounds"); s != j.end()) {
    Read(*s, "SmallCrashes", t.SmallCrashes);
    Read(*s, "BigCrashes", t.BigCrashes);
  }
}

// Looks under "bikes/", so "kp125t" loads "bikes/kp125t". An asset that gives no NameCode takes
// the code it was loaded by. The result is empty when there is no template, and the caller has to
// check for that.
std::optional<BikeTemplate> LoadBikeTemplate(const std::string& nameCode) {
  auto t = engine::Resources::Load<BikeTemplate>("bikes/" + nameCode);
  if (t && t->NameCode.empty()) t->NameCode = nameCode;
  return t;
}

// Expects a fresh root, since it adds components and named children without looking for existing
// ones. The template is only read, so one template can build several bikes.
void BuildBike(engine::SceneObject& root, const BikeTemplate& t) {
  int bikeLayer = engine::LayerMask::NameToLayer("Bike");
  root.SetLayer(bikeLayer);

  auto& body = root.AddComponent<engine::RigidBody>();
  body.SetMass(t.Mass);
  body.SetCenterOfMass(t.CenterOfMass);
  body.SetInertiaTensor(t.Inertia);
  body.SetMaxAngularVelocity(t.MaxAngularVelocity);
  auto& box = root.AddComponent<engine::BoxCollider>();
  box.SetCenter(t.BodyCenter);
  box.SetSize(t.BodySize);

  auto& bike = root.AddComponent<VelkoBike::VelkoBike>();
  // Settings are plain values and can be handed over early. Parts are pointers to components that
  // mostly do not exist yet, so they are filled along the way and handed over near the end.
  VelkoBike::VelkoBikeSettings settings;
  VelkoBike::VelkoBikeParts parts;
  bike.NameCode = t.NameCode;
  bike.EngineSettings = t.Engine;
  bike.MinSteerAngle = t.MinSteerAngle;
  bike.MaxSteerAngle = t.MaxSteerAngle;
  bike.SpeedForMinSteer = t.SpeedForMinSteer;
  bike.SteerSpeed = t.SteerSpeed;
  bike.SpeedForMaximumLateralStiffness = t.SpeedForMaximumLateralStiffness;
  parts.Rigidbody = &body;
  settings.SteerAngleForVelocity = t.SteerAngleForVelocity;
  settings.LeanCurve = t.LeanCurve;
  settings.BrakeForce = t.BrakeForce;
  settings.RearBrakeForce = t.RearBrakeForce;
  settings.WheeliePullForce = t.WheeliePullForce;
  settings.WheeliePullForceCurve = t.WheeliePullForceCurve;
  settings.WheelieAngularVelocityLimitCurve = t.WheelieAngularVelocityLimitCurve;
  settings.WheelieFallForce = t.WheelieFallForce;
  settings.WheelieAngularVelocityLimits = t.WheelieAngularVelocityLimits;
  settings.StoppiePower = t.StoppiePower;
  bike.SetSettings(settings);

  // Wheels: they cast against everything but the bike and its rider.
  int groundMask = ~engine::LayerMask::GetMask({"Bike", "Rider", "Ignore Raycast"});
  // Creates the wheel's object and collider, then fills the matching wheel entry in parts through
  // the reference. The grip limits go to that entry and not to the collider, because they are not
  // part of the collider's settings.
  auto addWheel = [&](const char* name, const BikeWheelTemplate& w, Plugins::VelkoBike::VelkoWheel& wheel) {
    auto& o = engine::SceneObject::Create(name, &root.GetTransform());
    o.SetLayer(bikeLayer);
    o.GetTransform().SetLocalPosition(w.Position);
    auto& collider = o.AddComponent<engine::WheelCollider>();
    // Works on a copy because the template is const and the mask is worked out here, not read from
    // the asset.
    engine::WheelSettings s = w.Settings;
    s.LayerMask = groundMask;
    collider.SetSettings(s);
    wheel.WheelController = &collider;
    wheel.MinimumLateralStiffness = w.MinimumLateralStiffness;
    wheel.MaximumLateralStiffness = w.MaximumLateralStiffness;
    wheel.AirSpeedForMinimumSlip = w.AirSpeedForMinimumSlip;
    wheel.MaximumLongitudinalGrip = w.MaximumLongitudinalGrip;
  };
  // The rear wheel drives and the front one steers. "Rear Wheel" is also the name AddBikeEffects
  // looks up to place the smoke and plate, so renaming it would put them at the fallback position.
  addWheel("Rear Wheel", t.Rear, parts.DriveWheel);
  addWheel("Front Wheel", t.Front, parts.SteerWheel);

  auto& sfxs = root.AddComponent<Plugins::VelkoBike::BikeSfxs>();
  sfxs._smallCrashes = t.SmallCrashes;
  sfxs._bigCrashes = t.BigCrashes;
  parts.BikeSfxs = &sfxs;
  // Has to be on the root before AddBikeEffects runs, which gives it its smoke; added later, it
  // would stay without any.
  parts.BurnoutController = &root.AddComponent<VelkoBike::Effects::BurnoutController>();
  root.AddComponent<VelkoBike::BikeEscModule>();

  // Must precede AddBikeEffects, which looks for the sound component to give it to the backfire
  // and the sparks.
  AddBikeSound(root, bike);
  // The trail the police follow in a cop run (switched off in any other ride).
  auto& dropper = root.AddComponent<Game::Cops::CopBreadcrumbDropper>();
  dropper.Bike = &bike;
  dropper.Rigidbody = &body;

  // A separate child, because it needs a different layer from the bike and a trigger box, while
  // the body's collider stays on the root.
  auto& bumper = engine::SceneObject::Create("Tail Bumper", &root.GetTransform());
  bumper.SetLayer(engine::LayerMask::NameToLayer("Trigger"));
  auto& bumperBox = bumper.AddComponent<engine::BoxCollider>();
  bumperBox.SetCenter(t.TailBumperCenter);
  bumperBox.SetSize(t.TailBumperSize);
  bumperBox.SetIsTrigger(true);
  bumper.AddComponent<VelkoBike::BounceBike>().Force = t.BounceForce;

  // AddBikeEffects finds this child by name and puts the tip and flames under it. The controller
  // is added now so that it is there to receive the tip's material.
  auto& exhaust = engine::SceneObject::Create("Exhaust", &root.GetTransform());
  exhaust.GetTransform().SetLocalPosition({0.15f, 0.35f, -0.75f});
  exhaust.AddComponent<Plugins::VelkoBike::Helpers::ExhaustMaterialController>();

  // Camera points are the same for every bike and do not come from the template. The third person
  // camera sits 3.2 behind and 2.0 up and looks at a point 0.5 ahead and 1.2 up, a drop of 0.8
  // over 3.7, or about 12 degrees downwards.
  auto& anchors = root.AddComponent<Plugins::VelkoBike::CameraParams>();
  AddAnchor(root, "Camera Third Person Target", {0, 2.0f, -3.2f}, anchors.CameraThirdPersonTarget);
  AddAnchor(root, "Camera Third Person Look At", {0, 1.2f, 0.5f}, anchors.CameraThirdPersonLookAt);
  AddAnchor(root, "Camera First Person Target", {0, 1.45f, -0.15f}, anchors.CameraFirstPersonTarget);
  AddAnchor(root, "Camera First Person Look At", {0, 1.3f, 3.0f}, anchors.CameraFirstPersonLookAt);
  AddAnchor(root, "Rider Head", {0, 1.5f, -0.2f}, anchors.RiderHead);
  parts.CameraParams = &anchors;
  // Waits until the body, both wheels, the crash sounds, the burnout controller and the camera
  // points are all in place.
  bike.SetParts(parts);
  AddBikeEffects(root, bike);
}

// Registers builders only; templates are loaded when a prefab is built. The code list is the one
// RegisterBikeSounds walks, so each prefab has exhaust clips registered under its code.
void RegisterBikeTemplates() {
  for (const std::string& nameCode : CustomizableBikeCodes()) {
    engine::Prefabs::Register(nameCode, [nameCode](engine::SceneObject& root) {
      auto t = LoadBikeTemplate(nameCode);
      if (!t) {
        engine::Log::Error("[Bikes] No template asset for '" + nameCode + "'; building it with default values");
        // Keeps the bike buildable without its asset. The fresh template lacks this bike's code,
        // so it is set by hand, as LoadBikeTemplate would have done.
        t = BikeTemplate{};
        t->NameCode = nameCode;
      }
      BuildBike(root, *t);
    });
  }
}

}  // namespace content
