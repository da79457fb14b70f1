// The main loop. RunFrame is the one place where the order of a frame is written:
//
//   1. clock        advance frame time (fixed step in headless runs, measured when windowed)
//   2. dispatch     continuations posted by worker threads, then their log lines
//   3. input        devices resolve this frame's pressed/released state
//   4. UI events    pointer events reach the UI before the game reads input
//   5. physics      as many fixed steps as the accumulator holds; each step runs
//                   FixedUpdate of all, the physics simulation, then trigger and
//                   collision callbacks (bodies are never added mid-step)
//   6. Update       Start of new components first, then Update of all
//   7. routines     resumed after Update so they see this frame's state
//   8. tweens       after routines, so a tween started by one moves this frame
//   9. LateUpdate   cameras and followers read final poses
//  10. end          destroy queue, then scene loads requested this frame
//  11. render       windowed only
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

// The windowed platform layer plugs in here; headless runs have none.
class PlatformBackend {
 public:
  virtual ~PlatformBackend() = default;
  virtual void PumpEvents() = 0;     // feeds the input devices; may request quit
  virtual void Present() = 0;        // after the render hooks
  virtual double NowSeconds() = 0;   // real clock
};

class Application {
 public:
  static Application& Get();

  // Headless runs use a fixed frame time and a simulated real clock: deterministic.
  void SetHeadless(bool headless) { _headless = headless; }
  bool IsHeadless() const { return _headless; }
  void SetFrameTime(float seconds) { _frameTime = seconds; }
  float FrameTime() const { return _frameTime; }
  void SetBackend(std::unique_ptr<PlatformBackend> backend);
  PlatformBackend* Backend() const { return _backend.get(); }

  void RunFrame();
  void RunFrames(int count);
  // A scripted headless run waits, at the start of each frame, for the worker's
  // queued calls, so their results land at the same frame every run however fast the
  // frames go (backend calls would otherwise finish after any number of frames).
  void SetSettleWorkerEachFrame(bool settle) { _settleWorker = settle; }
  // Runs frames until the scaled clock has advanced by seconds.
  void RunFor(float seconds);

  // The application's version text ("" when the executable sets none).
  const std::string& Version() const { return _version; }
  void SetVersion(std::string version) { _version = std::move(version); }

  void Quit() { _quit = true; }
  bool QuitRequested() const { return _quit; }
  // Raised once by the executable when the game closes, before the scenes go.
  Event<> Quitting;
  int TargetFrameRate = -1;

  // Back to a fresh engine: scenes, time, queues, the test clock, culture and asset
  // root (tests call it between cases). The shared Random keeps its state: seed it
  // with Random::InitState.
  void Reset();

 private:
  bool _headless = true;
  float _frameTime = 1.f / 60.f;
  double _accumulator = 0;
  bool _droppingBacklog = false;  // the fixed-step backlog was dropped last frame
  double _lastReal = -1;
  bool _quit = false;
  bool _settleWorker = false;
  std::string _version;
  std::unique_ptr<PlatformBackend> _backend;
};

}  // namespace engine
