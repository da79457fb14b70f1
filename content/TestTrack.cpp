#include "content/TestTrack.h"

#include <cmath>
#include <memory>

#include "bike/vehicle/VelkoBike.h"
#include "content/TestTrackRider.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"

namespace content {

namespace {

engine::SceneObject& StaticBox(const char* name, const engine::Vec3& center, const engine::Vec3& size, int layer,
                               const engine::Vec3& euler = {}) {
  auto& o = engine::SceneObject::Create(name);
  o.SetLayer(layer);
  o.GetTransform().SetPosition(center);
  o.GetTransform().SetEulerAngles(euler);
  o.AddComponent<engine::BoxCollider>().SetSize(size);
  return o;
}

// A flat ring of quads at y = 0 (top of the ground): seamless, unlike boxes.
std::shared_ptr<engine::TriangleMesh> RingMesh(const engine::Vec3& c, float radius, float width, int segments) {
  auto mesh = std::make_shared<engine::TriangleMesh>();
  float inner = radius - width * 0.5f, outer = radius + width * 0.5f;
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * engine::Mathf::PI * i / segments, a1 = 2 * engine::Mathf::PI * (i + 1) / segments;
    auto at = [&](float r, float a) { return engine::Vec3{c.x + r * std::sin(a), c.y, c.z + r * std::cos(a)}; };
    mesh->AddQuad(at(inner, a0), at(outer, a0), at(outer, a1), at(inner, a1));
  }
  return mesh;
}

}  // namespace

void TestTrack::Build(engine::Scene&) {
  Day.Apply();
  int road = engine::LayerMask::NameToLayer("Road");
  int ground = engine::LayerMask::NameToLayer("Default");

  // The dirt plain, its top 1 cm below the asphalt (y = 0) that lies on it on the
  // "Road" layer: no two surfaces coincide, so a wheel's ray always meets one of them first.
  StaticBox("Dirt Plain", {0, -1.01f, 1200}, {3000, 2, 3000}, ground);
  StaticBox("Straight", {0, -0.25f, StraightLength * 0.5f}, {StraightWidth, 0.5f, StraightLength}, road);
  auto& ring = engine::SceneObject::Create("Ring Road");
  ring.SetLayer(road);
  ring.AddComponent<engine::MeshCollider>().SetMesh(RingMesh(RingCenter, RingRadius, 10, 96));
  StaticBox("Dirt Pad", {DirtPadCenter.x, -0.25f, DirtPadCenter.z}, {60, 0.5f, 200}, ground);

  // Ramp lane: an asphalt lane with a 12 degree ramp rising along +z (1.7 m high at its lip).
  StaticBox("Ramp Lane", {RampFoot.x, -0.25f, 300}, {8, 0.5f, 600}, road);
  float rampLength = 8.f, angle = 12.f;
  float rise = rampLength * std::sin(angle * engine::Mathf::Deg2Rad);
  float run = rampLength * std::cos(angle * engine::Mathf::Deg2Rad);
  // A 1 m thick slab whose top face runs from the foot to the lip.
  engine::Vec3 topMid{RampFoot.x, rise * 0.5f, RampFoot.z + run * 0.5f};
  engine::Vec3 down{0, -std::cos(angle * engine::Mathf::Deg2Rad), std::sin(angle * engine::Mathf::Deg2Rad)};
  StaticBox("Ramp", topMid + down * 0.5f, {6, 1, rampLength}, road, {-angle, 0, 0});

  // Wall lane: an asphalt lane ending at a wall.
  StaticBox("Wall Lane", {WallCenter.x, -0.25f, WallCenter.z * 0.5f}, {8, 0.5f, WallCenter.z}, road);
  StaticBox("Wall", WallCenter, {10, 3, 1}, ground);

  // The bike and its rider.
  engine::SceneObject* bike = engine::Instantiate("bike");
  if (!bike) return;
  bike->GetTransform().SetPosition(Start);
  MountRider(*bike);
}

void TestTrack::MountRider(engine::SceneObject& bike) {
  auto& rider = engine::SceneObject::Create("Rider");
  rider.AddComponent<TestTrackRider>().Bike = bike.GetComponent<VelkoBike::VelkoBike>();
}

}  // namespace content
