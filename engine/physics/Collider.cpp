/*
 * Holds the settings of the collider shapes and keeps the physics world in step with them.
 * Enabling a collider adds it to PhysicsWorld and disabling removes it; in between, setters store
 * their value and call ShapeChanged, which passes the news on only while the collider has a slot.
 * The Volume methods work from the stored shape and the caller's scale, whose sign does not
 * matter.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

bool PhysicsWorldAlive();

namespace {
constexpr float Pi = 3.14159265f;
float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
}  // namespace

// _slot is left out and so stays nullptr: the copy is not registered until its own OnEnable, and
// destroying it leaves the original's entry alone.
Collider::Collider(const Collider& o)
    : Component(o), _isTrigger(o._isTrigger), _center(o._center), _material(o._material), _excludeLayers(o._excludeLayers) {}

Collider::~Collider() {
  // PhysicsWorldAlive is asked before Get, so a collider destroyed after the world does not call
  // into it.
  if (_slot && PhysicsWorldAlive()) PhysicsWorld::Get().Remove(*this);
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }
void Collider::OnDisable() { PhysicsWorld::Get().Remove(*this); }

void Collider::ShapeChanged() {
  if (_slot) PhysicsWorld::Get().Changed(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
  _center = center;
  ShapeChanged();
}

void Collider::SetMaterial(std::shared_ptr<PhysicMaterial> material) {
  _material = std::move(material);
  ShapeChanged();
}

void Collider::SetExcludeLayers(LayerMask layers) {
  _excludeLayers = layers;
  ShapeChanged();
}

RigidBody* Collider::AttachedRigidbody() const {
  // nullptr therefore has two meanings: no body to move with, or not registered.
  if (!_slot) return nullptr;
  return physics_detail::Impl().BodyOf(*this);
}

void BoxCollider::SetSize(const Vec3& size) {
  _size = Vec3::Max(size, Vec3::Zero());
  ShapeChanged();
}

float BoxCollider::Volume(const Vec3& s) const { return std::fabs(_size.x * s.x * _size.y * s.y * _size.z * s.z); }

void SphereCollider::SetRadius(float radius) {
  _radius = std::max(0.f, radius);
  ShapeChanged();
}

float SphereCollider::ScaledRadius(const Vec3& s) const {
  return _radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

float SphereCollider::Volume(const Vec3& s) const {
  float r = ScaledRadius(s);
  return 4.f / 3.f * Pi * r * r * r;
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = std::max(0.f, radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = std::max(0.f, height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  _direction = std::clamp(axis, 0, 2);
  ShapeChanged();
}

void CapsuleCollider::Scaled(const Vec3& s, float& radius, float& height) const {
  switch (_direction) {
    case 0:
      radius = _radius * MaxAbs(s.y, s.z);
      height = _height * std::fabs(s.x);
      break;
    case 2:
      radius = _radius * MaxAbs(s.x, s.y);
      height = _height * std::fabs(s.z);
      break;
    default:
      radius = _radius * MaxAbs(s.x, s.z);
      height = _height * std::fabs(s.y);
      break;
  }
  // Radius 0.5 and height 2 along y at scale (3, 0.25, 1) give 1.5 and 0.5, so the height is
  // raised to 3. The cylinder term in Volume is then 0 instead of negative, which leaves a sphere.
  height = std::max(height, 2 * radius);
}

float CapsuleCollider::Volume(const Vec3& s) const {
  float r, h;
  Scaled(s, r, h);
  return Pi * r * r * (h - 2 * r) + 4.f / 3.f * Pi * r * r * r;
}

bool TriangleMesh::IsValid() const {
  if (Indices.empty() || Indices.size() % 3 != 0) return false;
  for (int i : Indices)
    if (i < 0 || i >= static_cast<int>(Vertices.size())) return false;
  return true;
}

void TriangleMesh::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  // Taken before the insert, since the new corners start here: with 4 vertices present the
  // triangles are 4 5 6 and 4 6 7.
  int base = static_cast<int>(Vertices.size());
  Vertices.insert(Vertices.end(), {a, b, c, d});
  Indices.insert(Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void TriangleMesh::AddBox(const Vec3& c, const Vec3& size, bool withBottom) {
  Vec3 h = size * 0.5f;
  Vec3 p[8];
  for (int i = 0; i < 8; ++i) p[i] = c + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
  AddQuad(p[2], p[6], p[7], p[3]);  // top
  AddQuad(p[0], p[1], p[5], p[4]);  // bottom, then the four sides
  AddQuad(p[0], p[4], p[6], p[2]);
  AddQuad(p[1], p[3], p[7], p[5]);
  AddQuad(p[0], p[2], p[3], p[1]);
  AddQuad(p[4], p[5], p[7], p[6]);
  // The six quads have just appended 36 indices, and the second one begins 30 from the end, so the
  // order of the calls above matters. The vertices all stay, as the side faces have their own
  // copies.
  if (!withBottom) {
    // Drop the bottom face of the walls-and-roof box: the second quad is the bottom.
    Indices.erase(Indices.end() - 30, Indices.end() - 24);
  }
}

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
  _mesh = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  _convex = convex;
  ShapeChanged();
}

// Bounds every vertex, used by a triangle or not. Extents (2, 1, 3) at scale 2 give 4 * 2 * 6 =
// 48.
float MeshCollider::Volume(const Vec3& s) const {
  if (!_mesh || _mesh->Vertices.empty()) return 0;
  Vec3 mn = _mesh->Vertices.front(), mx = mn;
  for (const Vec3& v : _mesh->Vertices) {
    mn = Vec3::Min(mn, v);
    mx = Vec3::Max(mx, v);
  }
  Vec3 e = Vec3::Scale(mx - mn, s);
  return std::fabs(e.x * e.y * e.z);
}

}  // namespace engine
