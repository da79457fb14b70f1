// A component lives on a SceneObject and gets the engine's callbacks:
//   Awake      once, the first time its object is active in the hierarchy
//   OnEnable   each time it becomes active and enabled
//   Start      once, before its first FixedUpdate or Update
//   FixedUpdate, Update, LateUpdate   while active and enabled, in creation order
//   OnDisable  each time it stops being active and enabled (also before destroy)
//   OnDestroy  once, when destroyed, if it was ever awake
// An exception thrown by a callback is caught and logged; the frame goes on.
// The base FixedUpdate, Update, LateUpdate and the trigger and collision callbacks
// mark the component as not having them, so the engine stops calling them: an
// override never calls the base version.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;

// Pairs each object and component of a cloned original with its copy, so copied
// references into the original's own subtree can be pointed at the copy's.
class CloneMap {
 public:
  void Add(const Object& from, Object& to) { _map[&from] = &to; }
  Object* Find(const Object* from) const {
    auto it = _map.find(from);
    return it == _map.end() ? nullptr : it->second;
  }
  // Re-points ref at the copy of its target when the target was cloned too.
  template <class T>
  void Remap(Ref<T>& ref) const {
    if (T* p = ref.Get())
      if (Object* o = Find(p))
        if (T* t = dynamic_cast<T*>(o)) ref.Reset(t);
  }

 private:
  std::unordered_map<const Object*, Object*> _map;
};

class Component : public Object {
 public:
  Component() = default;
  // A copy (for cloning) takes the settings, never the owner or the life state.
  Component(const Component& o) : Object(), _enabled(o._enabled) {}
  ~Component() override;

  SceneObject& GetSceneObject() const { return *_owner; }
  Transform& GetTransform() const;
  const std::string& Name() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Routines run after Update each frame; they stop when the object is deactivated
  // or the component destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Cloning support: components that can be copied by Instantiate(original) override this.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // Called on each copy once the whole subtree is cloned, before it wakes.
  virtual void RemapReferences(const CloneMap& map) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { _state.lacks |= LacksFixedUpdate; }
  virtual void Update() { _state.lacks |= LacksUpdate; }
  virtual void LateUpdate() { _state.lacks |= LacksLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) { _state.lacks |= LacksTriggerEnter; }
  virtual void OnTriggerStay(Collider&) { _state.lacks |= LacksTriggerStay; }
  virtual void OnTriggerExit(Collider&) { _state.lacks |= LacksTriggerExit; }
  virtual void OnCollisionEnter(const Collision&) { _state.lacks |= LacksCollisionEnter; }
  virtual void OnCollisionStay(const Collision&) { _state.lacks |= LacksCollisionStay; }
  virtual void OnCollisionExit(const Collision&) { _state.lacks |= LacksCollisionExit; }

  // Callbacks a component was seen not to override (bits of State::lacks).
  enum Lacks : unsigned {
    LacksFixedUpdate = 1u << 0,
    LacksUpdate = 1u << 1,
    LacksLateUpdate = 1u << 2,
    LacksTriggerEnter = 1u << 3,
    LacksTriggerStay = 1u << 4,
    LacksTriggerExit = 1u << 5,
    LacksCollisionEnter = 1u << 6,
    LacksCollisionStay = 1u << 7,
    LacksCollisionExit = 1u << 8,
  };

  // Engine bookkeeping; game code does not touch these.
  struct State {
    bool awoken = false;
    bool started = false;
    bool enabledInWorld = false;  // OnEnable delivered, OnDisable not yet
    bool queuedForStart = false;
    bool destroyed = false;
    int registryIndex = -1;
    unsigned lacks = 0;  // Lacks bits
    int passIndex[3] = {-1, -1, -1};  // slots in the FixedUpdate, Update, LateUpdate lists
  };
  State& EngineState() { return _state; }

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* _owner = nullptr;
  bool _enabled = true;
  State _state;
};

// Mix-in that gives a component a Clone made by its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
template <class T> T* Component::GetComponent() const { return _owner->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return _owner->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent(bool inc) const { return _owner->GetComponentInParent<T>(inc); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return _owner->GetComponentsInChildren<T>(inc);
}
}  // namespace engine
