#include "content/CityLooks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/CityLevel.h"
#include "content/RideLooks.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Mat4.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace content {
namespace {

using engine::Color;
using engine::Mat4;
using engine::Vec3;
using Mat = std::shared_ptr<engine::Material>;

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Facade colours: each building picks one by its number.
constexpr Color kFacades[] = {{0.74f, 0.69f, 0.60f}, {0.62f, 0.64f, 0.66f}, {0.78f, 0.60f, 0.48f},
                              {0.55f, 0.58f, 0.52f}, {0.82f, 0.78f, 0.70f}, {0.60f, 0.48f, 0.42f}};
constexpr Color kCarPaints[] = {{0.12f, 0.28f, 0.62f}, {0.85f, 0.85f, 0.82f}, {0.15f, 0.15f, 0.16f},
                                {0.55f, 0.60f, 0.20f}, {0.62f, 0.62f, 0.64f}, {0.20f, 0.45f, 0.40f}};

int Number(const std::string& name) {
  auto at = name.find_last_of(' ');
  return at == std::string::npos ? 0 : std::atoi(name.c_str() + at + 1);
}

Mat Tinted(const engine::MeshRenderer& r, const char* name, Color c) {
  auto m = std::make_shared<engine::Material>(*r.SharedMaterial());
  m->Name = name;
  m->BaseColor = c;
  return m;
}

// Dark window bands round a building of the given size, one per floor, just proud of
// the walls. One mesh per size, so equal buildings share it.
std::shared_ptr<engine::Mesh> WindowBands(const Vec3& size) {
  static std::vector<std::pair<Vec3, std::shared_ptr<engine::Mesh>>> made;
  for (auto& [s, m] : made)
    if (s == size) return m;
  auto mesh = std::make_shared<engine::Mesh>("Window Bands");
  const float floor = 3.5f, band = 1.4f, proud = 0.06f;
  auto bandX = engine::Mesh::Box({size.x - 3.f, band, 0.1f});
  auto bandZ = engine::Mesh::Box({0.1f, band, size.z - 3.f});
  for (float y = 1.6f + band * 0.5f; y + band * 0.5f < size.y - 1.f; y += floor) {
    float h = y - size.y * 0.5f;
    mesh->Append(*bandX, Mat4::Translate({0, h, size.z * 0.5f + proud}));
    mesh->Append(*bandX, Mat4::Translate({0, h, -size.z * 0.5f - proud}));
    mesh->Append(*bandZ, Mat4::Translate({size.x * 0.5f + proud, h, 0}));
    mesh->Append(*bandZ, Mat4::Translate({-size.x * 0.5f - proud, h, 0}));
  }
  made.emplace_back(size, mesh);
  return mesh;
}

// A traffic cone 0.8 m tall standing on y = -0.4 (the cone box's bottom), with its base.
std::shared_ptr<engine::Mesh> ConeMesh() {
  static std::shared_ptr<engine::Mesh> cone = [] {
    auto body = engine::Mesh::Cylinder(0.17f, 0.72f, 14);
    std::vector<Vec3> p = body->Positions();
    for (auto& v : p)
      if (v.y > 0) v.x *= 0.15f, v.z *= 0.15f;  // the top narrows to a tip
    body->SetPositions(std::move(p));
    body->RecalculateNormals();
    auto mesh = std::make_shared<engine::Mesh>("Cone");
    mesh->Append(*body, Mat4::Translate({0, -0.4f + 0.04f + 0.36f, 0}));
    mesh->Append(*engine::Mesh::Box({0.4f, 0.04f, 0.4f}), Mat4::Translate({0, -0.38f, 0}));
    return mesh;
  }();
  return cone;
}

// Pavements on the blocks between the streets, markings on the streets.
int DressGround(engine::SceneObject& root) {
  static auto pavement = engine::Material::Create("Pavement", CityLooks::Pavement);
  static auto marking = engine::Material::Create("Marking", CityLooks::Marking);
  static auto pole = engine::Material::Create("Lamp Post", {0.25f, 0.26f, 0.28f});
  auto lampMat = engine::Material::Create("Lamp", {1.f, 0.96f, 0.82f});
  lampMat->EmissionColor = {0.6f, 0.56f, 0.45f};
  int added = 0;

  const float pitch = CityLevel::BlockPitch;
  const float zMin = CityLevel::StartZ - pitch * 2, zMax = CityLevel::AvenueEndZ;
  auto streetWidth = [](int i) { return i == 0 ? CityLevel::AvenueWidth : 10.f; };
  // Block slabs: top 5 mm under the asphalt, 5 mm over the ground.
  for (float z = zMin + pitch * 0.5f; z < zMax; z += pitch)
    for (int i = -2; i < 2; ++i) {
      float x0 = CityLevel::AvenueX + pitch * i + streetWidth(i) * 0.5f;
      float x1 = CityLevel::AvenueX + pitch * (i + 1) - streetWidth(i + 1) * 0.5f;
      Vec3 size{x1 - x0, 0.2f, pitch - 10.f};
      RideLooks::AddPart(root, "Pavement", RideLooks::BoxMesh(size), pavement, {(x0 + x1) * 0.5f, -0.105f, z})
          .ShadowCasting = false;
      ++added;
    }

  // Lane markings: one mesh of dashes down each street's middle, and the avenue's edge
  // lines, 2 cm over the asphalt; none across a crossing.
  auto lines = std::make_shared<engine::Mesh>("Lane Markings");
  auto dash = engine::Mesh::Box({0.15f, 0.02f, 3.f});
  auto crossing = [&](float z) {
    float k = std::fmod(z - zMin, pitch);
    return k < 6.f || k > pitch - 6.f;
  };
  for (int i = -2; i <= 2; ++i) {
    float x = CityLevel::AvenueX + pitch * i;
    for (float z = zMin; z < zMax; z += 9.f)
      if (!crossing(z)) lines->Append(*dash, Mat4::Translate({x, 0.01f, z}));
  }
  auto edge = engine::Mesh::Box({0.15f, 0.02f, pitch - 12.f});
  for (float z = zMin + pitch * 0.5f; z < zMax; z += pitch)
    for (float side : {-1.f, 1.f})
      lines->Append(*edge, Mat4::Translate({CityLevel::AvenueX + side * (CityLevel::AvenueWidth * 0.5f - 0.6f), 0.01f, z}));
  auto& marks = RideLooks::AddPart(root, "Lane Markings", lines, marking, {});
  marks.ShadowCasting = false;
  ++added;

  // Street lights on the avenue's pavements, facing the road.
  auto post = engine::Mesh::Cylinder(0.08f, 6.f, 8);
  auto head = RideLooks::BoxMesh({0.5f, 0.15f, 0.9f});
  for (float z = zMin + 20.f; z < zMax; z += 35.f) {
    if (crossing(z)) continue;
    for (float side : {-1.f, 1.f}) {
      float x = CityLevel::AvenueX + side * (CityLevel::AvenueWidth * 0.5f + 1.2f);
      auto& p = RideLooks::AddPart(root, "Lamp Post", post, pole, {x, 3.f, z});
      p.LodCullDistance = 350;
      auto& l = RideLooks::AddPart(root, "Lamp", head, lampMat, {x - side * 0.5f, 6.f, z});
      l.LodCullDistance = 350;
      added += 2;
    }
  }
  return added;
}

}  // namespace

bool CityLooks::CityLoaded() {
  return engine::SceneManager::GetSceneByName(CityLevel::Name) != nullptr;
}

int CityLooks::Dress() {
  static engine::Ref<engine::SceneObject> dressed;  // empty again once the level goes
  if (!CityLoaded() || dressed) return 0;
  auto& root = engine::SceneObject::Create("City Looks");
  dressed = &root;

  static auto roof = engine::Material::Create("Roof", {0.30f, 0.30f, 0.32f});
  static auto glass = engine::Material::Create("Glass", {0.10f, 0.13f, 0.18f});
  static auto tyre = engine::Material::Create("Tyre", RideLooks::Rubber);
  static auto stripe = engine::Material::Create("Cone Stripe", {0.95f, 0.95f, 0.95f});
  auto headlight = engine::Material::Create("Headlight", {1, 1, 0.9f});
  headlight->EmissionColor = {0.5f, 0.5f, 0.45f};
  auto taillight = engine::Material::Create("Taillight", {0.8f, 0.05f, 0.05f});
  taillight->EmissionColor = {0.4f, 0.02f, 0.02f};
  static auto wheel = engine::Mesh::Cylinder(0.34f, 0.24f, 14);
  static auto stripeMesh = engine::Mesh::Cylinder(0.1f, 0.09f, 14);

  int added = 0;
  for (auto* box : engine::FindObjectsOfType<engine::BoxCollider>()) {
    engine::SceneObject& o = box->GetSceneObject();
    auto* r = o.GetComponent<engine::MeshRenderer>();
    if (!r || box->IsTrigger() || box->Center() != Vec3{}) continue;
    const std::string& name = o.Name();
    Vec3 size = box->Size();
    // Equal boxes share one mesh: one batch each for streets, buildings, cars, cones.
    if (r->GetMesh() && r->GetMesh()->Name() == "Box") r->SetMesh(RideLooks::BoxMesh(size));

    if (StartsWith(name, "Building ")) {
      int n = Number(name);
      r->SetSharedMaterial(Tinted(*r, "Facade", kFacades[n % std::size(kFacades)]));
      RideLooks::AddPart(o, "Windows", WindowBands(size), glass, {}).LodCullDistance = 450;
      RideLooks::AddPart(o, "Roof", RideLooks::BoxMesh({size.x - 1.f, 0.6f, size.z - 1.f}), roof,
                         {0, size.y * 0.5f + 0.3f, 0});
      added += 2;
    } else if (StartsWith(name, "Parked Car ")) {
      int n = Number(name);
      r->SetSharedMaterial(Tinted(*r, "Car Paint", kCarPaints[n % std::size(kCarPaints)]));
      float hx = size.x * 0.5f, hy = size.y * 0.5f, hz = size.z * 0.5f;
      RideLooks::AddPart(o, "Car Glass", RideLooks::BoxMesh({size.x + 0.02f, 0.42f, size.z * 0.5f}), glass,
                         {0, hy - 0.32f, -0.1f});
      for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) {
          RideLooks::AddPart(o, "Car Wheel", wheel, tyre, {sx * (hx - 0.08f), -hy + 0.3f, sz * (hz - 0.85f)},
                             {0, 0, 90});
          RideLooks::AddPart(o, sz > 0 ? "Headlight" : "Taillight", RideLooks::BoxMesh({0.36f, 0.14f, 0.04f}),
                             sz > 0 ? headlight : taillight, {sx * (hx - 0.3f), -hy + 0.75f, sz * (hz + 0.01f)});
          added += 2;
        }
      ++added;
    }
  }
  // Cones (light bodies, so not the boxes above): a cone shape with a white stripe.
  for (auto* body : engine::FindObjectsOfType<engine::RigidBody>()) {
    engine::SceneObject& o = body->GetSceneObject();
    auto* r = o.GetComponent<engine::MeshRenderer>();
    if (!r || !StartsWith(o.Name(), "Cone ")) continue;
    r->SetMesh(ConeMesh());
    RideLooks::AddPart(o, "Cone Stripe", stripeMesh, stripe, {0, 0.06f, 0});
    ++added;
  }
  added += DressGround(root);

  // A clear day: sun from the south-west, a sky-coloured haze that hides the far end.
  if (!engine::Light::MainDirectional()) {
    auto& sun = engine::SceneObject::Create("Sun");
    sun.AddComponent<engine::Light>();
  }
  engine::Light* sun = engine::Light::MainDirectional();
  sun->GetTransform().SetEulerAngles({48, -35, 0});
  sun->Intensity = 1.1f;
  engine::RenderSettings::AmbientLight = {0.45f, 0.47f, 0.52f};
  engine::RenderSettings::Fog = true;
  engine::RenderSettings::FogColor = Sky;
  engine::RenderSettings::FogStartDistance = FogStart;
  engine::RenderSettings::FogEndDistance = FogEnd;
  return added;
}

}  // namespace content
