/*
 * Keeps one entry per scene name and drives it through loading and unloading. The public calls
 * change the wish or start a preload, and Settle acts on a wish only when no operation is under
 * way; otherwise Update calls it once the operation finishes. A load is started with its
 * activation held back, and Update later lets it build within the frame's budget. Entries stay in
 * the map after an unload, so Absent covers both a dropped scene and an unknown name.
 */
#include "city/streaming/WorldManager.h"

#include "engine/core/Scene.h"
#include "framework/console/ConsoleLog.h"

namespace taWorldManager {

using taConsole::ConsoleLog;

const char* ToString(StreamState state) {
  switch (state) {
    case StreamState::Absent: return "absent";
    case StreamState::Loading: return "loading";
    case StreamState::Loaded: return "loaded";
    case StreamState::Unloading: return "unloading";
  }
  return "?";
}

bool WorldManager::CheckSceneIsLoaded(const SceneField& scene) {
  if (scene.IsEmpty()) return false;
  engine::Scene* s = engine::SceneManager::GetSceneByName(scene.SceneName());
  return s && s->IsLoaded();
}

bool WorldManager::Accepts(const SceneField& scene, const char* what) const {
  if (!scene.IsEmpty()) return true;
  ConsoleLog::Log(std::string("[World Manager] ") + what + " refused: the scene field has no scene name",
                  ConsoleLog::LogType::Error);
  return false;
}

void WorldManager::LoadScene(const SceneField& scene) {
  if (!Accepts(scene, "Load")) return;
  Entry& e = _scenes[scene.SceneName()];
  e.Wanted = true;
  Settle(scene.SceneName(), e);
}

void WorldManager::UnloadScene(const SceneField& scene) {
  if (!Accepts(scene, "Unload")) return;
  auto it = _scenes.find(scene.SceneName());
  if (it == _scenes.end()) return;
  it->second.Wanted = false;
  Settle(it->first, it->second);
}

void WorldManager::PreloadScene(const SceneField& scene) {
  if (!Accepts(scene, "Preload")) return;
  Entry& e = _scenes[scene.SceneName()];
  // Wanted is left alone, so preloading a scene that is already wanted can't cause it to be
  // dropped.
  if (e.State == StreamState::Absent) StartLoad(scene.SceneName(), e);
}

StreamState WorldManager::StateOf(const std::string& name) const {
  auto it = _scenes.find(name);
  return it == _scenes.end() ? StreamState::Absent : it->second.State;
}

bool WorldManager::IsWanted(const std::string& name) const {
  auto it = _scenes.find(name);
  return it != _scenes.end() && it->second.Wanted;
}

int WorldManager::ScenesLoaded() const {
  int n = 0;
  for (auto& [name, e] : _scenes)
    if (e.State == StreamState::Loaded) ++n;
  return n;
}

void WorldManager::StartLoad(const std::string& name, Entry& e) {
  if (!engine::SceneManager::HasScene(name)) {
    ConsoleLog::Log("[World Manager] No scene named " + name + " to stream", ConsoleLog::LogType::Error);
    // The wish goes too, so IsWanted doesn't report a scene that can't come; a later LoadScene
    // tries and logs again.
    e.Wanted = false;
    return;
  }
  e.State = StreamState::Loading;
  e.Operation = engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
  e.Operation->AllowSceneActivation = false;  // Update lets the builds through, a few per frame
  ++_loadsStarted;
}

void WorldManager::StartUnload(const std::string& name, Entry& e) {
  engine::Scene* s = engine::SceneManager::GetSceneByName(name);
  if (!s) {
    // With no scene to unload there is no operation to wait for, so the entry goes straight to
    // Absent.
    e.State = StreamState::Absent;
    e.Operation.reset();
    return;
  }
  e.State = StreamState::Unloading;
  e.Operation = engine::SceneManager::UnloadSceneAsync(*s);
}

// Moves a scene whose operation is not running toward its wanted state.
void WorldManager::Settle(const std::string& name, Entry& e) {
  // Loading and Unloading match neither branch: a changed wish then waits in Wanted.
  if (e.State == StreamState::Absent && e.Wanted) StartLoad(name, e);
  else if (e.State == StreamState::Loaded && !e.Wanted) StartUnload(name, e);
}

void WorldManager::Update() {
  // Finished operations first, then the builds allowed this frame: wanted scenes first.
  for (auto& [name, e] : _scenes) {
    if (!e.Operation || !e.Operation->IsDone()) continue;
    // Reset must come before Settle, which may store a new operation in this entry. A scene wanted
    // again during its unload becomes Absent here and starts loading in the same frame.
    e.Operation.reset();
    e.State = e.State == StreamState::Loading ? StreamState::Loaded : StreamState::Absent;
    Settle(name, e);
  }
  int allowed = ActivationsPerFrame;
  // Pass 0 takes wanted scenes, pass 1 the rest. With a budget of 1 and one of each ready, the
  // wanted scene builds now and the preload in a later frame.
  for (int pass = 0; pass < 2 && allowed > 0; ++pass)
    for (auto& [name, e] : _scenes) {
      if (allowed <= 0) break;
      if (e.State != StreamState::Loading || !e.Operation || e.Operation->AllowSceneActivation) continue;
      if (e.Wanted != (pass == 0) || e.Operation->Progress() < 0.9f) continue;
      e.Operation->AllowSceneActivation = true;
      --allowed;
    }
}

void WorldManager::OnDestroy() {
  // Loads not yet let through never build into whatever scene comes next.
  for (auto& [name, e] : _scenes)
    if (e.State == StreamState::Loading && e.Operation && !e.Operation->AllowSceneActivation)
      engine::SceneManager::CancelAsync(*e.Operation);
  _scenes.clear();
}

}  // namespace taWorldManager
