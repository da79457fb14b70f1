// A pool of scene objects that carry a component T, copied from templates under one
// parent. An instance is free while its object is inactive: users deactivate an
// object to give it back; the pool never deactivates anything after creating it.
//   fixed     GetNext returns nothing when every instance is in use
//   growing   (Resizeable) GetNext then copies the first template once more
// Instances are named "{template} - Instance [{n}]": n is 0.. for the first ones; a
// growing pool numbers extra instances from a running number that starts at the
// initial size and goes up before naming, and that a reuse of a free one sets to -1.
// A template is a live object's component or a registered prefab. An empty list of
// templates makes an empty pool and logs an error.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace taPooler {

template <class T>
class Pool {
 public:
  // A template: a live component to copy, or a prefab whose object carries a T.
  struct Template {
    Template(T* component) : Component(component) {}
    Template(const engine::Prefab* prefab) : Prefab(prefab) {}
    engine::Ref<T> Component;
    const engine::Prefab* Prefab = nullptr;
    bool Valid() const { return Component || (Prefab && *Prefab); }
    std::string Name() const { return Component ? Component->GetSceneObject().Name() : (Prefab ? Prefab->name : ""); }
  };

  static Pool CreatePool(Template baseObject, engine::Transform* parent, int initialPoolSize) {
    return CreatePool(std::vector<Template>{std::move(baseObject)}, parent, initialPoolSize);
  }
  // Each copy is made from a template picked uniformly at random (the engine's
  // shared generator), drawn anew for every copy.
  static Pool CreatePool(std::vector<Template> baseObjects, engine::Transform* parent, int initialPoolSize) {
    Pool pool;
    if (parent) pool._parent.Reset(&parent->GetSceneObject());
    pool._hasParent = parent != nullptr;
    pool._next = initialPoolSize;
    std::erase_if(baseObjects, [](const Template& t) { return !t.Valid(); });
    if (baseObjects.empty()) {
      engine::Log::Error("[Pool] No template to copy: the pool stays empty");
      return pool;
    }
    pool._baseObject = baseObjects.front();
    for (int i = 0; i < initialPoolSize; ++i) {
      const Template& chosen =
          baseObjects.size() == 1 ? baseObjects.front()
                                  : baseObjects[engine::Random::Range(0, static_cast<int>(baseObjects.size()))];
      if (T* instance = pool.Copy(chosen, i)) {
        instance->GetSceneObject().SetActive(false);
        pool._pool.emplace_back(instance);
      }
    }
    return pool;
  }

  // The first free instance, activated; else a new one when Resizeable; else null.
  T* GetNext() {
    for (auto& ref : _pool) {
      T* instance = ref.Get();
      if (instance && !instance->GetSceneObject().ActiveSelf()) {
        instance->GetSceneObject().SetActive(true);
        _next = -1;
        return instance;
      }
    }
    if (!Resizeable) return nullptr;
    if (!_baseObject || !_baseObject->Valid()) {
      engine::Log::Error("[Pool] No template to copy: cannot grow");
      return nullptr;
    }
    ++_next;
    T* instance = Copy(*_baseObject, _next);
    if (!instance) return nullptr;
    _pool.emplace_back(instance);
    instance->GetSceneObject().SetActive(true);
    return instance;
  }

  // Every live instance, in creation order.
  void ForEach(const std::function<void(T&)>& action) const {
    std::vector<engine::Ref<T>> snapshot = _pool;  // the action may grow the pool
    for (auto& ref : snapshot)
      if (T* instance = ref.Get()) action(*instance);
  }

  int Count() const { return static_cast<int>(_pool.size()); }
  // The instance at key; null once that instance was destroyed or key is out of range.
  T* operator[](int key) const { return key >= 0 && key < Count() ? _pool[key].Get() : nullptr; }

  bool Resizeable = false;

 private:
  T* Copy(const Template& from, int number) {
    if (_hasParent && !_parent) {
      engine::Log::Error("[Pool] The parent of the pool is gone: no copy of '" + from.Name() + "'");
      return nullptr;
    }
    engine::Transform* parent = _parent ? &_parent->GetTransform() : nullptr;
    engine::SceneObject* object = nullptr;
    if (from.Component)
      object = &engine::Instantiate(from.Component->GetSceneObject(), parent);
    else if (from.Prefab)
      object = &engine::Instantiate(*from.Prefab, parent);
    if (!object) return nullptr;
    object->SetName(engine::Format("{0} - Instance [{1}]", from.Name(), number));
    T* component = object->template GetComponent<T>();
    if (!component) {
      engine::Log::Error("[Pool] The copy of '" + from.Name() + "' has no component of the pooled type");
      engine::Destroy(*object);
    }
    return component;
  }

  std::vector<engine::Ref<T>> _pool;
  engine::Ref<engine::SceneObject> _parent;
  bool _hasParent = false;
  std::optional<Template> _baseObject;
  int _next = 0;
};

}  // namespace taPooler
