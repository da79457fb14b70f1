// Position, rotation and scale of a SceneObject, local to its parent. The world pose
// is derived from the parent chain on each read. Rotations follow engine/math/Quat.h.
#pragma once
#include <string_view>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

class SceneObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : _owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& GetSceneObject() const { return *_owner; }

  Vec3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const Vec3& p) { _localPosition = p; Touch(); }
  Quat LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const Quat& q) { _localRotation = q.Normalized(); Touch(); }
  Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
  void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Quat::Euler(e)); }
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalScale(const Vec3& s) { _localScale = s; Touch(); }

  Vec3 Position() const;
  void SetPosition(const Vec3& p);
  Quat Rotation() const;
  void SetRotation(const Quat& q);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(const Vec3& e) { SetRotation(Quat::Euler(e)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q) { SetPosition(p); SetRotation(q); }
  Vec3 LossyScale() const;

  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }

  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& localDir) const { return Rotation() * localDir; }
  Vec3 InverseTransformDirection(const Vec3& worldDir) const { return Rotation().Inverse() * worldDir; }
  Vec3 TransformVector(const Vec3& localVec) const;
  Vec3 InverseTransformVector(const Vec3& worldVec) const;

  // Turns the forward axis towards a world point (or along a direction).
  void LookAt(const Vec3& worldPoint, const Vec3& worldUp = Vec3::Up());
  void LookAt(const Transform& target, const Vec3& worldUp = Vec3::Up()) { LookAt(target.Position(), worldUp); }
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void Translate(const Vec3& delta, Space space = Space::Self);

  Transform* Parent() const;
  Transform& Root();
  // Moves this object under parent (nullptr: to the root of its scene).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const;
  Transform& GetChild(int index) const;
  // Finds a descendant by name, or by a path "a/b/c" of child names.
  Transform* Find(std::string_view nameOrPath) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& other) const;

  // Bumped whenever this transform or an ancestor changes; lets physics see writes.
  unsigned long long Version() const;
  // A module that mirrors this transform (the UI) can have a counter bumped on every
  // local write, reparent or sibling move of it; nullptr stops that.
  void SetChangeWatch(unsigned long long* counter) { _watch = counter; }
  // Physics marks the transforms of static colliders and their ancestors: a write to a
  // marked transform bumps StaticWrites(), so static poses are re-read only after one.
  void WatchAsStatic();
  static unsigned long long StaticWrites() { return _staticWrites; }

 private:
  void Touch() {
    ++_version;
    if (_watch) ++*_watch;
    if (_watchedStatic) ++_staticWrites;
  }
  SceneObject* _owner;
  Vec3 _localPosition{};
  Quat _localRotation{};
  Vec3 _localScale{1, 1, 1};
  unsigned long long _version = 1;
  unsigned long long* _watch = nullptr;
  bool _watchedStatic = false;
  static inline unsigned long long _staticWrites = 0;
};

}  // namespace engine
