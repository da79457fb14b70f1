// Boot to the hub from a fresh data folder, in process: the content registered, the
// permanent services installed, the boot scene loaded, then frames until the hub's main
// menu has started (the embedded backend opened, a guest start, the house scene built).
// Reports the frames it took as a counter.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/GameServicesController.h"
#include "framework/injection/Container.h"
#include "framework/services/GameInstaller.h"
#include "menus/menu/MainMenuController.h"

namespace {

void BM_BootToHubFromAFreshDataFolder(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogType::Error);
  engine::CredentialStore::UseBackend(engine::CredentialBackend::File);
  double frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string dir = (std::filesystem::temp_directory_path() / "ridecity-boot-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
      state.SkipWithError("mkdtemp failed");
      break;
    }
    auto& app = engine::Application::Get();
    app.Reset();
    state.ResumeTiming();

    app.SetHeadless(true);
    app.SetSettleWorkerEachFrame(true);
    Game::Services::GameServicesController::ResetAccountState();
    engine::SettingsStore::SetDataDirectory(dir);
    content::RegisterAll();
    taJect::Container::Initialize();
    Code::GlobalControllers::GameInstaller::Install(content::InstallHooks());
    engine::SceneManager::LoadScene(content::kBootScene);
    int n = 0;
    while (n < 600) {
      app.RunFrame();
      ++n;
      auto* menu = engine::FindObjectOfType<Game::Menus::MainMenuController>();
      if (menu && menu->EngineState().started) break;
    }
    frames = n;

    state.PauseTiming();
    app.Reset();
    engine::SettingsStore::SetDataDirectory("");
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_BootToHubFromAFreshDataFolder)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
