// The live state of the engine: loaded scenes, the component registry, the start and
// destroy queues, routines and the frame hooks of engine modules. The main loop in
// engine/app drives it one phase at a time; nothing here reads the clock itself.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Where an engine module plugs into the frame (see Application::RunFrame).
enum class FramePhase {
  BeginFrame,        // input devices resolve this frame's state
  UIEvents,          // pointer events go to the UI
  PhysicsSimulate,   // one fixed step of the physics world (argument: dt)
  PhysicsCallbacks,  // trigger and collision callbacks of that step
  AfterUpdate,       // after Update and routines: tweens
  Render,            // windowed only
  Count
};

class World {
 public:
  static World& Get();

  // Destroys every scene (the persistent one too) and all state: a fresh engine.
  void Reset();

  // Scene bookkeeping.
  Scene& CreateScene(const std::string& name, const std::string& path, int buildIndex);
  Scene* ActiveScene() const { return _active; }
  void SetActiveScene(Scene* s) { _active = s; }
  const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return _scenes; }
  Scene& PersistentScene();
  // While a scene is building, new root objects go to it; EndBuilding wakes its objects.
  void BeginBuilding(Scene& s);
  void EndBuilding(Scene& s);
  void UnloadScene(Scene& s);  // destroys its objects at once and forgets it
  Scene* BuildingScene() const { return _building; }

  // Objects.
  SceneObject& NewObject(std::string name, Transform* parent);
  void SetActive(SceneObject& o, bool active);
  void Reparent(SceneObject& o, SceneObject* newParent);
  void Destroy(SceneObject& o);
  void Destroy(Component& c);
  void DestroyImmediate(SceneObject& o);
  void DestroyImmediate(Component& c);
  void DontDestroyOnLoad(SceneObject& o);
  // While an object is building, it and its subtree get no callbacks; EndBuilding wakes
  // it if active.
  void BeginBuilding(SceneObject& o) { o._building = true; }
  void EndBuilding(SceneObject& o);

  // Components.
  Component& Attach(SceneObject& o, std::unique_ptr<Component> c);
  void SetEnabled(Component& c, bool enabled);

  // Frame phases, called by the main loop.
  void RunStarts();
  void FixedUpdateAll();
  void UpdateAll();
  void LateUpdateAll();
  void RunRoutines();
  void EndOfFrame();  // destroy queue, deferred work, registry compaction
  bool InFrame() const { return _inFrame; }
  void SetInFrame(bool f) { _inFrame = f; }
  // Work to run at the end of this frame (or now, outside a frame).
  void Defer(std::function<void()> fn);

  // Routines.
  RoutineId StartRoutine(Component& owner, Routine r);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component& owner);
  int RoutineCount() const { return static_cast<int>(_routines.size()); }

  // Hooks of engine modules.
  int AddHook(FramePhase phase, std::function<void(float)> fn);
  void RemoveHook(int id);
  void RunHooks(FramePhase phase, float dt);
  // Called by Reset, so modules can drop their state. The id removes the listener.
  int AddResetListener(std::function<void()> fn);
  void RemoveResetListener(int id);

  int ComponentCount() const;
  // Counts every component ever attached: caches of "who is on an object" compare it.
  unsigned long long AttachCount() const { return _attachCount; }

  // Every component of type T across the loaded scenes, then the persistent scene,
  // in hierarchy order.
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> out;
    auto visit = [&](const Scene& s) {
      for (auto& r : s.Roots()) {
        auto v = r->template GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), v.begin(), v.end());
      }
    };
    for (auto& s : _scenes) visit(*s);
    if (_persistent) visit(*_persistent);
    return out;
  }
  SceneObject* FindObjectByName(const std::string& name) const;

 private:
  World() = default;
  void Activate(SceneObject& o);    // subtree became active in hierarchy
  void Deactivate(SceneObject& o);  // subtree became inactive
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void AwakeComponent(Component& c);
  void DestroyTree(SceneObject& o);
  void Forget(Component& c);
  std::unique_ptr<SceneObject> Detach(SceneObject& o);
  template <class F> void Guard(Component& c, const char* what, F&& f);

  std::vector<std::unique_ptr<Scene>> _scenes;
  std::unique_ptr<Scene> _persistent;
  Scene* _active = nullptr;
  Scene* _building = nullptr;
  int _nextHandle = 1;

  std::vector<Component*> _registry;
  unsigned long long _attachCount = 0;
  bool _registryHoles = false;
  // Per-callback lists in creation order: every component until it is destroyed or
  // seen not to have the callback (its slot then goes null until the end of the frame).
  enum Pass { FixedPass, UpdatePass, LatePass, PassCount };
  std::vector<Component*> _passes[PassCount];
  bool _passHoles = false;
  template <Pass P> void RunPass();
  std::vector<Ref<Component>> _startQueue;
  std::vector<Ref<SceneObject>> _destroyObjects;
  std::vector<Ref<Component>> _destroyComponents;
  std::vector<std::function<void()>> _deferred;
  bool _inFrame = false;

  struct RoutineEntry {
    RoutineId id;
    Ref<Component> owner;
    const Component* ownerPtr;
    Routine routine;
    bool stopped = false;
  };
  std::vector<std::shared_ptr<RoutineEntry>> _routines;
  RoutineId _nextRoutine = 1;

  struct Hook {
    int id;
    std::function<void(float)> fn;
  };
  std::vector<Hook> _hooks[static_cast<int>(FramePhase::Count)];
  int _nextHook = 1;
  struct ResetListener {
    int id;
    std::function<void()> fn;
  };
  std::vector<ResetListener> _resetListeners;
  int _nextResetListener = 1;
};

// Shorthands used across the game.
void Destroy(SceneObject& o);
void Destroy(Component& c);
void DontDestroyOnLoad(SceneObject& o);

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return World::Get().FindAll<T>(includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  auto v = World::Get().FindAll<T>(includeInactive);
  return v.empty() ? nullptr : v.front();
}

}  // namespace engine
