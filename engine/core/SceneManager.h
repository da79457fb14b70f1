// Scene registry and loading. Builders are registered by build index, path and name.
// A single load destroys the objects of every loaded scene (persistent ones survive);
// an additive load adds a scene. Loads requested during a frame happen at its end.
// Asynchronous loads report progress 0..0.9 over a few frames, hold at 0.9 while
// AllowSceneActivation is false, then build the scene and finish at 1.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

class AsyncOperation {
 public:
  float Progress() const { return _progress; }
  bool IsDone() const { return _done; }
  bool AllowSceneActivation = true;
  Event<AsyncOperation&> Completed;
  // Awaitable from a Routine.
  bool await_ready() const noexcept { return _done; }
  template <class H>
  void await_suspend(H h) const;
  void await_resume() const {}


 private:
  // Only the scene manager moves an operation on.
  friend struct AsyncOperationDriver;
  void SetProgress(float p) { _progress = p; }
  void Finish() {
    _progress = 1;
    _done = true;
    Completed.Invoke(*this);
  }
  float _progress = 0;
  bool _done = false;
};

class SceneManager {
 public:
  static void Register(int buildIndex, const std::string& path, const std::string& name, SceneBuilder builder);
  static bool HasScene(const std::string& nameOrPath);
  static bool HasScene(int buildIndex);
  static void ClearRegistry();

  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(const std::string& nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrPath,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);
  // Drops a load that has not been let through to build yet; it never finishes.
  static void CancelAsync(const AsyncOperation& operation);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene& scene);
  static int SceneCount();  // loaded scenes, not counting the persistent one
  static Scene* GetSceneAt(int index);
  static Scene* GetSceneByName(const std::string& name);
  static Scene* GetSceneByBuildIndex(int buildIndex);

  static Event<Scene&, LoadSceneMode>& SceneLoaded();
  static Event<Scene&>& SceneUnloaded();

  // The main loop advances asynchronous operations once per frame.
  static void AdvanceAsync();
};

}  // namespace engine

#include "engine/core/Routine.h"

namespace engine {
template <class H>
void AsyncOperation::await_suspend(H h) const {
  struct DoneWait : RoutineWait {
    const AsyncOperation* op;
    explicit DoneWait(const AsyncOperation* o) : op(o) {}
    bool Ready() override { return op->IsDone(); }
  };
  h.promise().wait = std::make_unique<DoneWait>(this);
}
}  // namespace engine
