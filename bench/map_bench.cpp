// World map and store figures: drawing the city's map picture (once per run, when the
// hub is first built) and reading the store's listing (each time the
// store opens).
#include <benchmark/benchmark.h>

#include "content/CityMapPicture.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/render/Texture.h"
#include "menus/store/InAppStoreListing.h"

namespace {

void FreshEngine() {
  engine::MainThread::Adopt();
  engine::Log::SetStderrEnabled(false);
  engine::Application::Get().Reset();
  engine::Application::Get().SetHeadless(true);
}

void BM_CityMapPicture(benchmark::State& state) {
  FreshEngine();
  for (auto _ : state) {
    engine::Textures::Remove(content::CityMapPicture::kTexture);
    benchmark::DoNotOptimize(content::CityMapPicture::Ensure());
  }
}
BENCHMARK(BM_CityMapPicture)->Unit(benchmark::kMillisecond);

void BM_StoreListingLoad(benchmark::State& state) {
  FreshEngine();
  for (auto _ : state) benchmark::DoNotOptimize(Code::InAppPurchase::InAppStoreListing::Load());
}
BENCHMARK(BM_StoreListingLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
