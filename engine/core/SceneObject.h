// A named object in a scene: a Transform, a list of components, children, an active
// flag, a layer (0..31) and a tag. Objects are made with SceneObject::Create or by
// instantiating a prefab, and freed only by Destroy (at the end of the frame).
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

class SceneObject : public Object {
 public:
  // A new active object at the root of the active scene, or under parent.
  static SceneObject& Create(std::string name = "SceneObject", Transform* parent = nullptr);
  ~SceneObject() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return _tag == tag; }
  int Layer() const { return _layer; }
  void SetLayer(int layer) {
    if (layer != _layer) ++_layerWrites;
    _layer = layer;
  }
  // Counts layer changes of any object (physics re-reads static layers after one).
  static unsigned long long LayerWrites() { return _layerWrites; }
  // Sets the layer of this object and all its descendants.
  void SetLayerRecursively(int layer);

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }
  Scene* GetScene() const;
  SceneObject* Parent() const { return _parent; }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  // Adds an already made component (used by cloning).
  Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // Engine bookkeeping.
  bool IsBuilding() const { return _building; }

 private:
  friend class World;
  friend class Transform;
  friend class Scene;
  explicit SceneObject(std::string name);
  Component& Attach(std::unique_ptr<Component> c);
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  static inline unsigned long long _layerWrites = 0;
  bool _activeSelf = true;
  bool _building = false;  // true while a prefab builder fills it: no callbacks yet
  bool _destroyQueued = false;
  Transform _transform{*this};
  SceneObject* _parent = nullptr;
  Scene* _scene = nullptr;  // for roots; children ask their root
  std::vector<std::unique_ptr<Component>> _components;
  std::vector<std::unique_ptr<SceneObject>> _children;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T> T* SceneObject::GetComponent() const {
  for (auto& c : _components)
    if (!c->EngineState().destroyed)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}
template <class T> std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : _components)
    if (!c->EngineState().destroyed)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}
template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !ActiveInHierarchy()) return;
  for (auto& c : _components) {
    if (c->EngineState().destroyed) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (auto& ch : _children) {
    ch->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}
template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}
template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}
template <class T> T* SceneObject::GetComponentInParent(bool includeInactive) const {
  for (const SceneObject* o = this; o; o = o->_parent) {
    if (!includeInactive && !o->ActiveInHierarchy()) continue;
    if (auto* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace engine
