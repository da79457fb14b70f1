// The single dressed preview of bike selection. Its own position and rotation place the
// model; enabling it previews the selected bike (SelectedBike clamped for display).
#pragma once
#include <memory>
#include <string>

#include "bike/customization/ModelLoader.h"
#include "engine/core/Component.h"
#include "framework/state/BikeData.h"

namespace Code::Garage {

class BikeSelectSpawner : public engine::Component {
 public:
  std::shared_ptr<const Game::Scriptables::BikeDataCatalogue> _bikeCatalogue;  // the bound one when unset
  engine::Ref<Code::Customization::ModelLoader> _modelLoader;

  // Replaces the preview with the bike of that id, dressed from the first owned bike with
  // it; an id without a catalogue entry or model clears the preview (logged).
  void Set(const std::string& bikeId);
  // The model shown now, or null.
  engine::SceneObject* Preview() const { return _preview.Get(); }

  void OnEnable() override;

 private:
  engine::Ref<engine::SceneObject> _preview;
};

}  // namespace Code::Garage
