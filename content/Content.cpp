#include "content/Content.h"

#include "bike/customization/CustomizationSerializer.h"
#include "bike/player/PlayerLevelSystem.h"
#include "content/BikeCustomization.h"
#include "content/BikeTemplates.h"
#include "content/CityLevel.h"
#include "content/ConsoleContent.h"
#include "content/RideStandIns.h"
#include "content/TestTrack.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/boot/GameServicesController.h"

#include <cctype>

namespace content {

namespace {
std::string Loose(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '-' && c != '_') out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}
}  // namespace

std::string SceneName(const std::string& typed) {
  for (const char* name : {"Boot", "Test Track", "city"})
    if (Loose(typed) == Loose(name)) return name;
  return typed;
}

void RegisterAll() {
  RegisterCustomizationModels();
  // The boot scene: the debug console and the holders of the save record and the
  // account (both kept for the whole run); the login flow comes with it later.
  engine::SceneManager::Register(kBootScene, "Scenes/Boot", "Boot", [](engine::Scene&) {
    BuildConsole();
    auto& services = engine::SceneObject::Create("Boot Services");
    services.AddComponent<Game::Services::CloudSavingService>();
    services.AddComponent<Game::Services::GameServicesController>();
  });
  RegisterBikeTemplates();
  RegisterGameplayBikes();
  engine::SceneManager::Register(kCityLevelScene, CityLevel::Path, CityLevel::Name, CityLevel::Build);
  engine::SceneManager::Register(kTestTrackScene, "Scenes/Test Track", "Test Track", TestTrack::Build);
}

Code::GlobalControllers::InstallHooks InstallHooks() {
  Code::GlobalControllers::InstallHooks hooks;
  hooks.BindCustomizationSerializer = &Code::Customization::CustomizationSerializer::BindPermanently;
  hooks.BindPlayerLevelSystem = [] { Game::Systems::PlayerLevelSystem::BindPermanent(); };
  return hooks;
}

}  // namespace content
