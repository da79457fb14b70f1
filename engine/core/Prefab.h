// Prefabs (templates): a named builder that fills a new object. Instantiate makes the
// object, runs the builder while the object gets no callbacks, places it, then wakes
// it. Live objects can be cloned too: each component that overrides Clone is copied.
#pragma once
#include <functional>
#include <string>

#include "engine/core/SceneObject.h"

namespace engine {

struct Prefab {
  std::string name;
  std::function<void(SceneObject&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

class Prefabs {
 public:
  static void Register(const std::string& name, std::function<void(SceneObject&)> build);
  static const Prefab* Find(const std::string& name);  // nullptr when unknown
  static void Clear();
};

SceneObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
SceneObject& Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
// By registered name; logs an error naming it and returns nullptr when unknown.
SceneObject* Instantiate(const std::string& prefabName, Transform* parent = nullptr);
// Clones a live object (and its children) under parent.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr, bool worldPositionStays = false);

}  // namespace engine
