/*
 * Owns the scenes and drives component lifecycles: Attach registers a component and wakes it if
 * its object is active, RunStarts calls Start, the passes call the updates, and EndOfFrame carries
 * out queued destruction and deferred work. User callbacks may create, disable or destroy almost
 * anything, so loops work on snapshots of Ref handles or on lists whose slots are nulled rather
 * than erased. State flags are set before the callback they belong to, which stops nested calls
 * from repeating it. The null slots are squeezed out only in EndOfFrame.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "engine/core/Log.h"

namespace engine {

World& World::Get() {
  static World w;
  return w;
}

// Runs one callback and logs whatever it throws, so a failing component does not stop the loop
// that called it.
template <class F>
void World::Guard(Component& c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception(std::string(e.what()), std::string(what) + " of " + typeid(c).name() + " on '" + c.Name() + "'");
  } catch (...) {
    Log::Exception("unknown exception", std::string(what) + " of " + typeid(c).name() + " on '" + c.Name() + "'");
  }
}

void World::Reset() {
  // All scenes are marked unloaded before the first OnDisable or OnDestroy runs, so teardown
  // callbacks already see that state.
  for (auto& s : _scenes) s->_loaded = false;
  // Destroy in reverse load order so later scenes go first.
  while (!_scenes.empty()) UnloadScene(*_scenes.back());
  if (_persistent) {
    while (!_persistent->_roots.empty()) DestroyImmediate(*_persistent->_roots.back());
    _persistent.reset();
  }
  _routines.clear();
  _registry.clear();
  _registryHoles = false;
  for (auto& list : _passes) list.clear();
  _passHoles = false;
  _startQueue.clear();
  _destroyObjects.clear();
  _destroyComponents.clear();
  _deferred.clear();
  _active = nullptr;
  _building = nullptr;
  _inFrame = false;
  // Iterates over a copy because a listener may add or remove listeners. The listeners and the
  // frame hooks themselves survive a reset.
  auto listeners = _resetListeners;
  for (auto& l : listeners) l.fn();
}

Scene& World::CreateScene(const std::string& name, const std::string& path, int buildIndex) {
  _scenes.push_back(std::make_unique<Scene>(name, path, buildIndex, _nextHandle++));
  Scene& s = *_scenes.back();
  if (!_active) _active = &s;
  return s;
}

// Created on first use and kept out of _scenes, so unloading the ordinary scenes does not touch
// it.
Scene& World::PersistentScene() {
  if (!_persistent) {
    _persistent = std::make_unique<Scene>("DontDestroyOnLoad", "", -1, _nextHandle++);
    _persistent->_loaded = true;
  }
  return *_persistent;
}

void World::BeginBuilding(Scene& s) {
  s._building = true;
  _building = &s;
}

void World::EndBuilding(Scene& s) {
  s._building = false;
  // Cleared before anything wakes, so roots created by woken components go to the active scene.
  if (_building == &s) _building = nullptr;
  s._loaded = true;
  // Snapshot: a woken component may create more roots, which wake by themselves.
  std::vector<Ref<SceneObject>> roots;
  for (auto& r : s._roots) roots.emplace_back(r.get());
  for (auto& r : roots)
    if (r && r->ActiveInHierarchy()) Activate(*r);
}

// Roots are destroyed from the back until none are left, which also covers roots added by teardown
// callbacks. The persistent scene is not in _scenes, so for it only the objects go and the scene
// itself stays.
void World::UnloadScene(Scene& s) {
  while (!s._roots.empty()) DestroyImmediate(*s._roots.back());
  s._loaded = false;
  auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](auto& p) { return p.get() == &s; });
  if (it == _scenes.end()) return;
  // Keeps the Scene alive until the function returns, so _active and _building are repointed
  // before it is freed.
  std::unique_ptr<Scene> keep = std::move(*it);
  _scenes.erase(it);
  if (_active == keep.get()) _active = _scenes.empty() ? nullptr : _scenes.front().get();
  if (_building == keep.get()) _building = nullptr;
}

SceneObject& World::NewObject(std::string name, Transform* parent) {
  std::unique_ptr<SceneObject> obj(new SceneObject(std::move(name)));
  SceneObject& ref = *obj;
  if (parent) {
    SceneObject& p = parent->GetSceneObject();
    obj->_parent = &p;
    p._children.push_back(std::move(obj));
  } else {
    // A root goes to the scene being built, else the active one, else a new "Untitled" scene,
    // which CreateScene makes active. The object has no components yet, so there is nothing to
    // wake.
    Scene* s = _building ? _building : _active;
    if (!s) s = &CreateScene("Untitled", "", -1);
    obj->_scene = s;
    s->_roots.push_back(std::move(obj));
  }
  return ref;
}

void World::EndBuilding(SceneObject& o) {
  o._building = false;
  if (o.ActiveInHierarchy()) Activate(o);
}

void World::AwakeComponent(Component& c) {
  if (c._state.awoken || c._state.destroyed) return;
  // Set before the call, so a reactivation from inside Awake cannot run it twice.
  c._state.awoken = true;
  Guard(c, "Awake", [&] { c.Awake(); });
}

void World::EnableComponent(Component& c) {
  if (c._state.enabledInWorld || c._state.destroyed || !c._enabled) return;
  c._state.enabledInWorld = true;
  Guard(c, "OnEnable", [&] { c.OnEnable(); });
  // OnEnable may have disabled the component again, hence the second look at enabledInWorld.
  // queuedForStart keeps it from entering the queue twice when it is toggled before Start.
  if (!c._state.started && !c._state.queuedForStart && c._state.enabledInWorld) {
    c._state.queuedForStart = true;
    _startQueue.emplace_back(&c);
  }
}

void World::DisableComponent(Component& c) {
  if (!c._state.enabledInWorld) return;
  c._state.enabledInWorld = false;
  Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

// A component with _enabled false still gets Awake here, but EnableComponent holds back its
// OnEnable. Activity is checked again before each step, because any callback may deactivate or
// destroy the object.
void World::Activate(SceneObject& o) {
  // Awake and OnEnable per component, parents before children.
  std::vector<Ref<Component>> comps;
  for (auto& c : o._components) comps.emplace_back(c.get());
  for (auto& c : comps) {
    if (!c || !o.ActiveInHierarchy()) continue;
    AwakeComponent(*c);
    if (c && o.ActiveInHierarchy()) EnableComponent(*c);
  }
  std::vector<Ref<SceneObject>> kids;
  for (auto& ch : o._children) kids.emplace_back(ch.get());
  for (auto& ch : kids)
    if (ch && ch->_activeSelf && ch->ActiveInHierarchy()) Activate(*ch);
}

void World::Deactivate(SceneObject& o) {
  std::vector<Ref<Component>> comps;
  for (auto& c : o._components) comps.emplace_back(c.get());
  for (auto& c : comps)
    if (c) {
      DisableComponent(*c);
      // Deactivating the object ends its routines, whereas SetEnabled(false) leaves them running.
      StopRoutines(*c);
    }
  std::vector<Ref<SceneObject>> kids;
  for (auto& ch : o._children) kids.emplace_back(ch.get());
  for (auto& ch : kids)
    if (ch && ch->_activeSelf) Deactivate(*ch);
}

// Callbacks follow the effective state, not the flag: under an inactive parent the flag changes
// but nothing runs until that parent becomes active.
void World::SetActive(SceneObject& o, bool active) {
  if (o._activeSelf == active) return;
  bool was = o.ActiveInHierarchy();
  o._activeSelf = active;
  bool now = o.ActiveInHierarchy();
  if (was == now) return;
  if (now)
    Activate(o);
  else
    Deactivate(o);
}

// Takes the owning pointer out of the parent's or scene's list but leaves _parent and _scene as
// they were; the caller must update them or let the object go. Returns null if the object is in
// neither list.
std::unique_ptr<SceneObject> World::Detach(SceneObject& o) {
  auto take = [&](std::vector<std::unique_ptr<SceneObject>>& v) -> std::unique_ptr<SceneObject> {
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == &o; });
    if (it == v.end()) return nullptr;
    auto p = std::move(*it);
    v.erase(it);
    return p;
  };
  if (o._parent) return take(o._parent->_children);
  if (o._scene) return take(o._scene->_roots);
  return nullptr;
}

void World::Reparent(SceneObject& o, SceneObject* newParent) {
  if (newParent == o._parent) return;
  // Walks up from the new parent; meeting o there would close a loop and cut the subtree off from
  // its scene.
  for (SceneObject* p = newParent; p; p = p->_parent)
    if (p == &o) {
      Log::Error("Cannot parent an object under its own descendant", o.Name());
      return;
    }
  bool was = o.ActiveInHierarchy();
  // Looked up while o is still attached, so that an object moved to the root stays in its current
  // scene.
  Scene* scene = o.GetScene();
  auto owned = Detach(o);
  if (!owned) return;
  if (newParent) {
    o._parent = newParent;
    o._scene = nullptr;
    newParent->_children.push_back(std::move(owned));
  } else {
    o._parent = nullptr;
    o._scene = scene ? scene : _active;
    o._scene->_roots.push_back(std::move(owned));
  }
  // Moving between two active parents runs no callbacks; only a change of effective state does.
  bool now = o.ActiveInHierarchy();
  if (was && !now) Deactivate(o);
  if (!was && now) Activate(o);
}

void World::DontDestroyOnLoad(SceneObject& o) {
  if (o._parent) {
    Log::Warning("DontDestroyOnLoad only works for root objects", o.Name());
    return;
  }
  Scene& p = PersistentScene();
  if (o._scene == &p) return;
  auto owned = Detach(o);
  if (!owned) return;
  // Only the owning list changes, so the components keep their state and get no second Awake or
  // OnEnable.
  o._scene = &p;
  p._roots.push_back(std::move(owned));
}

// On an active object Awake and OnEnable run before this returns, while Start waits for the next
// RunStarts.
Component& World::Attach(SceneObject& o, std::unique_ptr<Component> c) {
  c->_owner = &o;
  c->_state = {};
  ++_attachCount;
  // The index is the size before the push, so with 5 entries the new one gets 5. Forget uses it to
  // find the slot without a search.
  c->_state.registryIndex = static_cast<int>(_registry.size());
  _registry.push_back(c.get());
  for (int p = 0; p < PassCount; ++p) {
    c->_state.passIndex[p] = static_cast<int>(_passes[p].size());
    _passes[p].push_back(c.get());
  }
  Component& ref = *c;
  o._components.push_back(std::move(c));
  if (o.ActiveInHierarchy()) {
    // Awake may destroy its own component; keep then reads as null and ref must not be used for
    // OnEnable.
    Ref<Component> keep(&ref);
    AwakeComponent(ref);
    if (keep && o.ActiveInHierarchy()) EnableComponent(ref);
  }
  return ref;
}

void World::SetEnabled(Component& c, bool enabled) {
  if (c._enabled == enabled) return;
  c._enabled = enabled;
  // On an inactive object only the flag is stored; Activate honours it later.
  if (!c._owner || !c._owner->ActiveInHierarchy()) return;
  if (enabled)
    EnableComponent(c);
  else
    DisableComponent(c);
}

void World::RunStarts() {
  // Components queued while starting others start after them, in the same pass.
  for (size_t i = 0; i < _startQueue.size(); ++i) {
    Component* c = _startQueue[i].Get();
    if (!c) continue;
    // Cleared even when Start is skipped below, so a component disabled while waiting can queue
    // again on its next enable.
    c->_state.queuedForStart = false;
    if (c->_state.started || !c->_state.enabledInWorld) continue;
    c->_state.started = true;
    Guard(*c, "Start", [&] { c->Start(); });
  }
  _startQueue.clear();
}

template <World::Pass P>
void World::RunPass() {
  // Both arrays are indexed by the Pass enum, so their order must match it.
  static constexpr const char* names[] = {"FixedUpdate", "Update", "LateUpdate"};
  static constexpr unsigned lacks[] = {Component::LacksFixedUpdate, Component::LacksUpdate, Component::LacksLateUpdate};
  std::vector<Component*>& list = _passes[P];
  // Components attached during the pass wait for the next one (they have not started).
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // Slots become null when a component is destroyed mid-pass. One that destroys itself in its
    // own callback is caught below, where list[i] no longer equals c and c is not read again.
    if (!c || !c->_state.started || !c->_state.enabledInWorld) continue;
    Guard(*c, names[P], [&] {
      if constexpr (P == FixedPass) c->FixedUpdate();
      else if constexpr (P == UpdatePass) c->Update();
      else c->LateUpdate();
    });
    // The base version ran: it has no such callback, so it leaves the list. The list
    // may have grown meanwhile, but never moves before the end of the frame.
    if (list[i] == c && (c->_state.lacks & lacks[P])) {
      list[i] = nullptr;
      c->_state.passIndex[P] = -1;
      _passHoles = true;
    }
  }
}

void World::FixedUpdateAll() {
  // Starts run first, so a component gets Start before its first update. LateUpdateAll has no such
  // step, so one created during Update gets its first LateUpdate only after a later RunStarts.
  RunStarts();
  RunPass<FixedPass>();
}

void World::UpdateAll() {
  RunStarts();
  RunPass<UpdatePass>();
}

void World::LateUpdateAll() { RunPass<LatePass>(); }

RoutineId World::StartRoutine(Component& owner, Routine r) {
  if (!owner._owner || !owner._owner->ActiveInHierarchy()) {
    Log::Warning("A routine cannot start on an inactive object", owner.Name());
    // Ids begin at 1, so 0 never names a routine.
    return 0;
  }
  auto e = std::make_shared<RoutineEntry>(RoutineEntry{_nextRoutine++, Ref<Component>(&owner), &owner, std::move(r)});
  // Runs at once up to its first wait.
  bool done = true;
  try {
    done = e->routine.Step();
    e->routine.RethrowIfFailed();
  } catch (const std::exception& ex) {
    Log::Exception(ex.what(), "routine on '" + owner.Name() + "'");
    done = true;
  } catch (...) {
    Log::Exception("unknown exception", "routine on '" + owner.Name() + "'");
    done = true;
  }
  // A routine that finished or threw in its first step is not stored; its id is still returned,
  // and stopping it has no effect.
  if (!done) _routines.push_back(e);
  return e->id;
}

// Only marks the entry, so a routine may stop itself or others while RunRoutines is walking the
// list.
void World::StopRoutine(RoutineId id) {
  for (auto& e : _routines)
    if (e->id == id) e->stopped = true;
}

void World::StopRoutines(const Component& owner) {
  for (auto& e : _routines)
    if (e->ownerPtr == &owner) e->stopped = true;
}

void World::RunRoutines() {
  size_t n = _routines.size();
  // Routines started during the loop lie beyond n and wait for the next call, having already taken
  // their first step. The second bound is needed because Forget can shrink the list mid-loop.
  for (size_t i = 0; i < n && i < _routines.size(); ++i) {
    // The shared pointer copy keeps the routine alive if its own step destroys its owner and
    // Forget erases the entry.
    auto e = _routines[i];
    if (e->stopped) continue;
    Component* owner = e->owner.Get();
    if (!owner || !owner->_owner->ActiveInHierarchy()) {
      e->stopped = true;
      continue;
    }
    try {
      bool done = e->routine.Step();
      e->routine.RethrowIfFailed();
      if (done) e->stopped = true;
    } catch (const std::exception& ex) {
      Log::Exception(ex.what(), "routine on '" + owner->Name() + "'");
      e->stopped = true;
    } catch (...) {
      Log::Exception("unknown exception", "routine");
      e->stopped = true;
    }
  }
  std::erase_if(_routines, [](auto& e) { return e->stopped; });
}

void World::Defer(std::function<void()> fn) {
  if (_inFrame)
    _deferred.push_back(std::move(fn));
  else
    fn();
}

// Inside a frame the object stays alive and keeps getting callbacks until EndOfFrame; outside one
// it is gone on return.
void World::Destroy(SceneObject& o) {
  if (o._destroyQueued) return;
  o._destroyQueued = true;
  if (_inFrame)
    _destroyObjects.emplace_back(&o);
  else
    DestroyImmediate(o);
}

void World::Destroy(Component& c) {
  if (c._state.destroyed) return;
  if (_inFrame)
    _destroyComponents.emplace_back(&c);
  else
    DestroyImmediate(c);
}

// Cuts every link the World holds to the component. Slots are nulled and not erased, since a
// running pass relies on positions staying put.
void World::Forget(Component& c) {
  StopRoutines(c);
  if (c._state.registryIndex >= 0 && c._state.registryIndex < static_cast<int>(_registry.size()) &&
      _registry[c._state.registryIndex] == &c) {
    _registry[c._state.registryIndex] = nullptr;
    _registryHoles = true;
  }
  for (int p = 0; p < PassCount; ++p) {
    int i = c._state.passIndex[p];
    if (i >= 0 && i < static_cast<int>(_passes[p].size()) && _passes[p][i] == &c) {
      _passes[p][i] = nullptr;
      _passHoles = true;
    }
    c._state.passIndex[p] = -1;
  }
  c._state.destroyed = true;
  // Marks the shared life token, through which remaining Ref handles learn that the component is
  // gone.
  c.LifeToken()->destroyed = true;
  // Drop routine frames now: they may hold pointers into the component.
  std::erase_if(_routines, [&](auto& e) { return e->ownerPtr == &c; });
}

// Runs OnDestroy for parents before children, and only for components that had Awake. No memory is
// freed yet, so a callback can still reach the rest of the subtree.
void World::DestroyTree(SceneObject& o) {
  for (auto& c : o._components) {
    if (c->_state.destroyed) continue;
    if (c->_state.awoken) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
    Forget(*c);
  }
  for (auto& ch : o._children) DestroyTree(*ch);
  o.LifeToken()->destroyed = true;
}

void World::DestroyImmediate(SceneObject& o) {
  if (o.LifeToken()->destroyed) return;
  // Deactivating first puts OnDisable before OnDestroy across the whole subtree. Detaching comes
  // last, so callbacks still see the object in its place.
  if (o.ActiveInHierarchy()) Deactivate(o);
  DestroyTree(o);
  auto owned = Detach(o);
  owned.reset();  // frees the subtree
}

void World::DestroyImmediate(Component& c) {
  if (c._state.destroyed) return;
  DisableComponent(c);
  if (c._state.awoken) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
  Forget(c);
  if (SceneObject* o = c._owner) {
    auto& v = o->_components;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == &c; });
    // This erase frees the component; c is dangling afterwards.
    if (it != v.end()) v.erase(it);
  }
}

void World::EndOfFrame() {
  bool was = _inFrame;
  // With the flag down, Destroy and Defer calls made by the work below act at once instead of
  // queueing.
  _inFrame = false;
  // Destroy queue, then deferred work (scene loads); both may queue more.
  for (int guard = 0; guard < 16; ++guard) {
    // The queue is moved to a local so that callbacks can add entries without disturbing the loop.
    // A component queued twice is skipped the second time, as its Ref is then null.
    auto comps = std::move(_destroyComponents);
    _destroyComponents.clear();
    for (auto& c : comps)
      if (c) DestroyImmediate(*c);
    auto objs = std::move(_destroyObjects);
    _destroyObjects.clear();
    for (auto& o : objs)
      if (o) DestroyImmediate(*o);
    auto work = std::move(_deferred);
    _deferred.clear();
    for (auto& fn : work) {
      try {
        fn();
      } catch (const std::exception& e) {
        Log::Exception(e.what(), "end of frame");
      }
    }
    if (_destroyComponents.empty() && _destroyObjects.empty() && _deferred.empty()) break;
  }
  if (_passHoles) {
    for (int p = 0; p < PassCount; ++p) {
      auto& list = _passes[p];
      // Packs in place and keeps creation order: [A, null, C] becomes [A, C], with C's index going
      // from 2 to 1. Stored indices must be updated together with the slots, or Forget would miss
      // them.
      size_t kept = 0;
      for (Component* c : list)
        if (c) {
          c->_state.passIndex[p] = static_cast<int>(kept);
          list[kept++] = c;
        }
      list.resize(kept);
    }
    _passHoles = false;
  }
  if (_registryHoles) {
    std::vector<Component*> packed;
    packed.reserve(_registry.size());
    for (Component* c : _registry)
      if (c) {
        c->_state.registryIndex = static_cast<int>(packed.size());
        packed.push_back(c);
      }
    _registry.swap(packed);
    _registryHoles = false;
  }
  _inFrame = was;
}

int World::AddHook(FramePhase phase, std::function<void(float)> fn) {
  int id = _nextHook++;
  _hooks[static_cast<int>(phase)].push_back({id, std::move(fn)});
  return id;
}
// Ids are shared by all phases, so each phase list is searched.
void World::RemoveHook(int id) {
  for (auto& v : _hooks) std::erase_if(v, [id](auto& h) { return h.id == id; });
}
void World::RunHooks(FramePhase phase, float dt) {
  // Works on a copy, so hooks may add or remove hooks; a hook removed during the run is still
  // called this time.
  auto hooks = _hooks[static_cast<int>(phase)];
  for (auto& h : hooks) {
    try {
      h.fn(dt);
    } catch (const std::exception& e) {
      Log::Exception(e.what(), "engine module");
    } catch (...) {
      Log::Exception("unknown exception", "engine module");
    }
  }
}
int World::AddResetListener(std::function<void()> fn) {
  int id = _nextResetListener++;
  _resetListeners.push_back({id, std::move(fn)});
  return id;
}
void World::RemoveResetListener(int id) {
  std::erase_if(_resetListeners, [id](const ResetListener& l) { return l.id == id; });
}

// Null slots left by components destroyed since the last compaction are skipped, so the count is
// right in mid-frame too.
int World::ComponentCount() const {
  int n = 0;
  for (auto* c : _registry)
    if (c) ++n;
  return n;
}

// Depth-first search that returns the first active match, parents before their children, with the
// persistent scene searched last. Inactive objects are passed over even when the name fits.
SceneObject* World::FindObjectByName(const std::string& name) const {
  std::function<SceneObject*(SceneObject&)> find = [&](SceneObject& o) -> SceneObject* {
    if (o.Name() == name && o.ActiveInHierarchy()) return &o;
    for (auto& ch : o.Children())
      if (auto* f = find(*ch)) return f;
    return nullptr;
  };
  for (auto& s : _scenes)
    for (auto& r : s->Roots())
      if (auto* f = find(*r)) return f;
  if (_persistent)
    for (auto& r : _persistent->Roots())
      if (auto* f = find(*r)) return f;
  return nullptr;
}

void Destroy(SceneObject& o) { World::Get().Destroy(o); }
void Destroy(Component& c) { World::Get().Destroy(c); }
void DontDestroyOnLoad(SceneObject& o) { World::Get().DontDestroyOnLoad(o); }

}  // namespace engine
