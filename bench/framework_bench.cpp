// Container lookups and signal raises: the two calls game code makes most often.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Object.h"
#include "framework/injection/Container.h"
#include "framework/signals/GameSignals.h"
#include "framework/signals/SignalSystem.h"

namespace {

struct BenchController : engine::Object {
  int Value = 1;
};

// Resolve of a scene binding of an engine object (life-token check included).
void BM_ContainerResolveScene(benchmark::State& state) {
  taJect::Container::Initialize();
  BenchController controller;
  taJect::Container::Bind<BenchController>().To(&controller);
  for (auto _ : state) {
    BenchController* c = taJect::Container::Resolve<BenchController>();
    benchmark::DoNotOptimize(c);
  }
  taJect::Container::Initialize();
}
BENCHMARK(BM_ContainerResolveScene);

// Trigger of a signal with 10 listeners.
void BM_SignalTrigger10(benchmark::State& state) {
  Game::Signals::SignalSystem bus;
  int heard = 0;
  for (int i = 0; i < 10; ++i) bus.Listen<Game::Signals::CloseCallSignal>([&heard] { ++heard; });
  for (auto _ : state) {
    bus.Trigger<Game::Signals::CloseCallSignal>();
    benchmark::DoNotOptimize(heard);
  }
}
BENCHMARK(BM_SignalTrigger10);

// The same on an own event-list signal (atomic list swap on add and remove).
void BM_EventSignalTrigger10(benchmark::State& state) {
  Game::Signals::SignalSystem bus;
  int heard = 0;
  for (int i = 0; i < 10; ++i) bus.Listen<Game::Signals::GamePausedSignal>([&heard] { ++heard; });
  for (auto _ : state) {
    bus.Trigger<Game::Signals::GamePausedSignal>();
    benchmark::DoNotOptimize(heard);
  }
}
BENCHMARK(BM_EventSignalTrigger10);

}  // namespace
