/*
 * Turns the save record into models on the parking spots and replaces them when the row comes
 * back. Spawn takes the order from DisplayOrder, pairs it index by index with the spots and
 * fetches each model through GetBikeFromId. Start does the first spawn and raises _initiated; from
 * then on OnEnable goes through Respawn, which clears _spawned before spawning again.
 */
#include "menus/garage/BikeLoader.h"

#include <algorithm>

#include "engine/core/World.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "menus/garage/GarageCatalogue.h"

namespace Code::Garage {

using taConsole::ConsoleLog;

std::vector<Code::MainMenu::SavedBike> BikeLoader::DisplayOrder(const Code::MainMenu::LocalData& save) {
  const int selected = DisplayedSelection(save);
  if (selected < 0) return {};
  std::vector<Code::MainMenu::SavedBike> rest = *save.OwnedBikes;
  const Code::MainMenu::SavedBike first = rest[static_cast<size_t>(selected)];
  rest.erase(rest.begin() + selected);
  // With bikes A, B, C, D owned and index 1 selected, taking out B leaves A, C, D; reversing gives
  // D, C, A, and the row becomes B, D, C, A.
  std::reverse(rest.begin(), rest.end());
  rest.insert(rest.begin(), first);
  return rest;
}

void BikeLoader::Spawn(const Code::MainMenu::LocalData& save) {
  if (!_bikeCatalogue) _bikeCatalogue = BikeCatalogue();
  const auto order = DisplayOrder(save);
  for (auto& spot : _spawnPositions)
    if (spot) spot->GetSceneObject().SetActive(false);
  for (size_t i = 0; i < order.size() && i < _spawnPositions.size(); ++i) {
    auto* spot = _spawnPositions[i].Get();
    // A null spot still uses up its bike, because one index walks both lists.
    if (!spot) continue;
    spot->GetSceneObject().SetActive(true);
    const std::string id = order[i].BikeId.value_or("");
    const engine::Prefab* model = GetBikeFromId(id);
    if (!model) continue;
    auto& spotTransform = spot->GetTransform();
    auto& made = engine::Instantiate(*model, spotTransform.Position(), spotTransform.Rotation(), &GetTransform());
    spot->SetModelObject(&made);
    spot->Initialize(id, order[i].LocalBikeId);
    _spawned.emplace_back(&made);
  }
}

const engine::Prefab* BikeLoader::GetBikeFromId(const std::string& nameCode) {
  if (!_bikeCatalogue) _bikeCatalogue = BikeCatalogue();
  const auto* data = _bikeCatalogue ? _bikeCatalogue->Find(nameCode) : nullptr;
  const engine::Prefab* model = data ? engine::Prefabs::Find(data->CustomizationModel) : nullptr;
  if (!model)
    ConsoleLog::Log("[Bike Loader] Something went wrong, bikes doesnt have a bike with name code: " + nameCode,
                    ConsoleLog::LogType::Normal);
  return model;
}

std::vector<engine::SceneObject*> BikeLoader::Spawned() const {
  std::vector<engine::SceneObject*> out;
  for (const auto& o : _spawned)
    if (o && o->ActiveSelf()) out.push_back(o.Get());
  return out;
}

void BikeLoader::Start() {
  if (auto* save = Game::Services::SaveService()) Spawn(save->Data);
  // Raised only after the first spawn, so an OnEnable that comes before Start does not fill the
  // row twice.
  _initiated = true;
}

void BikeLoader::OnEnable() {
  if (_initiated) Respawn();
}

void BikeLoader::Respawn() {
  // Spawn only appends to _spawned and removes no models, so the old ones must go first.
  for (auto& o : _spawned)
    if (o) {
      o->SetActive(false);
      engine::Destroy(*o);
    }
  _spawned.clear();
  if (auto* save = Game::Services::SaveService()) Spawn(save->Data);
}

}  // namespace Code::Garage
