/*
 * Brings the city level up inside the current process so that a benchmark can time it. Account
 * state and settings are refreshed first, then the container, content and services are set up, and
 * the scene is loaded last.
 */
#include "bench/BenchCity.h"

#include <unistd.h>

#include <filesystem>

#include "content/CityLevel.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/GameServicesController.h"
#include "framework/injection/Container.h"
#include "framework/services/GameInstaller.h"

namespace bench_support {

void StartCity(std::string& dataDir, const char* prefix) {
  engine::MainThread::Adopt();
  engine::Log::SetStderrEnabled(false);
  // Only the first call clears and selects the folder. Later calls pass the same string back, so
  // the folder keeps its contents and Reload below reads the settings again.
  if (dataDir.empty()) {
    dataDir = (std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dataDir);
    engine::SettingsStore::SetDataDirectory(dataDir);
  }
  auto& app = engine::Application::Get();
  app.SetFrameTime(1.f / 60.f);
  Game::Services::GameServicesController::ResetAccountState();
  engine::SettingsStore::Reload();
  taJect::Container::Initialize();
  content::RegisterAll();
  Code::GlobalControllers::GameInstaller::Install();
  content::EnsureRunServices();
  engine::SceneManager::LoadScene(content::CityLevel::Name);
  app.RunFrames(2);
}

}  // namespace bench_support
