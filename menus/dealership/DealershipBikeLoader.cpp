/*
 * Swaps the model on the stand: the old pair goes first, then the new model and its reflection are
 * made and their presentations joined. If the model isn't found, the stand stays empty.
 */
#include "menus/dealership/DealershipBikeLoader.h"

#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "framework/console/ConsoleLog.h"
#include "menus/dealership/BikePresentationController.h"

namespace Code::Dealership {

using taConsole::ConsoleLog;

BikePresentationController* DealershipBikeLoader::LoadBike(const Game::Scriptables::BikeData& data) {
  for (auto* old : {_shown.Get(), _reflection.Get()})
    if (old) {
      // Hidden first, in case the destruction takes effect later in the frame.
      old->SetActive(false);
      engine::Destroy(*old);
    }
  _shown.Reset();
  _reflection.Reset();
  const engine::Prefab* model = engine::Prefabs::Find(data.DealershipModel);
  if (!model || !_bikeHolder) {
    ConsoleLog::Log("[Dealership] No dealership model '" + data.DealershipModel + "' for " + data.BikeId,
                    ConsoleLog::LogType::Error);
    return nullptr;
  }
  auto& shown = engine::Instantiate(*model, &_bikeHolder->GetTransform());
  _shown.Reset(&shown);
  if (_bikeReflectionHolder) _reflection.Reset(&engine::Instantiate(*model, &_bikeReflectionHolder->GetTransform()));
  auto* presenter = shown.GetComponent<BikePresentationController>();
  if (!presenter) {
    ConsoleLog::Log("[Dealership] The model of " + data.BikeId + " has no presentation");
    // The model stays on the stand; only the show is missing.
    return nullptr;
  }
  // The show switches on the copy's lights and smoke through this link, so both light up together.
  if (_reflection) presenter->_mirror = _reflection->GetComponent<BikePresentationController>();
  return presenter;
}

}  // namespace Code::Dealership
