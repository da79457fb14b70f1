/*
 * Adds the visible detail to the plain boxes of the city level, and the dressing of the streets
 * between them. The constructor makes the materials and the fixed meshes once, and the Dress
 * methods hang them on a box with offsets measured from its centre. BuildStreetLooks works in
 * world coordinates instead, under a root object of its own. It recomputes the street grid from
 * the numbers it is handed, so these must be the ones the streets were laid from, or pavements and
 * markings would drift off the asphalt.
 */
#include "content/CityLooks.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/RideLooks.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mat4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::Color;
using engine::Mat4;
using engine::Vec3;

// Facade colours and car paints: each building or car picks one by its number.
constexpr Color kFacades[] = {{0.74f, 0.69f, 0.60f}, {0.62f, 0.64f, 0.66f}, {0.78f, 0.60f, 0.48f},
                              {0.55f, 0.58f, 0.52f}, {0.82f, 0.78f, 0.70f}, {0.60f, 0.48f, 0.42f}};
constexpr Color kCarPaints[] = {{0.12f, 0.28f, 0.62f}, {0.85f, 0.85f, 0.82f}, {0.15f, 0.15f, 0.16f},
                                {0.55f, 0.60f, 0.20f}, {0.62f, 0.62f, 0.64f}, {0.20f, 0.45f, 0.40f}};

std::shared_ptr<engine::Material> Glowing(const char* name, Color c, Color glow) {
  auto m = engine::Material::Create(name, c);
  m->EmissionColor = glow;
  return m;
}

// A traffic cone 0.8 m tall standing on y = -0.4 (the cone box's bottom), with its base.
std::shared_ptr<engine::Mesh> ConeMesh() {
  // The cylinder is centred on its origin, so its 0.72 m reach from -0.36 to 0.36 and the vertices
  // with y above 0 are the top. Scaling those by 0.15 takes the radius there from 0.17 to about
  // 0.026.
  auto body = engine::Mesh::Cylinder(0.17f, 0.72f, 14);
  std::vector<Vec3> p = body->Positions();
  for (auto& v : p)
    if (v.y > 0) v.x *= 0.15f, v.z *= 0.15f;  // the top narrows to a tip
  body->SetPositions(std::move(p));
  // The sides slope once the top is pulled in, so the upright cylinder's normals would light them
  // wrongly.
  body->RecalculateNormals();
  auto mesh = std::make_shared<engine::Mesh>("Cone");
  // The three terms are the box's bottom, the base's thickness and half the body's height. They
  // add up to 0, which stands the body on the base plate that fills -0.4 to -0.36.
  mesh->Append(*body, Mat4::Translate({0, -0.4f + 0.04f + 0.36f, 0}));
  mesh->Append(*engine::Mesh::Box({0.4f, 0.04f, 0.4f}), Mat4::Translate({0, -0.38f, 0}));
  return mesh;
}

}  // namespace

CityLooks::CityLooks()
    : _roof(engine::Material::Create("Roof", {0.30f, 0.30f, 0.32f})),
      _glass(engine::Material::Create("Glass", {0.10f, 0.13f, 0.18f})),
      _tyre(engine::Material::Create("Tyre", RideLooks::Rubber)),
      _stripe(engine::Material::Create("Cone Stripe", {0.95f, 0.95f, 0.95f})),
      _headlight(Glowing("Headlight", {1, 1, 0.9f}, {0.5f, 0.5f, 0.45f})),
      _taillight(Glowing("Taillight", {0.8f, 0.05f, 0.05f}, {0.4f, 0.02f, 0.02f})),
      _pavement(engine::Material::Create("Pavement", Pavement)),
      _marking(engine::Material::Create("Marking", Marking)),
      _pole(engine::Material::Create("Lamp Post", {0.25f, 0.26f, 0.28f})),
      _lamp(Glowing("Lamp", {1.f, 0.96f, 0.82f}, {0.6f, 0.56f, 0.45f})),
      _wheel(engine::Mesh::Cylinder(0.34f, 0.24f, 14)),
      _stripeMesh(engine::Mesh::Cylinder(0.1f, 0.09f, 14)),
      _cone(ConeMesh()) {
  // Facade and CarPaint index these lists by the number modulo their size, so neither may be
  // empty. With six colours, building 7 gets entry 1.
  for (Color c : kFacades) _facades.push_back(engine::Material::Create("Facade", c));
  for (Color c : kCarPaints) _carPaints.push_back(engine::Material::Create("Car Paint", c));
}

// Dark window bands round a building of the given size, one per floor, just proud of
// the walls. One mesh per size, so equal buildings share it.
std::shared_ptr<engine::Mesh> CityLooks::WindowBands(const Vec3& size) {
  // Sizes are compared exactly and the list is searched from the front, which suits the handful of
  // building heights the level uses.
  for (auto& [s, m] : _windowBands)
    if (s == size) return m;
  auto mesh = std::make_shared<engine::Mesh>("Window Bands");
  const float floor = 3.5f, band = 1.4f, proud = 0.06f;
  auto bandX = engine::Mesh::Box({size.x - 3.f, band, 0.1f});
  auto bandZ = engine::Mesh::Box({0.1f, band, size.z - 3.f});
  // Here y is a band's middle above the building's foot, and a band is added only if its top stays
  // more than 1 m below the roof. A height of 8 gives bands at 2.3 and 5.8; the next, at 9.3, is
  // too high.
  for (float y = 1.6f + band * 0.5f; y + band * 0.5f < size.y - 1.f; y += floor) {
    // The mesh is placed at the building's centre, so heights above the foot are shifted down by
    // half the height: 2.3 becomes -1.7 for a building 8 m tall.
    float h = y - size.y * 0.5f;
    // The band is 0.1 thick and its middle lies 0.06 outside the wall, which leaves its back face
    // 1 cm clear so that the two surfaces don't flicker.
    mesh->Append(*bandX, Mat4::Translate({0, h, size.z * 0.5f + proud}));
    mesh->Append(*bandX, Mat4::Translate({0, h, -size.z * 0.5f - proud}));
    mesh->Append(*bandZ, Mat4::Translate({size.x * 0.5f + proud, h, 0}));
    mesh->Append(*bandZ, Mat4::Translate({-size.x * 0.5f - proud, h, 0}));
  }
  _windowBands.emplace_back(size, mesh);
  return mesh;
}

void CityLooks::DressBuilding(engine::SceneObject& o, const Vec3& size) {
  RideLooks::AddPart(o, "Windows", WindowBands(size), _glass, {}).LodCullDistance = 450;
  RideLooks::AddPart(o, "Roof", RideLooks::BoxMesh({size.x - 1.f, 0.6f, size.z - 1.f}), _roof,
                     {0, size.y * 0.5f + 0.3f, 0});
}

void CityLooks::DressParkedCar(engine::SceneObject& o, const Vec3& size) {
  float hx = size.x * 0.5f, hy = size.y * 0.5f, hz = size.z * 0.5f;
  // Only 2 cm wider than the body, so the glass shows 1 cm proud on each side, while front and
  // back stay inside the box.
  RideLooks::AddPart(o, "Car Glass", RideLooks::BoxMesh({size.x + 0.02f, 0.42f, size.z * 0.5f}), _glass,
                     {0, hy - 0.32f, -0.1f});
  for (float sx : {-1.f, 1.f})
    for (float sz : {-1.f, 1.f}) {
      // The cylinder's axis is upright, so a quarter turn about z lays it along the axle. For a
      // car 1.8 wide the wheel's middle is at 0.82 and its outer face at 0.94, just outside the
      // body's side at 0.9.
      RideLooks::AddPart(o, "Car Wheel", _wheel, _tyre, {sx * (hx - 0.08f), -hy + 0.3f, sz * (hz - 0.85f)}, {0, 0, 90});
      RideLooks::AddPart(o, sz > 0 ? "Headlight" : "Taillight", RideLooks::BoxMesh({0.36f, 0.14f, 0.04f}),
                         sz > 0 ? _headlight : _taillight, {sx * (hx - 0.3f), -hy + 0.75f, sz * (hz + 0.01f)});
    }
}

void CityLooks::DressCone(engine::SceneObject& o) {
  // Only the drawn mesh changes: the box collider keeps its size. A cone without a renderer still
  // gets its stripe.
  if (auto* r = o.GetComponent<engine::MeshRenderer>()) r->SetMesh(_cone);
  RideLooks::AddPart(o, "Cone Stripe", _stripeMesh, _stripe, {0, 0.06f, 0});
}

void CityLooks::BuildStreetLooks(const Streets& streets) {
  auto& root = engine::SceneObject::Create("City Looks");
  const float pitch = streets.BlockPitch, zMin = streets.ZMin, zMax = streets.ZMax;
  const float avenueX = streets.AvenueX, avenueWidth = streets.AvenueWidth;
  auto streetWidth = [&](int i) { return i == 0 ? avenueWidth : streets.SideWidth; };
  // Block slabs: top 5 mm under the asphalt, 5 mm over the ground.
  for (float z = zMin + pitch * 0.5f; z < zMax; z += pitch)
    for (int i = -2; i < 2; ++i) {
      // From the right edge of street i to the left edge of street i + 1. With the avenue at 12,
      // block 0 runs from 19 to 77 and is 58 wide; the outermost blocks lie between two side
      // streets and are 60 wide.
      float x0 = avenueX + pitch * i + streetWidth(i) * 0.5f;
      float x1 = avenueX + pitch * (i + 1) - streetWidth(i + 1) * 0.5f;
      // The 10 is the width of a cross street, which Streets doesn't carry; it has to change
      // together with the level's.
      Vec3 size{x1 - x0, 0.2f, pitch - 10.f};
      RideLooks::AddPart(root, "Pavement", RideLooks::BoxMesh(size), _pavement, {(x0 + x1) * 0.5f, -0.105f, z})
          .ShadowCasting = false;
    }

  // Lane markings: one mesh of dashes down each street's middle, and the avenue's edge
  // lines, 2 cm over the asphalt; none across a crossing.
  auto lines = std::make_shared<engine::Mesh>("Lane Markings");
  auto dash = engine::Mesh::Box({0.15f, 0.02f, 3.f});
  // True within 6 m of a cross street's middle, which is its half width of 5 plus 1 m. It needs z
  // to be at least zMin, because fmod of a negative distance is negative and would count as a
  // crossing.
  auto crossing = [&](float z) {
    float k = std::fmod(z - zMin, pitch);
    return k < 6.f || k > pitch - 6.f;
  };
  for (int i = -2; i <= 2; ++i) {
    float x = avenueX + pitch * i;
    for (float z = zMin; z < zMax; z += 9.f)
      if (!crossing(z)) lines->Append(*dash, Mat4::Translate({x, 0.01f, z}));
  }
  // Centred on a block and 12 m shorter than the pitch, so each line ends 6 m from the cross
  // streets' middles, the same gap that crossing keeps for the dashes.
  auto edge = engine::Mesh::Box({0.15f, 0.02f, pitch - 12.f});
  for (float z = zMin + pitch * 0.5f; z < zMax; z += pitch)
    for (float side : {-1.f, 1.f})
      lines->Append(*edge, Mat4::Translate({avenueX + side * (avenueWidth * 0.5f - 0.6f), 0.01f, z}));
  lines->SetGpuOnly(true);  // drawn only
  // No offset is given because the dashes and edge lines were appended at their world positions.
  RideLooks::AddPart(root, "Lane Markings", lines, _marking, {}).ShadowCasting = false;

  // Street lights on the avenue's pavements, facing the road.
  auto post = engine::Mesh::Cylinder(0.08f, 6.f, 8);
  auto head = RideLooks::BoxMesh({0.5f, 0.15f, 0.9f});
  // At a pitch of 70 the lamps stand 20 and 55 m past a cross street in turn, so the crossing test
  // drops none; it matters as soon as the pitch or the spacing changes.
  for (float z = zMin + 20.f; z < zMax; z += 35.f) {
    if (crossing(z)) continue;
    for (float side : {-1.f, 1.f}) {
      float x = avenueX + side * (avenueWidth * 0.5f + 1.2f);
      RideLooks::AddPart(root, "Lamp Post", post, _pole, {x, 3.f, z}).LodCullDistance = 350;
      // The head is shifted against side, which moves it 0.5 m from the post towards the road on
      // both pavements.
      RideLooks::AddPart(root, "Lamp", head, _lamp, {x - side * 0.5f, 6.f, z}).LodCullDistance = 350;
    }
  }
}

}  // namespace content
