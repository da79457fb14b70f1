// CPU side of a frame: gathering, culling and batching a city-sized scene, and one
// frame of sound for many sources. Run: build/release/bench/ridecity_bench
#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/app/Windowed.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderQueue.h"

using namespace engine;

namespace {

// Gives each benchmark an empty scene. The registry is cleared before the scene is registered, so
// repeated calls do not pile up entries, and the callback builds nothing because the benchmark
// adds its own objects.
void FreshScene() {
  MainThread::Adopt();
  Log::SetStderrEnabled(false);
  Application::Get().Reset();
  SceneManager::ClearRegistry();
  SceneManager::Register(990, "Bench/City", "BenchCity", [](Scene&) {});
  SceneManager::LoadScene("BenchCity");
}

// A grid of blocks of buildings, as the city level lays them out; a camera in a street.
void BuildCity(int buildings) {
  // One mesh and three materials are shared by all buildings, which gives the batching something
  // to merge.
  auto box = Mesh::Box();
  auto mats = std::vector<std::shared_ptr<Material>>{Material::Create("a", {0.8f, 0.7f, 0.6f}),
                                                     Material::Create("b", {0.5f, 0.55f, 0.6f}),
                                                     Material::Create("c", {0.7f, 0.4f, 0.3f})};
  // Rounded down, so the grid gets extra rows when the count is not a square: 1000 buildings give
  // 31 columns and 33 rows, the last holding 8. For zero buildings side is 0, but the loop that
  // divides by it does not run.
  int side = static_cast<int>(std::sqrt(static_cast<float>(buildings)));
  for (int i = 0; i < buildings; ++i) {
    auto& o = SceneObject::Create("Building");
    // Heights run from 6 to 35 in a fixed pattern, so each run measures the same city.
    float h = 6.f + static_cast<float>((i * 7) % 30);
    // Blocks stand 14 apart and are scaled to 10, leaving gaps of 4 as streets. Half the height as
    // y puts the base on the ground.
    o.GetTransform().SetPosition({(i % side) * 14.f - side * 7.f, h / 2, (i / side) * 14.f - side * 7.f});
    o.GetTransform().SetLocalScale({10, h, 10});
    o.AddComponent<MeshRenderer>(box, mats[i % 3]);
  }
  auto& cam = SceneObject::Create("Camera");
  cam.SetTag("MainCamera");
  cam.GetTransform().SetPosition({3, 2, 0});
  // With 5000 buildings the grid reaches about 490 from the centre, so the far plane leaves a good
  // part of it to be culled.
  cam.AddComponent<Camera>().FarClipPlane = 250;
  auto& sun = SceneObject::Create("Sun");
  sun.GetTransform().SetEulerAngles({50, 30, 0});
  sun.AddComponent<Light>();
  auto& ground = SceneObject::Create("Ground");
  ground.AddComponent<MeshRenderer>(Mesh::Plane(2000, 2000), Material::Create("asphalt", {0.3f, 0.3f, 0.32f}));
}

void BM_RenderQueueCity(benchmark::State& state) {
  FreshScene();
  BuildCity(static_cast<int>(state.range(0)));
  QualitySettings::SetQualityLevel(static_cast<int>(state.range(1)));
  size_t drawn = 0, batches = 0;
  for (auto _ : state) {
    // Nothing moves between iterations, so each one gathers the same scene again and the counts
    // kept from the last stand for all.
    FrameDescription f = RenderQueue::Build({1280, 720});
    drawn = static_cast<size_t>(f.Views[0].Visible);
    batches = f.Views[0].Opaque.size() + f.Shadows.Casters.size();
    benchmark::DoNotOptimize(f);
  }
  state.counters["visible"] = static_cast<double>(drawn);
  state.counters["batches"] = static_cast<double>(batches);
  Application::Get().Reset();
}
BENCHMARK(BM_RenderQueueCity)->Args({1000, 0})->Args({5000, 0})->Args({5000, 1})->Unit(benchmark::kMicrosecond);

// Whole windowed frames (gather, shadows, draw, composite, swap) at 1280 x 720 on
// whatever GL the machine has (Mesa's software renderer here); offscreen when there
// is no display. Args: buildings, quality level, render scale in percent.
void BM_GlFrameCity(benchmark::State& state) {
  FreshScene();
  WindowOptions o;
  o.Width = 1280;
  o.Height = 720;
  o.VSync = false;
  o.AllowOffscreen = true;
  auto start = StartWindowed(o, false);
  if (!start.Ok) {
    state.SkipWithError(start.Error.c_str());
    return;
  }
  BuildCity(static_cast<int>(state.range(0)));
  QualitySettings::SetQualityLevel(static_cast<int>(state.range(1)));
  // Set after the quality level, because it changes the pipeline that is current at that moment;
  // 75 becomes a scale of 0.75.
  QualitySettings::CurrentPipeline().RenderScale = static_cast<float>(state.range(2)) / 100.f;
  auto& app = Application::Get();
  // Run before the timed loop, so the benchmark's own timing leaves out the cost of the first
  // frames.
  app.RunFrames(5);
  for (auto _ : state) app.RunFrame();
  // The summary and the draw count come from the backend, so they are taken before StopWindowed.
  auto summary = SummarizeFrameTimes(start.Backend->FrameTimes());
  state.counters["median_ms"] = summary.MedianMs;
  state.counters["p95_ms"] = summary.P95Ms;
  state.counters["draws"] = start.Backend->GetRenderer().LastStats().DrawCalls;
  StopWindowed();
  Application::Get().Reset();
}
BENCHMARK(BM_GlFrameCity)->Args({5000, 0, 100})->Args({5000, 1, 100})->Args({5000, 1, 75})->Unit(benchmark::kMillisecond)->Iterations(120);

void BM_AudioFrame(benchmark::State& state) {
  FreshScene();
  auto clip = ClipSynth::Noise("bed", 1, NoiseColor::Pink);
  for (int i = 0; i < state.range(0); ++i) {
    auto& o = SceneObject::Create("Speaker");
    o.GetTransform().SetPosition({static_cast<float>(i), 0, 5});
    auto& s = o.AddComponent<AudioSource>();
    s.SetClip(clip);
    // Looping keeps the sources playing however many ticks the benchmark runs; otherwise the clip
    // could end and later ticks would have less to do.
    s.SetLoop(true);
    s.SetSpatialBlend(1);
    s.Play();
  }
  // Ticks the audio system directly instead of running whole frames, so rendering and component
  // updates stay out of the figure.
  for (auto _ : state) AudioSystem::Get().Tick(1.f / 60.f);
  Application::Get().Reset();
}
BENCHMARK(BM_AudioFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
