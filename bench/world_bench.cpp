// The streamed city: a headless ride of 2.8 km east along the z = 530 arterial (the
// industrial zone, the avenue grid, downtown, the beach) timing every frame, the frames
// that build a chunk apart, with the peak memory of the process; and whole windowed
// frames at 1280 x 720 at the start, downtown and on the favela hill.
// Run: build/release/bench/ridecity_bench --benchmark_filter=BM_World
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchCity.h"
#include "bike/input/BikeInput.h"
#include "bike/player/BikeEntity.h"
#include "bike/vehicle/VelkoBike.h"
#include "city/streaming/WorldManager.h"
#include "content/CityDistricts.h"
#include "content/CityLevel.h"
#include "content/CityWorld.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/app/Windowed.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/GameServicesController.h"
#include "framework/injection/Container.h"
#include "framework/services/GameInstaller.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

std::string gWorldDataDir;

double PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    std::string rest;
    std::getline(status, rest);
  }
  return 0;
}

void StartCity() { bench_support::StartCity(gWorldDataDir, "ridecity-world-bench-"); }

void Stop() {
  Application::Get().Reset();
  Game::Services::GameServicesController::ResetAccountState();
  std::error_code ec;
  if (!gWorldDataDir.empty()) std::filesystem::remove_all(gWorldDataDir, ec);
}

void Place(VelkoBike::VelkoBike& bike, const Vec3& at, float yaw) {
  bike.GetTransform().SetPosition(at);
  bike.GetTransform().SetEulerAngles({0, yaw, 0});
  if (auto* body = bike.Body()) {
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
}

// Holds the bike at a spot until its chunk is in (and a few frames more).
void PlaceWhenLoaded(VelkoBike::VelkoBike& bike, const Vec3& at, float yaw) {
  auto* world = FindObjectOfType<taWorldManager::WorldManager>();
  int i, j;
  content::CityWorld::ChunkAt(at.x, at.z, i, j);
  for (int f = 0; f < 300; ++f) {
    Place(bike, at, yaw);
    Application::Get().RunFrame();
    if (world && world->StateOf(content::CityWorld::ChunkName(i, j)) == taWorldManager::StreamState::Loaded && f > 30)
      break;
  }
  Place(bike, at, yaw);
}

void BM_WorldStreamingRide(benchmark::State& state) {
  const float lineZ = 530, startX = -1430, endX = 1392;
  for (auto _ : state) {
    Application::Get().Reset();
    Application::Get().SetHeadless(true);
    StartCity();
    auto* entity = FindObjectOfType<Game::Entities::BikeEntity>();
    auto* input = taJect::Container::Find<BikeInput>();
    if (!entity || !entity->Bike || !input) {
      state.SkipWithError("no bike in the city");
      return;
    }
    auto& bike = *entity->Bike;
    auto& app = Application::Get();
    app.RunFrames(60);  // the warm-up preloads
    PlaceWhenLoaded(bike, {startX, 0.3f, lineZ}, 90);
    int built = 0;
    int listener = SceneManager::SceneLoaded().Add([&](Scene&, LoadSceneMode) { ++built; });
    std::vector<double> steady, building;
    int frames = 0, restarts = 0;
    float lastX = startX;
    while (bike.GetTransform().Position().x < endX && frames < 60 * 300) {
      const auto& tr = bike.GetTransform();
      float right = lineZ - tr.Position().z;
      float heading = Vec3::SignedAngle(Vec3::Right(), Vec3::ProjectOnPlane(tr.Forward(), Vec3::Up()), Vec3::Up());
      input->Throttle = 1;
      input->Horizontal = std::clamp(-0.08f * right - 0.05f * heading, -1.f, 1.f);
      // A crash into the traffic: back on the line a little ahead, as a player would restart.
      if (bike.Crashed || (frames % 120 == 0 && frames > 0 && tr.Position().x < lastX + 1)) {
        bike.ResetBike();
        Place(bike, {tr.Position().x + 15, 0.3f, lineZ}, 90);
        ++restarts;
      }
      if (frames % 120 == 0) lastX = tr.Position().x;
      int before = built;
      auto t0 = Clock::now();
      app.RunFrame();
      double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
      (built != before ? building : steady).push_back(us);
      ++frames;
    }
    SceneManager::SceneLoaded().Remove(listener);
    std::sort(steady.begin(), steady.end());
    std::sort(building.begin(), building.end());
    state.counters["ridden_m"] = bike.GetTransform().Position().x - startX;
    state.counters["frames"] = frames;
    state.counters["restarts"] = restarts;
    state.counters["chunks_built"] = static_cast<double>(building.size());
    state.counters["median_us"] = steady.empty() ? 0 : steady[steady.size() / 2];
    state.counters["p99_us"] = steady.empty() ? 0 : steady[steady.size() * 99 / 100];
    state.counters["build_frame_median_us"] = building.empty() ? 0 : building[building.size() / 2];
    state.counters["build_frame_max_us"] = building.empty() ? 0 : building.back();
    state.counters["peak_rss_mb"] = PeakResidentMb();
    Stop();
  }
}
BENCHMARK(BM_WorldStreamingRide)->Unit(benchmark::kMillisecond)->Iterations(1);

// Whole windowed frames of the city at 1280 x 720 (Mesa's software renderer here;
// offscreen without a display), the bike standing. Arg: 0 the start at the first house,
// 1 downtown with its traffic, 2 the favela hill.
void BM_WorldWindowedFrame(benchmark::State& state) {
  Application::Get().Reset();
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
  StartCity();
  auto* entity = FindObjectOfType<Game::Entities::BikeEntity>();
  if (!entity || !entity->Bike) {
    state.SkipWithError("no bike in the city");
    StopWindowed();
    return;
  }
  const auto& spots = content::CityDistricts::RespawnSpots();
  auto spotOf = [&](content::District d) {
    for (const auto& s : spots)
      if (s.Where == d) return s;
    return spots.front();
  };
  auto& app = Application::Get();
  app.RunFrames(60);
  if (state.range(0) == 1) {
    auto s = spotOf(content::District::Downtown);
    PlaceWhenLoaded(*entity->Bike, s.Position, s.Yaw);
  } else if (state.range(0) == 2) {
    auto s = spotOf(content::District::Favela);
    PlaceWhenLoaded(*entity->Bike, s.Position, s.Yaw);
  }
  app.RunFrames(240);  // the traffic out on the streets
  size_t skip = start.Backend->FrameTimes().size();
  for (auto _ : state) app.RunFrame();
  const auto& times = start.Backend->FrameTimes();
  auto summary = SummarizeFrameTimes(std::vector<double>(times.begin() + static_cast<long>(std::min(skip, times.size())), times.end()));
  state.counters["median_ms"] = summary.MedianMs;
  state.counters["p95_ms"] = summary.P95Ms;
  state.counters["draws"] = start.Backend->GetRenderer().LastStats().DrawCalls;
  state.counters["triangles"] = static_cast<double>(start.Backend->GetRenderer().LastStats().Triangles);
  StopWindowed();
  Stop();
}
BENCHMARK(BM_WorldWindowedFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
