// One physics step of one ridden bike on the test track: the starter bike cruising at
// full throttle in top gear (controller, engine step, two wheel colliders and the body
// in the physics world). Target: < 20 us.
//   BM_BikePhysicsStep       a whole frame at 50 frames/s = one physics step of the world
//   BM_BikeControllerStep    the controller's own physics step alone (no world step)
#include <benchmark/benchmark.h>

#include "bench/BenchTrack.h"
#include "bike/input/BikeInput.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/app/Application.h"

namespace {

using bench_support::KeepOnTheStraight;
using Ride = bench_support::TrackRide;

Ride StartRide() { return bench_support::StartTestTrack("ridecity-bike-bench"); }

void EndRide(benchmark::State& state, const Ride& ride) {
  state.counters["kph"] = ride.bike->CurrentAirSpeedKph();
  state.counters["gear"] = ride.bike->CurrentGear() + 1;
  bench_support::EndTestTrack();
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
      KeepOnTheStraight(*ride.bike);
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
