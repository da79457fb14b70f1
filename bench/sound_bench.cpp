// The game's generated sounds: what making a clip costs the first time a scene asks
// for it (the city asks for its music track and the pass-by clips while it loads).
#include <benchmark/benchmark.h>

#include "engine/audio/AudioResources.h"
#include "framework/audio/GeneratedSounds.h"

namespace {

void MakeClip(benchmark::State& state, const char* path) {
  Game::Audio::RegisterGeneratedSounds();
  for (auto _ : state) {
    engine::AudioResources::ClearCache();
    auto clip = engine::AudioResources::Load(path);
    benchmark::DoNotOptimize(clip);
    state.counters["seconds"] = clip ? clip->Length() : 0.f;
  }
  engine::AudioResources::ClearCache();
}

void BM_MusicLoop(benchmark::State& state) { MakeClip(state, "music/Avenida"); }
void BM_Whoosh(benchmark::State& state) { MakeClip(state, "Whoosh02"); }
void BM_Jingle(benchmark::State& state) { MakeClip(state, "sfx/mission_complete"); }

BENCHMARK(BM_MusicLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Whoosh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Jingle)->Unit(benchmark::kMillisecond);

}  // namespace
