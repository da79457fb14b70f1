/*
 * Matches the save record's selected bike against a list of templates, falls back to Selection,
 * and instantiates the result under this object.
 */
#include "bike/player/PlayerLoader.h"

#include "engine/core/SceneObject.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"

namespace Game::Entities {

const PlayerLoader::BikeOption* PlayerLoader::Chosen() const {
  // Worked out first because each failed lookup below returns it; null when Selection is out of
  // range.
  const BikeOption* own =
      Selection >= 0 && Selection < static_cast<int>(Bikes.size()) ? &Bikes[static_cast<size_t>(Selection)] : nullptr;
  auto* save = Services::SaveService();
  if (!save || !save->Data.OwnedBikes) return own;
  const auto& owned = *save->Data.OwnedBikes;
  int index = save->Data.SelectedBike;
  if (index < 0 || index >= static_cast<int>(owned.size())) return own;
  // A missing id becomes an empty code, which matches just an entry with an empty NameCode. Among
  // duplicate codes the first wins.
  std::string code = owned[static_cast<size_t>(index)].BikeId.value_or("");
  for (const auto& option : Bikes)
    if (option.NameCode == code) return &option;
  taConsole::ConsoleLog::Log("[Bike Loader] Something went wrong, bikes doesnt have a bike with name code: " + code,
                             taConsole::ConsoleLog::LogType::Error);
  return own;
}

engine::SceneObject* PlayerLoader::LoadBike() {
  const BikeOption* chosen = Chosen();
  if (!chosen || !chosen->Template) return nullptr;
  return &engine::Instantiate(chosen->Template, &GetTransform());
}

}  // namespace Game::Entities
