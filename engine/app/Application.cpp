/*
 * Drives the engine one frame at a time. RunFrame writes the shared clock first, and the World's
 * updates, routines and phase hooks then run on those values in a fixed order. RunFrames and
 * RunFor only repeat it, stopping once quit is requested. The physics backlog and the last clock
 * sample carry over between frames until Reset clears them.
 */
#include "engine/app/Application.h"

#include "engine/core/Async.h"

#include <algorithm>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

Application& Application::Get() {
  static Application a;
  return a;
}

void Application::SetBackend(std::unique_ptr<PlatformBackend> backend) {
  _backend = std::move(backend);
  // -1 means no earlier sample, so the first frame on a new backend uses _frameTime instead of a
  // difference between unrelated clocks.
  _lastReal = -1;
}

void Application::RunFrame() {
  World& w = World::Get();
  Time::Clock& clock = Time::Internal();

  // 1. clock
  float realDt = _frameTime;
  if (!_headless && _backend) {
    double now = _backend->NowSeconds();
    if (_lastReal >= 0) realDt = static_cast<float>(now - _lastReal);
    _lastReal = now;
  }
  // A long stall counts as maximumDeltaTime and a clock that steps back as 0. The realtime total
  // adds this clamped value too.
  realDt = std::clamp(realDt, 0.f, clock.maximumDeltaTime);
  ++clock.frameCount;
  clock.unscaledDeltaTime = realDt;
  clock.deltaTime = realDt * clock.timeScale;
  clock.unscaledTime += realDt;
  clock.realtime += realDt;
  clock.time += clock.deltaTime;

  w.SetInFrame(true);
  // 2. dispatch (after the worker's calls, in a settled headless run)
  if (_settleWorker) WaitForWorkerIdle();
  MainThread::Drain();
  Log::FlushPending();
  // 3. input (the backend feeds devices first)
  if (_backend) _backend->PumpEvents();
  w.RunHooks(FramePhase::BeginFrame, clock.deltaTime);
  // 4. UI events
  w.RunHooks(FramePhase::UIEvents, clock.deltaTime);
  // 5. physics
  _accumulator += clock.deltaTime;
  int steps = 0;
  // The small slack lets a step run when rounding leaves the sum a hair short. With a 0.02 step,
  // 0.05 of backlog runs two steps and keeps 0.01 for the next frame.
  while (_accumulator + 1e-7 >= clock.fixedDeltaTime && steps < 16) {
    _accumulator -= clock.fixedDeltaTime;
    ++steps;
    clock.inFixedStep = true;
    clock.fixedTime += clock.fixedDeltaTime;
    w.FixedUpdateAll();
    w.RunHooks(FramePhase::PhysicsSimulate, clock.fixedDeltaTime);
    w.RunHooks(FramePhase::PhysicsCallbacks, clock.fixedDeltaTime);
    clock.inFixedStep = false;
  }
  // Spiral of death: drop the backlog. Said once when it starts, not every frame it lasts.
  bool dropping = steps == 16 && _accumulator > 1e-6;
  if (dropping && !_droppingBacklog)
    Log::Warning("Physics fell behind: dropped " + std::to_string(_accumulator) +
                     " s of fixed steps (16 steps a frame at most)",
                 "Application");
  _droppingBacklog = dropping;
  if (steps == 16) _accumulator = 0;
  // 6. Update
  w.UpdateAll();
  // 7. routines
  w.RunRoutines();
  // 8. tweens
  w.RunHooks(FramePhase::AfterUpdate, clock.deltaTime);
  // 9. LateUpdate
  w.LateUpdateAll();
  // 10. end of frame
  SceneManager::AdvanceAsync();
  w.EndOfFrame();
  w.SetInFrame(false);
  // 11. render
  if (!_headless) {
    w.RunHooks(FramePhase::Render, clock.deltaTime);
    if (_backend) _backend->Present();
  }
}

void Application::RunFrames(int count) {
  for (int i = 0; i < count && !_quit; ++i) RunFrame();
}

void Application::RunFor(float seconds) {
  double end = Time::TimeAsDouble() + seconds - 1e-6;
  // Scaled time stands still while timeScale is 0, so the guard is what ends the loop then.
  int guard = 0;
  while (Time::TimeAsDouble() < end && !_quit && guard++ < 10000000) RunFrame();
}

void Application::Reset() {
  World::Get().Reset();
  // The backend, headless flag, frame time and version are left as they were.
  Time::Reset();
  _accumulator = 0;
  _droppingBacklog = false;
  _lastReal = -1;
  _quit = false;
  _settleWorker = false;
  Quitting.Clear();
  TargetFrameRate = -1;
  Clock::Clear();
  Resources::SetRoot("");
  Culture::SetCurrent(Culture::Invariant());
}

}  // namespace engine
