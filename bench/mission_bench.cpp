// A frame of the city level with a story mission leg running against the same frame
// without a mission (free ride), the bike standing at the set's start; and the
// mission's own per-frame work alone (the story system's tick and the HUD's update).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "bike/player/PlayerLevelSystem.h"
#include "city/missions/DeliveryMissionSystem.h"
#include "city/missions/MissionCanvas.h"
#include "content/CityLevel.h"
#include "content/Content.h"
#include "content/MissionContent.h"
#include "content/MissionStandIns.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/services/GameInstaller.h"

namespace {

// Measures the city level through whole frames and through the mission calls alone, with all
// set-up kept out of the timed loops. StartCity resets the engine, points the settings at an
// emptied temporary folder, fills the container, picks the run and only then loads the scene. It
// returns the folder because Stop needs it to clean up. Both benchmarks go through this pair and
// look up the mission system once the scene has loaded.
std::filesystem::path StartCity(std::optional<int> storySet) {
  engine::MainThread::Adopt();
  engine::Log::SetStderrEnabled(false);
  auto& app = engine::Application::Get();
  app.Reset();
  app.SetHeadless(true);
  app.SetFrameTime(1.f / 60.f);
  auto dir = std::filesystem::temp_directory_path() / "ridecity-mission-bench";
  std::filesystem::remove_all(dir);
  engine::SettingsStore::SetDataDirectory(dir.string());
  engine::SettingsStore::Reload();
  taJect::Container::Initialize();
  content::RegisterAll();
  Code::GlobalControllers::GameInstaller::Install(content::InstallHooks());
  content::EnsureRunServices();
  content::ChooseRun(storySet);
  engine::SceneManager::LoadScene(content::CityLevel::Name);
  app.RunFrames(2);
  if (storySet) {
    // The key is tapped after two frames of the loaded scene and gets two more to take effect, so
    // all four stay out of the timing.
    content::MissionPanelKeys::Tap("start");
    app.RunFrames(2);
  }
  return dir;
}

void Stop(const std::filesystem::path& dir) {
  // The reset comes first, so the scene is torn down while its settings folder still exists.
  engine::Application::Get().Reset();
  engine::SettingsStore::SetDataDirectory("");
  std::filesystem::remove_all(dir);
}

void BM_CityFrame(benchmark::State& state) {
  bool mission = state.range(0) != 0;
  auto dir = StartCity(mission ? std::optional<int>(1) : std::nullopt);
  auto& app = engine::Application::Get();
  Game::Systems::DeliveryMissionSystem* story = nullptr;
  if (auto* loop = taJect::Container::Resolve<Game::Systems::Level::LevelUpdateSystem>()) loop->TryGetSystem(story);
  for (auto _ : state) app.RunFrame();
  // With no loop system to resolve, story stays null and the counter reads 0.
  state.counters["onMission"] = story && story->OnMission ? 1 : 0;
  Stop(dir);
}

void BM_MissionFrameWork(benchmark::State& state) {
  auto dir = StartCity(1);
  Game::Systems::DeliveryMissionSystem* story = nullptr;
  taJect::Container::Resolve<Game::Systems::Level::LevelUpdateSystem>()->TryGetSystem(story);
  auto* canvas = engine::FindObjectOfType<Game::Presenters::MissionCanvas>(true);
  for (auto _ : state) {
    story->Tick();
    canvas->Update();
    // A leg that ran out of time could end and leave later passes less to do, so 0.98 left, for
    // example, goes back to 60.
    if (story->Current->Time < 1) story->Current->Time = 60;  // keep a live countdown
  }
  state.counters["onMission"] = story->OnMission ? 1 : 0;
  Stop(dir);
}

}  // namespace

BENCHMARK(BM_CityFrame)->Arg(0)->Arg(1)->ArgName("mission")->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_MissionFrameWork)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
