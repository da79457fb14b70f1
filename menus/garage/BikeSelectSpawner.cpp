/*
 * Keeps at most one previewed model under its own transform. OnEnable works out the selected bike
 * from the save and hands its id to Set, the same entry point the selection buttons and the end of
 * a sale use. Set clears the old model before it looks for the new one, then has the model loader
 * dress it.
 */
#include "menus/garage/BikeSelectSpawner.h"

#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "menus/garage/GarageCatalogue.h"

namespace Code::Garage {

using taConsole::ConsoleLog;

void BikeSelectSpawner::OnEnable() {
  auto* save = Game::Services::SaveService();
  if (!save) return;
  const int selected = DisplayedSelection(save->Data);
  // Past this check the list exists and the index lies inside it, which the access below depends
  // on.
  if (selected < 0) return;
  if (!_bikeCatalogue) _bikeCatalogue = BikeCatalogue();
  const auto& bike = (*save->Data.OwnedBikes)[static_cast<size_t>(selected)];
  const auto* data = _bikeCatalogue->Find(bike.BikeId.value_or(""));
  if (!data) {
    ConsoleLog::Log("[Bike Select] No catalogue entry for the selected bike " + bike.BikeId.value_or(""),
                    ConsoleLog::LogType::Warning);
    return;
  }
  Set(data->BikeId);
}

void BikeSelectSpawner::Set(const std::string& bikeId) {
  // Every earlier preview goes (a second Set in one frame must not keep the first).
  auto& t = GetTransform();
  // Children are gathered before any is destroyed, so removals cannot shift the indexes GetChild
  // uses.
  std::vector<engine::SceneObject*> old;
  for (int i = 0; i < t.ChildCount(); ++i) old.push_back(&t.GetChild(i).GetSceneObject());
  for (auto* child : old) {
    child->SetActive(false);
    engine::Destroy(*child);
  }
  // Cleared before the lookup, so Preview() returns null when no model is found.
  _preview.Reset();
  if (!_bikeCatalogue) _bikeCatalogue = BikeCatalogue();
  const auto* data = _bikeCatalogue->Find(bikeId);
  const engine::Prefab* model = data ? engine::Prefabs::Find(data->CustomizationModel) : nullptr;
  if (!model) {
    ConsoleLog::Log("[Bike Select] No model for bike " + bikeId, ConsoleLog::LogType::Warning);
    return;
  }
  auto& made = engine::Instantiate(*model, t.Position(), t.Rotation(), &t);
  _preview.Reset(&made);
  if (!_modelLoader) return;
  // Stays 0 when there is no save or the bike is not owned.
  int localId = 0;
  if (auto* save = Game::Services::SaveService())
    if (const auto* owned = FirstOwnedBike(save->Data, bikeId)) localId = owned->LocalBikeId;
  _modelLoader->SetModelObject(&made);
  _modelLoader->Initialize(bikeId, localId);
}

}  // namespace Code::Garage
