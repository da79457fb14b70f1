/*
 * Derives world poses by recursing up the parent chain on every read; nothing is cached, so the
 * cost grows with depth. World-space setters convert their input into the parent's space and hand
 * it to the local setters, which store it and call Touch to move the change counters. The tree
 * itself lives in the SceneObjects, so parent changes go through World::Reparent and sibling moves
 * edit the owning list directly.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Transform* Transform::Parent() const { return _owner->_parent ? &_owner->_parent->_transform : nullptr; }

Transform& Transform::Root() {
  Transform* t = this;
  while (t->Parent()) t = t->Parent();
  return *t;
}

Vec3 Transform::Position() const {
  Transform* p = Parent();
  return p ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vec3& pos) {
  Transform* p = Parent();
  SetLocalPosition(p ? p->InverseTransformPoint(pos) : pos);
}

Quat Transform::Rotation() const {
  Transform* p = Parent();
  return p ? (p->Rotation() * _localRotation).Normalized() : _localRotation;
}

// World rotation is parent * local, so the local value is the parent's inverse times q. The order
// of the factors matters.
void Transform::SetRotation(const Quat& q) {
  Transform* p = Parent();
  SetLocalRotation(p ? p->Rotation().Inverse() * q : q);
}

// Multiplies per axis up the chain: 3 under a parent of 2 gives 6. Rotations between levels are
// ignored, so the result is approximate when a rotated child sits under a non-uniform scale.
Vec3 Transform::LossyScale() const {
  Transform* p = Parent();
  return p ? Vec3::Scale(p->LossyScale(), _localScale) : _localScale;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  Vec3 v = _localRotation * Vec3::Scale(local, _localScale) + _localPosition;
  Transform* p = Parent();
  return p ? p->TransformPoint(v) : v;
}

// Undoes TransformPoint in reverse: ancestors first, then offset, rotation and scale. With no
// rotation, x offset 3 and scale 2, local 1 maps to 5, and back to (5 - 3) / 2 = 1.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  Transform* p = Parent();
  Vec3 v = p ? p->InverseTransformPoint(world) : world;
  v = _localRotation.Inverse() * (v - _localPosition);
  // An axis scaled to zero cannot be inverted; it yields 0 instead of infinity or NaN.
  auto inv = [](float s) { return s == 0.f ? 0.f : 1.f / s; };
  return {v.x * inv(_localScale.x), v.y * inv(_localScale.y), v.z * inv(_localScale.z)};
}

Vec3 Transform::TransformVector(const Vec3& localVec) const {
  Vec3 v = _localRotation * Vec3::Scale(localVec, _localScale);
  Transform* p = Parent();
  return p ? p->TransformVector(v) : v;
}

Vec3 Transform::InverseTransformVector(const Vec3& worldVec) const {
  Transform* p = Parent();
  Vec3 v = p ? p->InverseTransformVector(worldVec) : worldVec;
  v = _localRotation.Inverse() * v;
  auto inv = [](float s) { return s == 0.f ? 0.f : 1.f / s; };
  return {v.x * inv(_localScale.x), v.y * inv(_localScale.y), v.z * inv(_localScale.z)};
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
  Vec3 d = worldPoint - Position();
  // The limit is on the squared length, so targets nearer than 1e-6 units leave the rotation
  // unchanged.
  if (d.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quat::LookRotation(d, worldUp));
}

void Transform::Rotate(const Vec3& e, Space space) {
  Quat q = Quat::Euler(e);
  if (space == Space::Self)
    SetLocalRotation(_localRotation * q);
  else
    SetRotation(q * Rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
  Quat q = Quat::AngleAxis(degrees, axis);
  if (space == Space::Self)
    SetLocalRotation(_localRotation * q);
  else
    SetRotation(q * Rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  Quat q = Quat::AngleAxis(degrees, axis);
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}

void Transform::Translate(const Vec3& delta, Space space) {
  // Self applies rotation but no scale, so delta keeps its length in world units.
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // The world pose must be read before Reparent, because afterwards the same calls would go
  // through the new parent.
  Vec3 p = Position();
  Quat r = Rotation();
  Vec3 s = LossyScale();
  World::Get().Reparent(*_owner, parent ? &parent->GetSceneObject() : nullptr);
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(r);
    Transform* np = Parent();
    if (np) {
      Vec3 ps = np->LossyScale();
      // World scale 6 under a parent of 3 becomes local 2. A zero parent axis keeps the world
      // value to avoid dividing by zero.
      auto div = [](float a, float b) { return b == 0.f ? a : a / b; };
      SetLocalScale({div(s.x, ps.x), div(s.y, ps.y), div(s.z, ps.z)});
    } else {
      SetLocalScale(s);
    }
  }
  // Without worldPositionStays no local value is written, yet the world pose may have moved, so
  // the counters must still advance.
  Touch();
}

int Transform::ChildCount() const { return static_cast<int>(_owner->_children.size()); }
Transform& Transform::GetChild(int index) const { return _owner->_children.at(index)->_transform; }

Transform* Transform::Find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& ch : _owner->_children) {
    if (ch->Name() == head) {
      if (slash == std::string_view::npos) return &ch->_transform;
      // A failed deeper search falls through to the next child, so for "a/b" a second child named
      // "a" is tried when the first has no "b".
      if (Transform* t = ch->_transform.Find(path.substr(slash + 1))) return t;
    }
  }
  return nullptr;
}

static std::vector<std::unique_ptr<SceneObject>>* Siblings(SceneObject& o) {
  if (o.Parent()) return const_cast<std::vector<std::unique_ptr<SceneObject>>*>(&o.Parent()->Children());
  Scene* s = o.GetScene();
  return s ? const_cast<std::vector<std::unique_ptr<SceneObject>>*>(&s->Roots()) : nullptr;
}

int Transform::GetSiblingIndex() const {
  auto* v = Siblings(*_owner);
  if (!v) return 0;
  for (size_t i = 0; i < v->size(); ++i)
    if ((*v)[i].get() == _owner) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto* v = Siblings(*_owner);
  if (!v) return;
  int cur = GetSiblingIndex();
  auto owned = std::move((*v)[cur]);
  v->erase(v->begin() + cur);
  // The range is taken after removal: in [A, B, C], moving A to 1 gives [B, A, C], and 9 is
  // clamped to 2.
  index = std::clamp(index, 0, static_cast<int>(v->size()));
  v->insert(v->begin() + index, std::move(owned));
  if (_watch) ++*_watch;
}

void Transform::SetAsLastSibling() {
  auto* v = Siblings(*_owner);
  if (v) SetSiblingIndex(static_cast<int>(v->size()) - 1);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->Parent())
    if (t == &other) return true;
  return false;
}

void Transform::WatchAsStatic() {
  for (Transform* t = this; t; t = t->Parent()) t->_watchedStatic = true;
}

unsigned long long Transform::Version() const {
  unsigned long long v = _version;
  for (Transform* p = Parent(); p; p = p->Parent()) v += p->_version;
  return v;
}

}  // namespace engine
