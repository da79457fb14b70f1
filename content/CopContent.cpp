/*
 * Builds the police chase for the city level. Build sets up the mission host, registers the police
 * bike as a prefab, and gives the director that prefab and a grid of spawn points; it then places
 * the roadblocks, which start inactive, and the chase HUD. BuildCopBike is the prefab's builder:
 * it fills an empty object with physics, wheels, AI component, livery and a rider, in an order
 * where later parts look up earlier ones. ChooseCopRun works apart from these and only marks the
 * stored game data so that the next run is a cop mission.
 */
#include "content/CopContent.h"

#include <string>

#include "bike/rider/BikeRiderSetup.h"
#include "city/cops/CopBikeEntity.h"
#include "city/cops/CopControllerEntity.h"
#include "city/cops/CopEscapedCapturedPresenter.h"
#include "city/cops/CopIk.h"
#include "city/map/Minimap.h"
#include "city/cops/CopMissionHost.h"
#include "city/cops/CopSceneEntities.h"
#include "content/BikeTemplates.h"
#include "content/CityLevel.h"
#include "content/RideLooks.h"
#include "content/RiderTemplates.h"
#include "content/UiKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ik/Animator.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ik/BipedIK.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "framework/injection/Container.h"
#include "framework/state/GameData.h"

namespace content {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
namespace Cops = Game::Cops;

constexpr Color kPoliceWhite{0.92f, 0.93f, 0.95f};
constexpr Color kPoliceBlue{0.1f, 0.25f, 0.85f};
constexpr Color kPoliceRed{0.9f, 0.1f, 0.1f};
// Used as the full length of a roadblock, because one barrier closes half of a street.
constexpr float kSideStreetHalfWidth = 5;

// A standing police officer beside a roadblock.
void StandingOfficer(SceneObject& parent, const Vec3& at, Cops::CopBarrierEntity& barrier) {
  auto& officer = SceneObject::Create("Standing Officer", &parent.GetTransform());
  officer.GetTransform().SetLocalPosition(at);
  RideLooks::DressWalker(officer, {0.10f, 0.16f, 0.36f});
  // Each call appends to the barrier's list, so the barrier can reach the animators of the
  // officers placed beside it.
  barrier.StandingCopAnimators.emplace_back(&officer.AddComponent<engine::Animator>());
}

// A roadblock across half a street at (x, z): striped bars, a police bike look and two
// officers. Inactive until the director raises it.
void Roadblock(SceneObject& parent, int n, float x, float z, float side) {
  auto& root = SceneObject::Create("Roadblock " + std::to_string(n), &parent.GetTransform());
  // The centre is moved 2.5 to the chosen side. With side = 1 the 5 wide bar spans x to x + 5, and
  // with side = -1 it spans x - 5 to x.
  root.GetTransform().SetPosition({x + side * kSideStreetHalfWidth * 0.5f, 0, z});
  auto& barrier = root.AddComponent<Cops::CopBarrierEntity>();
  // The static materials are created on the first call and shared by later roadblocks.
  static auto white = engine::Material::Create("Roadblock White", kPoliceWhite);
  static auto red = engine::Material::Create("Roadblock Red", kPoliceRed);
  auto& bar = SceneObject::Create("Barrier", &root.GetTransform());
  bar.GetTransform().SetLocalPosition({0, 0.55f, 0});
  // The bar's object sits at 0.55, half of the collider's height of 1.1, so the box reaches from
  // the road up to 1.1.
  bar.AddComponent<engine::BoxCollider>().SetSize({kSideStreetHalfWidth, 1.1f, 0.4f});
  // Five stripes of width 1 at offsets -2 to 2 fill the length of 5. Even ones are white and odd
  // ones red, so both ends are white.
  for (int i = 0; i < 5; ++i)
    RideLooks::AddPart(bar, "Stripe", RideLooks::BoxMesh({kSideStreetHalfWidth / 5.f, 0.3f, 0.2f}), i % 2 ? red : white,
                       {(static_cast<float>(i) - 2.f) * kSideStreetHalfWidth / 5.f, 0.25f, 0});
  for (float leg : {-0.45f, 0.45f})
    RideLooks::AddPart(bar, "Leg", RideLooks::BoxMesh({0.1f, 1.1f, 0.1f}), white, {leg * kSideStreetHalfWidth, 0, 0});
  // The x offsets are multiplied by side, so the pair is mirrored together with the barrier. Both
  // officers stand on its negative z side.
  StandingOfficer(root, {-side * 1.2f, 0, -1.5f}, barrier);
  StandingOfficer(root, {side * 1.8f, 0, -1.2f}, barrier);
  root.SetActive(false);
}

// The chase HUD: the captured/escaped bar at the top, the stars, money and multiplier
// below it, off screen until the pickup.
void BuildChaseHud() {
  auto& canvas = ui::MakeCanvas("Chase Canvas", 45);
  canvas.SetReferenceResolution({1280, 720});  // the mission HUD's: the bar sits under its panel
  auto& hud = canvas.GetSceneObject().AddComponent<Cops::CopEscapedCapturedPresenter>();
  auto& bar = ui::Rect("Capture Bar", canvas, {0.5f, 1}, {0, Cops::CopEscapedCapturedPresenter::kHiddenY}, {600, 40});
  hud.CaptureBarParent = &bar;
  ui::Panel("Back", bar, {0.5f, 0.5f}, {0, 0}, {600, 40}, {0, 0, 0, 0.6f});
  // Builds one half of the capture bar and returns its parent first, then the fill and the text as
  // an inner pair. The fill starts at 0, so the half looks empty until the presenter changes it.
  auto half = [&](const char* name, Vec2 anchor, Vec2 at, Color colour, int origin, const std::string& caption) {
    auto& parent = ui::Rect(name, bar, anchor, at, {292, 32});
    auto& fill = ui::Panel("Fill", parent, {0.5f, 0.5f}, {0, 0}, {292, 32}, colour);
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetFillOrigin(origin);
    fill.SetFillAmount(0);
    fill.SetRaycastTarget(false);
    auto& text = ui::Label(std::string(name) + " Text", parent, {0.5f, 0.5f}, {0, 0}, {292, 32}, caption, 22);
    return std::pair{&parent, std::pair{&fill, &text}};
  };
  // The two halves get opposite fill origins, so they grow in opposite directions. Two widths of
  // 292 in a bar of 600 leave 16 for the margins and the gap between them.
  auto captured = half("Captured Bar", {0, 0.5f}, {6, 0}, {0.85f, 0.12f, 0.12f, 0.95f}, 1, "PEGO!");
  auto escaped = half("Escaped Bar", {1, 0.5f}, {-6, 0}, {0.15f, 0.75f, 0.3f, 0.95f}, 0, "FUGA");
  hud.CapturedBarParent = captured.first;
  hud.CapturedFillImage = captured.second.first;
  // The presenter takes the captions as RectTransforms, so the transform is fetched from the
  // label's object instead of passing the text component.
  hud.BustedText = captured.second.second->GetSceneObject().GetComponent<engine::RectTransform>();
  hud.EscapedBarParent = escaped.first;
  hud.EscapedFillImage = escaped.second.first;
  hud.EscapedText = escaped.second.second->GetSceneObject().GetComponent<engine::RectTransform>();

  auto& stars = ui::Rect("Stars", canvas, {0.5f, 1}, {0, Cops::CopEscapedCapturedPresenter::kHiddenY}, {600, 40});
  hud.StarsParent = &stars;
  // The stars are 40 apart and centred on the row: -80, -40, 0, 40 and 80. At 34 wide they keep
  // gaps of 6. They are stored from left to right.
  for (int i = 0; i < 5; ++i) {
    auto& star = ui::Panel("Star " + std::to_string(i), stars, {0.5f, 0.5f}, {-80.f + 40.f * i, 0}, {34, 34},
                           {1, 0.85f, 0.2f, 1});
    star.SetSprite("Icons/Xp");
    star.SetType(engine::ImageType::Simple);
    star.SetRaycastTarget(false);
    hud.RunLevelStars.emplace_back(&star);
  }
  hud.MoneyGained = &ui::Label("Money Gained", stars, {0, 0.5f}, {10, 0}, {180, 40}, "0.00", 26,
                               engine::TextAnchor::MiddleLeft);
  hud.CurrentMultiplier = &ui::Label("Multiplier", stars, {1, 0.5f}, {-10, 0}, {120, 40}, "1x", 26,
                                     engine::TextAnchor::MiddleRight);
}

}  // namespace

void CopContent::BuildCopBike(SceneObject& root) {
  // When the "bike" template cannot be loaded, a default-constructed one is used, so the builder
  // still runs to its end.
  BikeTemplate t = LoadBikeTemplate("bike").value_or(BikeTemplate{});
  int copLayer = engine::LayerMask::NameToLayer("Cop");
  root.SetLayer(copLayer);
  auto& body = root.AddComponent<engine::RigidBody>();
  body.SetMass(t.Mass);
  body.SetCenterOfMass(t.CenterOfMass);
  // Its roll is set each step by the AI: no large roll inertia to keep it up, which
  // would also slow its yaw once it leans into a turn.
  body.SetInertiaTensor({t.Inertia.x, t.Inertia.y, t.Inertia.x});
  body.SetMaxAngularVelocity(t.MaxAngularVelocity);
  auto& box = root.AddComponent<engine::BoxCollider>();
  box.SetCenter(t.BodyCenter);
  box.SetSize(t.BodySize);

  // The city bike's wheels; they roll on everything but bikes, riders and volumes.
  int groundMask =
      ~engine::LayerMask::GetMask({"Bike", "Cop", "Rider", "Ignore Raycast", "Trigger", "Mission Trigger", "Car"});
  // Makes a wheel as a child of the bike and returns its collider for the AI component. Its own
  // layer is among those left out of groundMask, so the wheels do not treat police bikes as
  // ground.
  auto wheel = [&](const char* name, const BikeWheelTemplate& w) {
    auto& o = SceneObject::Create(name, &root.GetTransform());
    o.SetLayer(copLayer);
    o.GetTransform().SetLocalPosition(w.Position);
    auto& collider = o.AddComponent<engine::WheelCollider>();
    // A copy, so the changes to mask and grip below stay with the police bike and leave the
    // template's settings as they were.
    engine::WheelSettings s = w.Settings;
    s.LayerMask = groundMask;
    // The AI has no rider to balance the tyres' grip for it: stiff, grippy tyres.
    s.LateralGrip = 2.5f;
    s.LateralStiffness = 3;
    collider.SetSettings(s);
    return &collider;
  };
  auto& cop = root.AddComponent<Cops::CopBikeEntity>();
  cop.RearWheel.Wheel = wheel("Rear Wheel", t.Rear);
  cop.FrontWheel.Wheel = wheel("Front Wheel", t.Front);
  cop.Rigidbody = &body;
  cop.Torque = 420;
  // Curve speed by heading error: flat out when on line, walking pace to turn around.
  cop.SpeedForAngle = engine::AnimationCurve({{0, 60}, {30, 40}, {60, 20}, {90, 9}, {180, 6}});
  // Only the "Building" layer is in the mask, so objects on other layers, such as cars and bikes,
  // do not count as blocking the view.
  cop.LoSLayerMask = engine::LayerMask::GetMask({"Building"});
  // A blue dot on the minimap that follows the bike while it is out.
  auto& marker = root.AddComponent<Game::Minimap::MinimapPoint>();
  marker._icon = "Circle";
  marker.Tint = kPoliceBlue;
  marker.UpdateEveryFrame = true;
  cop.MinimapPoint = &marker;

  // Police livery: white with a blue tank stripe and a light bar over the tail.
  RideLooks::DressBike(root, kPoliceWhite);
  // The livery parts hang from this child, so the lookup has to follow DressBike. If it is not
  // found, the bike goes without them and RendererToTest stays unset, but the rider is still
  // built.
  auto* look = root.GetTransform().Find("Bike Look");
  if (look) {
    auto& l = look->GetSceneObject();
    cop.RendererToTest = &l;
    auto blue = engine::Material::Create("Police Blue", kPoliceBlue);
    auto red = engine::Material::Create("Police Red", kPoliceRed);
    RideLooks::AddPart(l, "Tank Stripe", RideLooks::BoxMesh({0.44f, 0.06f, 0.3f}), blue, {0, 1.0f, 0.1f});
    RideLooks::AddPart(l, "Light Bar", RideLooks::BoxMesh({0.5f, 0.06f, 0.08f}), blue, {0, 1.15f, -0.62f});
    RideLooks::AddPart(l, "Blue Light", RideLooks::BoxMesh({0.16f, 0.12f, 0.1f}), blue, {-0.18f, 1.24f, -0.62f});
    RideLooks::AddPart(l, "Red Light", RideLooks::BoxMesh({0.16f, 0.12f, 0.1f}), red, {0.18f, 1.24f, -0.62f});
    RideLooks::AddPart(l, "Side Box L", RideLooks::BoxMesh({0.18f, 0.3f, 0.42f}), blue, {-0.3f, 0.6f, -0.5f});
    RideLooks::AddPart(l, "Side Box R", RideLooks::BoxMesh({0.18f, 0.3f, 0.42f}), blue, {0.3f, 0.6f, -0.5f});
  }

  // The rider: posed once on the mount's targets, riding as the bike's child.
  AddRiderMountAt(root, t.Rear.Position, t.Front.Position);
  auto& rider = SceneObject::Create("Police Rider", &root.GetTransform());
  BuildPoliceRider(rider);
  rider.SetLayer(copLayer);
  // Added after BuildPoliceRider and the rider mount, because the lines below fetch the IK, the
  // animator and the rider setup from what those calls have put on the objects. Run earlier, the
  // lookups would find nothing.
  auto& ik = rider.AddComponent<Cops::CopIk>();
  ik.CopBike = &cop;
  ik._ik = rider.GetComponent<engine::FullBodyBipedIK>();
  ik._animator = rider.GetComponent<engine::Animator>();
  ik._bikeRiderSetup = root.GetComponentInChildren<VelkoBike::BikeRiderSetup>(true);
}

void CopContent::Build(const engine::Prefab& legTemplate, SceneObject& copHostObject) {
  copHostObject.AddComponent<Game::Entities::CopMissionControllerEntity>().GenericMissionCheckpoint = legTemplate;
  // The builder is registered under the bike's name for lookups, and also given directly to the
  // director's template below, so both routes produce the same bike.
  engine::Prefabs::Register(kCopBike, BuildCopBike);

  auto& directorObject = SceneObject::Create("Cop Controller");
  auto& director = directorObject.AddComponent<Cops::CopControllerEntity>();
  director.CopBikeTemplate = engine::Prefab{kCopBike, BuildCopBike};
  director.CopBikeLayer = engine::LayerMask::GetMask({"Cop"});
  // Spawn points along every street, facing north like the director.
  const float zMin = CityLevel::StartZ - CityLevel::BlockPitch * 2, zMax = CityLevel::AvenueEndZ;
  auto& points = SceneObject::Create("Police Spawn Points", &directorObject.GetTransform());
  // Five parallel streets: index 0 is the avenue itself, and -2 to 2 are spaced one block pitch
  // apart around it.
  for (int street = -2; street <= 2; ++street) {
    float x = CityLevel::AvenueX + CityLevel::BlockPitch * static_cast<float>(street);
    for (float z = zMin; z <= zMax; z += kSpawnPointPitch) {
      auto& p = SceneObject::Create("Police Spawn", &points.GetTransform());
      // Points on the avenue are moved 3 to the side, while those on the side streets stay on the
      // centre line. The height of 0.5 places them slightly above the road.
      p.GetTransform().SetPosition({x + (street == 0 ? 3.f : 0.f), 0.5f, z});
      director.SpawnPositions.emplace_back(&p);
    }
  }

  // Roadblocks on the side streets, every other block.
  auto& roadblocks = SceneObject::Create("Roadblocks");
  int n = 0;
  // Roadblocks are four block pitches apart in z and alternate between the streets on either side
  // of the avenue.
  for (float z = zMin + CityLevel::BlockPitch * 1.5f; z < zMax; z += CityLevel::BlockPitch * 4, ++n) {
    float x = CityLevel::AvenueX + CityLevel::BlockPitch * static_cast<float>(n % 2 == 0 ? 1 : -1);
    // The closed half changes after every two roadblocks: n = 0 and 1 close the positive x half, 2
    // and 3 the negative one. Together with the alternating street this gives a pattern that
    // repeats every four.
    Roadblock(roadblocks, n, x, z, n % 4 < 2 ? 1.f : -1.f);
  }
  SceneObject::Create("Cop Random Walls").AddComponent<Cops::CopRandomWallsEntity>();
  BuildChaseHud();
}

void ChooseCopRun() {
  Code::GlobalControllers::GameData* data = nullptr;
  // Without permanently bound game data the choice is dropped silently and nothing changes.
  if (!taJect::Container::TryResolvePermanent(data) || !data) return;
  data->MissionType = Game::Missions::MissionType::Cop;
  // Reset along with the mission type, so an index left from an earlier choice does not carry
  // over.
  data->RandomMissionSpawnIndex = 0;
}

}  // namespace content
