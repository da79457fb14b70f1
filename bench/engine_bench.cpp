// Engine frame cost: one headless frame (Application::RunFrame) of a scene whose
// 10,000 active components each override Update and FixedUpdate. Target: under 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace {

struct Ticker : engine::Component {
  float value = 0;
  int fixedSteps = 0;
  void FixedUpdate() override { ++fixedSteps; }
  void Update() override { value += 0.5f; }
};

void BM_HeadlessFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int perObject = static_cast<int>(state.range(1));
  // 60 fps: five fixed steps every six frames; 50 fps: one fixed step every frame.
  const float frameTime = 1.f / static_cast<float>(state.range(2));
  engine::MainThread::Adopt();
  engine::Log::SetStderrEnabled(false);
  auto& app = engine::Application::Get();
  app.Reset();
  app.SetHeadless(true);
  app.SetFrameTime(frameTime);
  for (int i = 0; i < count / perObject; ++i) {
    auto& o = engine::SceneObject::Create("ticker");
    for (int k = 0; k < perObject; ++k) o.AddComponent<Ticker>();
  }
  app.RunFrame();  // Start of every component
  for (auto _ : state) app.RunFrame();
  state.counters["components"] = engine::World::Get().ComponentCount();
  state.counters["fixed/frame"] = std::min(1.0, 50.0 / static_cast<double>(state.range(2)));
  app.Reset();
}

}  // namespace

// Args: components, components per object, frames per second.
BENCHMARK(BM_HeadlessFrame)
    ->ArgNames({"components", "perObject", "fps"})
    ->Args({10000, 1, 60})
    ->Args({10000, 10, 60})
    ->Args({10000, 1, 50})
    ->Unit(benchmark::kMicrosecond);
