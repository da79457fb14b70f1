/*
 * Keeps a registry of scene builders and turns load and unload requests into work that World runs
 * later. Immediate loads look up their definition and defer DoLoad at once; asynchronous ones wait
 * in a pending list that AdvanceAsync moves on each time it is called, until it defers their work
 * too. The registry, the pending list and both events share one State, while the live scenes
 * belong to World and are looked up there on each query.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

struct AsyncOperationDriver {
  static void SetProgress(AsyncOperation& op, float p) { op.SetProgress(p); }
  static void Finish(AsyncOperation& op) { op.Finish(); }
};

namespace {
struct Definition {
  int buildIndex;
  std::string path, name;
  SceneBuilder builder;
};
// A non-null def marks a waiting load and a non-null unload a waiting unload. Once the work has
// been handed to Defer both are null, which is how AdvanceAsync knows to drop the entry.
struct Pending {
  std::shared_ptr<AsyncOperation> op;
  const Definition* def = nullptr;
  LoadSceneMode mode = LoadSceneMode::Single;
  int frames = 0;
  Scene* unload = nullptr;
};
struct State {
  std::vector<Definition> defs;
  std::vector<Pending> pending;
  Event<Scene&, LoadSceneMode> loaded;
  Event<Scene&> unloaded;
};
// Built on first use, so registering from another file's static initialiser does not depend on
// initialisation order.
State& S() {
  static State s;
  return s;
}
const Definition* Find(int index) {
  for (auto& d : S().defs)
    if (d.buildIndex == index) return &d;
  return nullptr;
}
// The first match in registration order wins. Names need not be unique, so a path is the surer
// key.
const Definition* Find(const std::string& key) {
  for (auto& d : S().defs)
    if (d.path == key || d.name == key) return &d;
  return nullptr;
}

void DoUnload(Scene& s) {
  auto& w = World::Get();
  std::string name = s.Name();
  // Listeners see the scene while it still has its name; objects are gone.
  while (!s.Roots().empty()) w.DestroyImmediate(*s.Roots().back());
  S().unloaded.Invoke(s);
  // Comes after the event, whose listeners are given a reference to this scene.
  w.UnloadScene(s);
}

void DoLoad(const Definition& d, LoadSceneMode mode) {
  auto& w = World::Get();
  if (mode == LoadSceneMode::Single) {
    // Copies the pointers first, because DoUnload changes the list being walked.
    std::vector<Scene*> old;
    for (auto& s : w.LoadedScenes()) old.push_back(s.get());
    for (Scene* s : old) DoUnload(*s);
  }
  Scene& scene = w.CreateScene(d.name, d.path, d.buildIndex);
  if (mode == LoadSceneMode::Single || !w.ActiveScene()) w.SetActiveScene(&scene);
  // A builder can itself be running when another scene is built. The outer scene is remembered and
  // made the building scene again afterwards, so the rest of its builder still works on it.
  Scene* previousBuilding = w.BuildingScene();
  w.BeginBuilding(scene);
  try {
    if (d.builder) d.builder(scene);
  } catch (const std::exception& e) {
    // A builder that throws does not undo the load: the scene stays with whatever was built so
    // far, and SceneLoaded is still raised.
    Log::Exception(e.what(), "building scene " + d.name);
  }
  w.EndBuilding(scene);
  if (previousBuilding) w.BeginBuilding(*previousBuilding);
  S().loaded.Invoke(scene, mode);
}
}  // namespace

void SceneManager::Register(int buildIndex, const std::string& path, const std::string& name, SceneBuilder builder) {
  auto& defs = S().defs;
  // A new entry replaces those with the same path or the same non-negative index. Negative indices
  // are exempt, so several scenes can share -1 and be told apart by path.
  std::erase_if(defs, [&](auto& d) { return (buildIndex >= 0 && d.buildIndex == buildIndex) || d.path == path; });
  defs.push_back({buildIndex, path, name, std::move(builder)});
}

bool SceneManager::HasScene(const std::string& key) { return Find(key) != nullptr; }
bool SceneManager::HasScene(int buildIndex) { return Find(buildIndex) != nullptr; }
void SceneManager::ClearRegistry() {
  S().defs.clear();
  S().pending.clear();
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  const Definition* d = Find(buildIndex);
  if (!d) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it is not registered");
    return;
  }
  // The lookup above fails at the call, so an unknown scene is logged there and nothing is
  // deferred.
  World::Get().Defer([d, mode] { DoLoad(*d, mode); });
}

void SceneManager::LoadScene(const std::string& key, LoadSceneMode mode) {
  const Definition* d = Find(key);
  if (!d) {
    Log::Error("Scene '" + key + "' couldn't be loaded because it is not registered");
    return;
  }
  World::Get().Defer([d, mode] { DoLoad(*d, mode); });
}

static std::shared_ptr<AsyncOperation> QueueAsync(const Definition* d, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  if (!d) {
    // An unknown scene yields an operation that is already done, so a routine awaiting it is not
    // stuck. Completed has fired before the caller can subscribe; check IsDone first.
    AsyncOperationDriver::Finish(*op);
    return op;
  }
  S().pending.push_back({op, d, mode, 0, nullptr});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  const Definition* d = Find(buildIndex);
  if (!d) Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it is not registered");
  return QueueAsync(d, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& key, LoadSceneMode mode) {
  const Definition* d = Find(key);
  if (!d) Log::Error("Scene '" + key + "' couldn't be loaded because it is not registered");
  return QueueAsync(d, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
  auto op = std::make_shared<AsyncOperation>();
  S().pending.push_back({op, nullptr, LoadSceneMode::Additive, 0, &scene});
  return op;
}

void SceneManager::CancelAsync(const AsyncOperation& operation) {
  // Testing def limits this to loads: a queued unload cannot be cancelled.
  std::erase_if(S().pending, [&](auto& p) { return p.op.get() == &operation && p.def; });
}

void SceneManager::AdvanceAsync() {
  // Each operation takes a few frames; activation runs at the end of the frame.
  auto& pend = S().pending;
  for (size_t i = 0; i < pend.size(); ++i) {
    Pending& p = pend[i];
    if (p.op->IsDone()) continue;
    ++p.frames;
    if (p.unload) {
      Scene* target = p.unload;
      auto op = p.op;
      // The lambda holds its own reference to the operation, as the pending entry is erased at the
      // end of this call.
      World::Get().Defer([target, op] {
        // The scene may have gone by the time this runs, for example through a single load, so the
        // pointer is only compared until it is found in the list. The operation finishes either
        // way.
        for (auto& s : World::Get().LoadedScenes())
          if (s.get() == target) {
            DoUnload(*target);
            break;
          }
        AsyncOperationDriver::Finish(*op);
      });
      AsyncOperationDriver::SetProgress(*p.op, 0.9f);
      p.unload = nullptr;
      p.def = nullptr;
      continue;
    }
    if (!p.def) continue;
    // Progress reads 0.3, 0.6, then 0.9 on the third call. While activation is disallowed the
    // entry keeps its def, stays at 0.9 and is tested again on each call.
    AsyncOperationDriver::SetProgress(*p.op, std::min(0.9f, 0.3f * static_cast<float>(p.frames)));
    if (p.op->Progress() >= 0.9f && p.op->AllowSceneActivation) {
      const Definition* d = p.def;
      auto op = p.op;
      LoadSceneMode mode = p.mode;
      p.def = nullptr;
      World::Get().Defer([d, op, mode] {
        DoLoad(*d, mode);
        AsyncOperationDriver::Finish(*op);
      });
    }
  }
  std::erase_if(pend, [](auto& p) { return !p.def && !p.unload; });
}

Scene* SceneManager::GetActiveScene() { return World::Get().ActiveScene(); }
bool SceneManager::SetActiveScene(Scene& scene) {
  // Only a scene in World's list can become active; otherwise nothing changes and the result is
  // false.
  for (auto& s : World::Get().LoadedScenes())
    if (s.get() == &scene) {
      World::Get().SetActiveScene(&scene);
      return true;
    }
  return false;
}
int SceneManager::SceneCount() {
  int n = 0;
  for (auto& s : World::Get().LoadedScenes())
    if (s->IsLoaded()) ++n;
  return n;
}
Scene* SceneManager::GetSceneAt(int index) {
  int n = 0;
  // The index counts loaded scenes only, matching SceneCount: with A loaded, B not and C loaded,
  // index 1 gives C. An index out of range gives null.
  for (auto& s : World::Get().LoadedScenes())
    if (s->IsLoaded() && n++ == index) return s.get();
  return nullptr;
}
Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : World::Get().LoadedScenes())
    if (s->Name() == name || s->Path() == name) return s.get();
  return nullptr;
}
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
  for (auto& s : World::Get().LoadedScenes())
    if (s->BuildIndex() == buildIndex) return s.get();
  return nullptr;
}
Event<Scene&, LoadSceneMode>& SceneManager::SceneLoaded() { return S().loaded; }
Event<Scene&>& SceneManager::SceneUnloaded() { return S().unloaded; }

}  // namespace engine
