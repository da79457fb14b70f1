/*
 * Turns the live save record and the house catalogue into a single scene load. Each early return
 * comes before the load call, so a failure leaves the current scene in place.
 */
#include "framework/services/LoadPlayerHouse.h"

#include "engine/core/SceneManager.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/state/PlayerHouseCatalogue.h"

namespace Code::Housing {

using taConsole::ConsoleLog;

bool LoadPlayerHouse::LoadHouseScene() {
  Game::Services::CloudSavingService* saves = nullptr;
  PlayerHouseCatalogue* houses = nullptr;
  if (!taJect::Container::TryResolvePermanent(saves) || !taJect::Container::TryResolvePermanent(houses)) return false;
  if (houses->Houses.empty()) {
    ConsoleLog::Log("[Load Player House] The house catalogue is empty: there is no hub to go to",
                    ConsoleLog::LogType::Error);
    return false;
  }
  // The empty check above has to come first: no index is valid for a size of 0, and the subscript
  // below is unchecked.
  const int index = saves->Data.HouseIndexOrFirst(static_cast<int>(houses->Houses.size()));
  engine::SceneManager::LoadScene(houses->Houses[static_cast<size_t>(index)].SceneReference,
                                  engine::LoadSceneMode::Single);
  return true;
}

}  // namespace Code::Housing
