/*
 * Connects the game's content to the engine under names and indices. RegisterAll hands over build
 * functions for scenes, along with templates, icons and sounds, so that they can later be
 * requested by path, index or name. SceneName turns loosely typed text into one of the registered
 * names, and InstallHooks supplies the binding functions for the global controllers.
 */
#include "content/Content.h"

#include "content/PoseIcons.h"

#include "bike/customization/CustomizationSerializer.h"
#include "bike/player/PlayerLevelSystem.h"
#include "content/BikeCustomization.h"
#include "content/BootScene.h"
#include "content/HouseScene.h"
#include "content/CustomizationScene.h"
#include "content/LoadingScene.h"
#include "content/BikeSounds.h"
#include "content/BikeTemplates.h"
#include "content/CityLevel.h"
#include "content/DailyPanel.h"
#include "content/DealershipScene.h"
#include "content/ConsoleContent.h"
#include "content/GameServices.h"
#include "content/GameplayBikes.h"
#include "content/RiderChooserScene.h"
#include "content/RiderGear.h"
#include "content/RiderTemplates.h"
#include "content/StoreScene.h"
#include "content/TestTrack.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/audio/GeneratedSounds.h"
#include "framework/boot/GameServicesController.h"
#include "framework/state/PlayerHouseCatalogue.h"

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

// Both sides go through Loose before comparing, so "TEST_track" and "Test Track" both become
// "testtrack". House scenes are not in the list, so their names come back as typed.
std::string SceneName(const std::string& typed) {
  for (const char* name :
       {"Boot", "Test Track", "city", "Dailies", "Rider Chooser", CustomizationScene::Name, "Dealership", "Store"})
    if (Loose(typed) == Loose(name)) return name;
  return typed;
}

void RegisterAll() {
  Game::Audio::RegisterGeneratedSounds();
  RegisterCustomizationModels();
  engine::SceneManager::Register(kBootScene, BootScene::Path, BootScene::Name, BootScene::Build);
  // The hub: every house of the catalogue, by its path (build indices 20 and up).
  int houseIndex = 20;
  if (auto houses = Code::Housing::PlayerHouseCatalogue::Load())
    for (const auto& house : houses->Houses) {
      const std::string& path = house.SceneReference;
      // Houses that share a scene path register it once. A skipped house does not advance
      // houseIndex, so the indices stay consecutive.
      if (path.empty() || engine::SceneManager::HasScene(path)) continue;
      // The name is the part after the last slash: "A/B" gives "B". Without a slash, rfind returns
      // npos, adding 1 wraps to 0 and the whole path becomes the name.
      engine::SceneManager::Register(houseIndex++, path, path.substr(path.rfind('/') + 1), HouseScene::Build);
    }
  LoadingScene::Register();
  RegisterBikeTemplates();
  RegisterGameplayBikes();
  RegisterRiderTemplates();
  RegisterPoseIcons();
  RegisterHelmetTemplates();
  RegisterGearIcons();
  RegisterBikeSounds();
  CustomizationScene::Register();
  engine::SceneManager::Register(RiderChooserScene::kIndex, RiderChooserScene::Path, RiderChooserScene::Name,
                                 RiderChooserScene::Build);
  engine::SceneManager::Register(kCityLevelScene, CityLevel::Path, CityLevel::Name, CityLevel::Build);
  engine::SceneManager::Register(kTestTrackScene, "Scenes/Test Track", "Test Track", TestTrack::Build);
  engine::SceneManager::Register(kDailiesScene, "Scenes/Dailies", "Dailies", BuildDailiesScene);
  DealershipScene::Register();
  StoreScene::Register();
}

Code::GlobalControllers::InstallHooks InstallHooks() {
  Code::GlobalControllers::InstallHooks hooks;
  hooks.BindCustomizationSerializer = &Code::Customization::CustomizationSerializer::BindPermanently;
  // The lambda gives the hook a call without arguments and drops any result.
  hooks.BindPlayerLevelSystem = [] { Game::Systems::PlayerLevelSystem::BindPermanent(); };
  return hooks;
}

}  // namespace content
