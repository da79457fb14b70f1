// Switches the house between the garage row and the bike-selection preview for the main
// menu (its bike-selection seam): one object is active at a time. The back key closes
// the sell confirmation first.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "menus/menu/MenuSeams.h"

namespace Code::Garage {

class BikeSelectPanel;

class GarageView : public engine::Component, public Game::Menus::IBikeSelection {
 public:
  engine::Ref<engine::SceneObject> _bikeLoader;         // the row's object
  engine::Ref<engine::SceneObject> _bikeSelectSpawner;  // the preview's object
  engine::Ref<BikeSelectPanel> _bikeSelectPanel;

  void ShowSelection(bool selecting) override;
  // The sell confirmation closes unsold.
  bool CloseOpenPopup() override;
  void Awake() override;
};

}  // namespace Code::Garage
