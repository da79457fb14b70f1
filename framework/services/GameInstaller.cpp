/*
 * Fills the container's permanent table at start-up and implements the level-exit calls that read
 * it back later. Install constructs and binds one service after the other, so a constructor cannot
 * count on finding a service bound further down. ResetMissionChoice resolves the GameData bound
 * here, and LoadHouseScene hands over to LoadPlayerHouse, which needs the house catalogue from
 * this table.
 */
#include "framework/services/GameInstaller.h"

#include <memory>

#include "framework/injection/Container.h"
#include "framework/services/GameAudioController.h"
#include "framework/services/GetWebTimeService.h"
#include "framework/services/LevelExitServices.h"
#include "framework/services/LoadPlayerHouse.h"
#include "framework/services/ServicesController.h"
#include "framework/state/BikeData.h"
#include "framework/state/GameData.h"
#include "framework/state/PaintMaterialCatalogue.h"
#include "framework/state/PlayerHouseCatalogue.h"
#include "framework/state/PlayerWallet.h"

namespace Code::GlobalControllers {

using taJect::Container;

void GameInstaller::Install(const InstallHooks& hooks) {
  // Calling an empty std::function throws, hence the test before each hook.
  if (hooks.BindCustomizationSerializer) hooks.BindCustomizationSerializer();
  // The controller fetches its mixer while being constructed here, so SetMixerLoader has to be
  // called before Install.
  Container::BindPermanent<GameAudioController>().To(std::make_shared<GameAudioController>());
  Container::BindPermanent<Code::Services::ServicesController>().To(std::make_shared<Code::Services::ServicesController>());
  Container::BindPermanent<GameData>().To(std::make_shared<GameData>());
  Container::BindPermanent<PlayerWallet>().To(std::make_shared<PlayerWallet>());
  Container::BindPermanent<Code::Housing::PlayerHouseCatalogue>().To(Code::Housing::PlayerHouseCatalogue::Load());
  // The bike catalogue is read-only; the container hands out mutable objects, so it gets its own copy.
  Container::BindPermanent<Game::Scriptables::BikeDataCatalogue>().To(
      std::make_shared<Game::Scriptables::BikeDataCatalogue>(*Game::Scriptables::BikeDataCatalogue::Load()));
  Container::BindPermanent<Game::Scriptables::Paint::PaintMaterialCatalogue>().To(
      Game::Scriptables::Paint::PaintMaterialCatalogue::Load());
  if (hooks.BindPlayerLevelSystem) hooks.BindPlayerLevelSystem();
  Container::BindPermanent<Game::Services::GetWebTimeService>().To(std::make_shared<Game::Services::GetWebTimeService>());
  Container::BindPermanent<Game::Systems::Level::ILevelExitServices>().To(std::make_shared<LevelExitServices>());
}

void LevelExitServices::ResetMissionChoice() {
  GameData* gameData = nullptr;
  // With no GameData bound there is no mission choice to reset, and the call does nothing.
  if (!Container::TryResolvePermanent(gameData)) return;
  gameData->SceneInfoId = 0;
  gameData->MissionType = Game::Missions::MissionType::Story;
}

void LevelExitServices::LoadHouseScene() { Code::Housing::LoadPlayerHouse::LoadHouseScene(); }

}  // namespace Code::GlobalControllers
