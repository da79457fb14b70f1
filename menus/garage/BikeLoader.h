// The garage row in the house: the player's bikes standing on the parking spots,
// each a customization model dressed from its saved record. The selected bike takes
// the first spot, then the other bikes from the last owned to the first; bikes beyond
// the spots are not shown and spots beyond the bikes are switched off. The row spawns
// at scene start and again every time its object comes back (after bike selection).
//
// A SelectedBike outside OwnedBikes is clamped for the row only (the record keeps its
// value); a saved bike whose id is not in the catalogue leaves its spot empty, logged
//   [Bike Loader] Something went wrong, bikes doesnt have a bike with name code: <id>
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "bike/customization/ModelLoader.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "framework/state/BikeData.h"
#include "framework/state/LocalData.h"

namespace Code::Garage {

class BikeLoader : public engine::Component {
 public:
  std::shared_ptr<const Game::Scriptables::BikeDataCatalogue> _bikeCatalogue;  // the bound one when unset
  std::vector<engine::Ref<Code::Customization::ModelLoader>> _spawnPositions;  // the spots, in row order

  void Spawn(const Code::MainMenu::LocalData& save);
  // The customization template of the first catalogue entry with that id, or null (logged).
  const engine::Prefab* GetBikeFromId(const std::string& nameCode);
  // The owned bikes in row order (the selected one first); empty with no bikes.
  static std::vector<Code::MainMenu::SavedBike> DisplayOrder(const Code::MainMenu::LocalData& save);

  // The models of the last spawn, one per filled spot (in spot order).
  std::vector<engine::SceneObject*> Spawned() const;

  void Start() override;
  void OnEnable() override;

 private:
  void Respawn();

  bool _initiated = false;
  std::vector<engine::Ref<engine::SceneObject>> _spawned;
};

}  // namespace Code::Garage
