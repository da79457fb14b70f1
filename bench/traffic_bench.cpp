// A headless city frame with road traffic: the city level, the bike ridden up the avenue
// by a steady rider and the pool of ten traffic cars all driving around it. One frame at
// 60 fps (five fixed steps every six frames). Target: under 0.25 ms a frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "bench/BenchCity.h"
#include "bike/input/BikeInput.h"
#include "bike/player/BikeEntity.h"
#include "bike/vehicle/VelkoBike.h"
#include "city/traffic/TrafficController.h"
#include "content/CityLevel.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/GameServicesController.h"
#include "framework/injection/Container.h"
#include "framework/services/GameInstaller.h"

using namespace engine;

namespace {

std::string gTrafficDataDir;
struct TrafficDataDirCleanup {
  ~TrafficDataDirCleanup() {
    if (!gTrafficDataDir.empty()) std::filesystem::remove_all(gTrafficDataDir);
  }
} gTrafficCleanup;

// Holds the avenue's middle at a steady part throttle, heading north.
void Steer(BikeInput& in, const VelkoBike::VelkoBike& bike) {
  const auto& tr = bike.GetTransform();
  float offset = tr.Position().x - content::CityLevel::AvenueX;
  float heading = Vec3::SignedAngle(Vec3::Forward(), Vec3::ProjectOnPlane(tr.Forward(), Vec3::Up()), Vec3::Up());
  in.Throttle = 0.4f;
  in.Horizontal = std::clamp(-0.08f * offset - 0.05f * heading, -1.f, 1.f);
}

void BM_CityTrafficFrame(benchmark::State& state) {
  auto& app = Application::Get();
  app.Reset();
  app.SetHeadless(true);
  bench_support::StartCity(gTrafficDataDir, "ridecity-traffic-bench-");

  auto* traffic = taJect::Container::Find<taTraffic::TrafficController>();
  auto* entity = FindObjectOfType<Game::Entities::BikeEntity>();
  auto* input = taJect::Container::Find<BikeInput>();
  if (!traffic || !entity || !entity->Bike || !input) {
    state.SkipWithError("no traffic, bike or input in the city");
    return;
  }
  VelkoBike::VelkoBike& bike = *entity->Bike;
  // Until the pool is out on the streets.
  for (int f = 0; f < 60 * 60 && traffic->CurrentActiveCarsCount < taTraffic::TrafficController::kPoolSize; ++f) {
    Steer(*input, bike);
    app.RunFrame();
  }
  int fewest = traffic->CurrentActiveCarsCount;
  for (auto _ : state) {
    Steer(*input, bike);
    app.RunFrame();
    fewest = std::min(fewest, traffic->CurrentActiveCarsCount);
  }
  state.counters["cars"] = traffic->CurrentActiveCarsCount;
  state.counters["fewest_cars"] = fewest;
  state.counters["bike_z"] = bike.GetTransform().Position().z;
  state.counters["crashed"] = bike.Crashed ? 1 : 0;
  app.Reset();
  Game::Services::GameServicesController::ResetAccountState();
}

}  // namespace

BENCHMARK(BM_CityTrafficFrame)->Unit(benchmark::kMicrosecond)->Iterations(1800);
