// One physics step of one ridden bike on the test track: the starter bike cruising at
// full throttle in top gear (controller, engine step, two wheel colliders and the body
// in the physics world). Target: < 20 us.
//   BM_BikePhysicsStep       a whole frame at 50 frames/s = one physics step of the world
//   BM_BikeControllerStep    the controller's own physics step alone (no world step)
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "bike/input/BikeInput.h"
#include "bike/vehicle/VelkoBike.h"
#include "content/Content.h"
#include "content/TestTrack.h"
#include "content/TestTrackRider.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "framework/injection/Container.h"

namespace {

struct Ride {
  VelkoBike::VelkoBike* bike = nullptr;
  BikeInput* input = nullptr;
};

// Back to the start of the straight, keeping speed and pose, before it runs out.
void KeepOnTheStraight(const Ride& ride) {
  auto& tr = ride.bike->GetTransform();
  engine::Vec3 p = tr.Position();
  if (p.z < content::TestTrack::StraightLength - 400) return;
  tr.SetPosition({p.x, p.y, content::TestTrack::Start.z + (p.z - std::floor(p.z))});
}

// The test track with its rider, brought up to speed in top gear.
Ride StartRide() {
  engine::MainThread::Adopt();
  engine::Log::SetStderrEnabled(false);
  auto& app = engine::Application::Get();
  app.Reset();
  app.SetHeadless(true);
  app.SetFrameTime(0.02f);
  engine::Time::SetFixedDeltaTime(0.02f);
  auto dir = std::filesystem::temp_directory_path() / "ridecity-bike-bench";
  std::filesystem::remove_all(dir);
  engine::SettingsStore::SetDataDirectory(dir.string());
  taJect::Container::Initialize();
  content::RegisterAll();
  engine::SceneManager::LoadScene("Test Track");
  app.RunFrames(1);
  Ride ride;
  ride.bike = engine::FindObjectOfType<VelkoBike::VelkoBike>();
  ride.input = &engine::FindObjectOfType<content::TestTrackRider>()->Input();
  // 25 s through the gears to top speed; the throttle is written every frame, as the
  // controls do (an upshift cuts it in the record).
  for (int i = 0; i < 50 * 25; ++i) {
    ride.input->Throttle = 1;
    app.RunFrame();
  }
  KeepOnTheStraight(ride);
  return ride;
}

void EndRide(benchmark::State& state, const Ride& ride) {
  state.counters["kph"] = ride.bike->CurrentAirSpeedKph();
  state.counters["gear"] = ride.bike->CurrentGear() + 1;
  engine::Application::Get().Reset();
  engine::SettingsStore::SetDataDirectory("");
}

void BM_BikePhysicsStep(benchmark::State& state) {
  Ride ride = StartRide();
  auto& app = engine::Application::Get();
  int frames = 0;
  for (auto _ : state) {
    ride.input->Throttle = 1;
    app.RunFrame();  // one frame = exactly one physics step here
    if (++frames % 1000 == 0) {
      state.PauseTiming();
      KeepOnTheStraight(ride);
      state.ResumeTiming();
    }
  }
  EndRide(state, ride);
}

void BM_BikeControllerStep(benchmark::State& state) {
  Ride ride = StartRide();
  for (auto _ : state) {
    ride.input->Throttle = 1;
    ride.bike->FixedUpdate();
  }
  EndRide(state, ride);
}

}  // namespace

BENCHMARK(BM_BikePhysicsStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BikeControllerStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
