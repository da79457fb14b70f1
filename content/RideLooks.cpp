/*
 * Gives visible meshes to objects that physics alone describes. DressStaticColliders draws
 * unmoving box and mesh colliders in their own shape, while DressBike and DressWalker assemble
 * figures from simple parts under one named child. The parts go through AddPart, and plain boxes
 * can share meshes through BoxMesh's cache. Dressing is guarded against repeats: an existing
 * renderer, or an existing look child, makes the code leave that object alone.
 */
#include "content/RideLooks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

// Only the object's name is lowered, so the word must be passed in lower case to match.
bool NameHas(const engine::SceneObject& o, const char* word) {
  std::string n = o.Name();
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return n.find(word) != std::string::npos;
}

// The layer is tested before the name: an object on the Road layer gets asphalt even if it is
// called "Dirt Track". The three materials are made once and shared by every object dressed here,
// so changing one changes them all.
std::shared_ptr<engine::Material> Surface(const engine::SceneObject& o) {
  static auto asphalt = engine::Material::Create("Asphalt", RideLooks::Asphalt);
  static auto dirt = engine::Material::Create("Dirt", RideLooks::Dirt);
  static auto concrete = engine::Material::Create("Concrete", RideLooks::Concrete);
  if (o.Layer() == engine::LayerMask::NameToLayer("Road")) return asphalt;
  if (NameHas(o, "dirt")) return dirt;
  return concrete;
}

// Looks at the object itself and then at each parent up to the root, since a rigid body anywhere
// above would carry the collider along with it.
bool IsStatic(const engine::SceneObject& o) {
  for (const engine::Transform* t = &o.GetTransform(); t; t = t->Parent())
    if (t->GetSceneObject().GetComponent<engine::RigidBody>()) return false;
  return true;
}

engine::MeshRenderer& Part(engine::SceneObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material, const engine::Vec3& at,
                           const engine::Vec3& euler = {}) {
  return RideLooks::AddPart(parent, name, std::move(mesh), std::move(material), at, euler);
}

}  // namespace

// Sizes are rounded to whole millimetres for the key, so 0.0501 and 0.0504 both give 50 and share
// a mesh, built at whichever size was asked for first. The shared mesh must not be edited by a
// caller, as other renderers may be drawing it.
std::shared_ptr<engine::Mesh> RideLooks::BoxMesh(const engine::Vec3& size) {
  // Keyed on millimetres: sizes that print the same are the same box.
  // Held weakly: a box size goes with the last renderer that drew it (streamed chunks).
  static std::map<std::tuple<long, long, long>, std::weak_ptr<engine::Mesh>> boxes;
  auto mm = [](float v) { return std::lround(v * 1000.f); };
  auto& cached = boxes[{mm(size.x), mm(size.y), mm(size.z)}];
  auto mesh = cached.lock();
  // The local pointer takes ownership before the weak entry is set; stored in the cache alone, the
  // new mesh would be freed at once.
  if (!mesh) cached = mesh = engine::Mesh::Box(size);
  return mesh;
}

// Position, angles and scale are all relative to the parent, and the new object takes over the
// parent's layer as it is at this moment.
engine::MeshRenderer& RideLooks::AddPart(engine::SceneObject& parent, const char* name,
                                         std::shared_ptr<engine::Mesh> mesh,
                                         std::shared_ptr<engine::Material> material, const engine::Vec3& at,
                                         const engine::Vec3& euler, const engine::Vec3& scale) {
  auto& o = engine::SceneObject::Create(name, &parent.GetTransform());
  o.SetLayer(parent.Layer());
  o.GetTransform().SetLocalPosition(at);
  o.GetTransform().SetLocalEulerAngles(euler);
  o.GetTransform().SetLocalScale(scale);
  return o.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

// Returns how many renderers were added. Boxes go first, so an object with both a box and a mesh
// collider is drawn as its box: by the second pass it already has a renderer.
int RideLooks::DressStaticColliders() {
  int dressed = 0;
  for (auto* box : engine::FindObjectsOfType<engine::BoxCollider>()) {
    engine::SceneObject& o = box->GetSceneObject();
    if (box->IsTrigger() || o.GetComponent<engine::MeshRenderer>() || !IsStatic(o)) continue;
    std::shared_ptr<engine::Mesh> mesh;
    // Only a centred box can use the shared mesh. An offset one gets a mesh of its own with the
    // offset built into the vertices, because the renderer draws from the object's origin and
    // knows nothing of the collider's centre.
    if (box->Center() == engine::Vec3{}) {
      mesh = BoxMesh(box->Size());
    } else {
      mesh = std::make_shared<engine::Mesh>(o.Name());
      mesh->Append(*BoxMesh(box->Size()), engine::Mat4::Translate(box->Center()));
    }
    o.AddComponent<engine::MeshRenderer>(mesh, Surface(o));
    ++dressed;
  }
  for (auto* collider : engine::FindObjectsOfType<engine::MeshCollider>()) {
    engine::SceneObject& o = collider->GetSceneObject();
    const auto& tris = collider->Mesh();
    if (!tris || tris->Indices.empty() || o.GetComponent<engine::MeshRenderer>() || !IsStatic(o)) continue;
    auto mesh = std::make_shared<engine::Mesh>(o.Name());
    // Lifted a little over whatever lies under it, so the two never fight for a pixel.
    std::vector<engine::Vec3> positions;
    for (const auto& v : tris->Vertices) positions.push_back(v + engine::Vec3{0, 0.01f, 0});
    std::vector<std::uint32_t> indices;
    // Stops before an incomplete triple, so 7 indices give two triangles and the last index is
    // dropped.
    for (size_t i = 0; i + 2 < tris->Indices.size(); i += 3) {
      // Both faces: a collider mesh's winding says nothing about which side is seen.
      auto a = static_cast<std::uint32_t>(tris->Indices[i]), b = static_cast<std::uint32_t>(tris->Indices[i + 1]),
           c = static_cast<std::uint32_t>(tris->Indices[i + 2]);
      indices.insert(indices.end(), {a, b, c, a, c, b});
    }
    mesh->SetPositions(std::move(positions));
    mesh->SetIndices(std::move(indices));
    mesh->RecalculateNormals();
    auto& r = o.AddComponent<engine::MeshRenderer>(mesh, Surface(o));
    r.ShadowCasting = false;
    ++dressed;
  }
  return dressed;
}

// The "Bike Look" child marks a bike as done; a later call returns early and does not repaint it,
// even with another colour.
void RideLooks::DressBike(engine::SceneObject& bike, engine::Color paint) {
  if (bike.GetTransform().Find("Bike Look")) return;
  auto& look = engine::SceneObject::Create("Bike Look", &bike.GetTransform());
  look.SetLayer(bike.Layer());
  auto body = engine::Material::Create("Bike Paint", paint);
  auto dark = engine::Material::Create("Bike Frame", {0.15f, 0.15f, 0.17f});
  auto tyre = engine::Material::Create("Tyre", Rubber);
  auto seat = engine::Material::Create("Seat", {0.10f, 0.09f, 0.08f});

  // The wheels where the wheel colliders are, each with its radius.
  engine::Vec3 rear{0, 0.35f, -0.7f}, front{0, 0.35f, 0.7f};
  float rearR = 0.33f, frontR = 0.33f;
  // The sign of the local z tells the wheels apart, with zero counting as front. A wheel with no
  // collider keeps the default position and radius above.
  for (auto* w : bike.GetComponentsInChildren<engine::WheelCollider>()) {
    engine::Vec3 p = w->GetTransform().LocalPosition();
    if (p.z < 0) rear = p, rearR = w->Radius();
    else front = p, frontR = w->Radius();
  }
  // A wheel is drawn at its rest height: the collider's centre less half the travel.
  auto wheel = [&](const char* name, engine::Vec3 at, float r) {
    Part(look, name, engine::Mesh::Cylinder(r, 0.18f, 20), tyre, at, {0, 0, 90});
  };
  wheel("Rear Wheel Look", rear, rearR);
  wheel("Front Wheel Look", front, frontR);
  // The body parts are sized and placed from the wheelbase, so they follow bikes of other lengths.
  // With the default wheels, len is 1.4, mid 0 and axle 0.35, which makes the tank 0.476 long,
  // centred at height 0.87 and z 0.168.
  float mid = (rear.z + front.z) * 0.5f, len = front.z - rear.z;
  float axle = (rear.y + front.y) * 0.5f;
  Part(look, "Frame", engine::Mesh::Box({0.22f, 0.30f, len * 0.62f}), dark, {0, axle + 0.28f, mid});
  Part(look, "Tank", engine::Mesh::Box({0.42f, 0.26f, len * 0.34f}), body, {0, axle + 0.52f, mid + len * 0.12f});
  Part(look, "Seat", engine::Mesh::Box({0.32f, 0.10f, len * 0.32f}), seat, {0, axle + 0.52f, mid - len * 0.22f});
  Part(look, "Tail", engine::Mesh::Box({0.30f, 0.16f, len * 0.22f}), body, {0, axle + 0.56f, rear.z + len * 0.05f},
       {-12, 0, 0});
  Part(look, "Fork", engine::Mesh::Box({0.16f, 0.75f, 0.08f}), dark, {0, front.y + 0.38f, front.z - 0.08f},
       {-24, 0, 0});
  Part(look, "Handlebar", engine::Mesh::Box({0.75f, 0.05f, 0.05f}), dark, {0, front.y + 0.78f, front.z - 0.26f});
  Part(look, "Engine", engine::Mesh::Box({0.36f, 0.30f, 0.40f}), dark, {0, axle + 0.05f, mid});
}

void RideLooks::DressWalker(engine::SceneObject& walker, engine::Color clothes) {
  if (walker.GetTransform().Find("Walker Look")) return;
  auto& look = engine::SceneObject::Create("Walker Look", &walker.GetTransform());
  look.SetLayer(walker.Layer());
  static auto legs = engine::Material::Create("Trousers", {0.12f, 0.12f, 0.16f});
  static auto skin = engine::Material::Create("Skin", Skin);
  auto shirt = engine::Material::Create("Shirt", clothes);
  static auto limb = engine::Mesh::Capsule(0.09f, 0.85f, 10, 3);
  static auto torso = engine::Mesh::Capsule(0.2f, 0.7f, 12, 3);
  static auto head = engine::Mesh::Sphere(0.13f, 12, 8);
  // The side mirrors both the x offset and the arm's tilt, 6 degrees one way or the other. Arms
  // reuse the leg mesh, shortened to 0.8 of its length.
  for (float side : {-1.f, 1.f}) {
    AddPart(look, "Leg", limb, legs, {0.11f * side, 0.43f, 0});
    AddPart(look, "Arm", limb, shirt, {0.27f * side, 1.12f, 0}, {0, 0, 6 * side}, {1, 0.8f, 1});
  }
  AddPart(look, "Torso", torso, shirt, {0, 1.18f, 0}, {}, {1, 1, 0.7f});
  AddPart(look, "Head", head, skin, {0, 1.66f, 0});
  // Centred on the head's surface at z 0.13, the nose reaches from 0.09 to 0.17, so it sticks out
  // and shows which way the walker faces.
  AddPart(look, "Nose", BoxMesh({0.05f, 0.05f, 0.08f}), skin, {0, 1.65f, 0.13f});
}

}  // namespace content
