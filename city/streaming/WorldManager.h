// The level's streaming service. Every streamed scene has one state (absent, loading,
// loaded, unloading) and a wanted flag; the manager moves the state toward the wish
// and nothing else:
//   - a scene is never loaded twice: a wish to load while it loads or is loaded starts
//     nothing, and a load wished during its unload starts once the unload is done;
//   - a scene still loading when it stops being wanted is unloaded as soon as its load
//     completes (a preload is just that: loaded once, unwanted, dropped);
//   - an empty scene name is refused with an error line.
// Loads are additive and asynchronous. The build of a loaded scene happens at the end
// of a frame; at most ActivationsPerFrame builds are let through per frame, wanted
// scenes before preloads, so streaming never stacks several chunk builds in one frame.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "city/streaming/SceneField.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace taWorldManager {

enum class StreamState { Absent, Loading, Loaded, Unloading };
const char* ToString(StreamState state);

class WorldManager : public engine::Cloneable<WorldManager> {
 public:
  int ActivationsPerFrame = 1;

  // True when a scene of that name is loaded (a load still running does not count).
  static bool CheckSceneIsLoaded(const SceneField& scene);
  // Wants the scene: starts an additive load when it is absent.
  void LoadScene(const SceneField& scene);
  // No longer wants the scene: starts its unload when it is loaded.
  void UnloadScene(const SceneField& scene);
  // Loads the scene once without wanting it, so it is unloaded as soon as it is in.
  void PreloadScene(const SceneField& scene);

  StreamState StateOf(const std::string& sceneName) const;
  bool IsWanted(const std::string& sceneName) const;
  // Loads started so far (each a build of its scene), for checks and read-outs.
  int LoadsStarted() const { return _loadsStarted; }
  int ScenesLoaded() const;

  void Update() override;
  void OnDestroy() override;

 private:
  struct Entry {
    StreamState State = StreamState::Absent;
    bool Wanted = false;
    std::shared_ptr<engine::AsyncOperation> Operation;
  };
  bool Accepts(const SceneField& scene, const char* what) const;
  void StartLoad(const std::string& name, Entry& e);
  void StartUnload(const std::string& name, Entry& e);
  void Settle(const std::string& name, Entry& e);

  std::map<std::string, Entry> _scenes;
  int _loadsStarted = 0;
};

}  // namespace taWorldManager
