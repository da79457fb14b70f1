/*
 * Seats the player through the bike's ride system, then passes the bike to the camera system if
 * the level loop has one.
 */
#include "bike/player/Interactables.h"

#include "bike/camera/BikeCamera.h"
#include "bike/player/BikeEntity.h"
#include "bike/player/RideSystems.h"
#include "framework/signals/SceneBus.h"
#include "framework/console/ConsoleLog.h"
#include "framework/loop/LevelUpdateSystem.h"

namespace Game::Entities {

using taConsole::ConsoleLog;

void EnterBikeInteractableEntity::Interact() {
  ConsoleLog::Log("[Enter Bike Interactable] Entering Bike", ConsoleLog::LogType::Normal);
  // A volume with no entity, or whose bike has no ride system yet, does nothing beyond the log
  // line.
  if (!Entity || !Entity->BikeRideSystem()) return;
  Entity->BikeRideSystem()->Enter();
  Systems::BikeCameraSystem* camera = nullptr;
  if (auto* loop = taJect::Container::Find<Systems::Level::LevelUpdateSystem>())
    if (loop->TryGetSystem(camera) && camera && Entity->Bike) camera->SetupBike(*Entity->Bike);
}

}  // namespace Game::Entities
