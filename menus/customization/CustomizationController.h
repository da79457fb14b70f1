// The workshop scene's controller: builds the selected owned bike's model, owns the
// edit state (selected part, previewed paint, sticker mode) and does the buys and
// installs. Every change is previewed on the model; buying or confirming saves the
// model's customization record and the save record; a return to the home panel
// re-dresses the model from the saved record.
//
// Preview mode (_overrideBike) only shows catalogue entry _selectedId in its default
// look: nothing is ever saved then, and leaving goes straight out.
// Buys pay through Purchase (a negative or unaffordable price is refused).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec.h"
#include "framework/signals/SignalSystem.h"
#include "framework/state/BikeData.h"
#include "framework/state/LocalData.h"
#include "bike/customization/BikePart.h"
#include "bike/customization/CustomizableObject.h"
#include "bike/customization/ModelLoader.h"
#include "menus/customization/ColorSwatchConfig.h"

namespace Game::Services {
class CloudSavingService;
}

namespace Code::Customization {

class CustomizationCameraController;
class CustomizationUIController;

// Sticker mode's per-frame step (the sticker placer implements it).
class IStickerMode {
 public:
  virtual ~IStickerMode() = default;
  virtual void Tick() = 0;
};

class CustomizationController : public engine::Component {
 public:
  std::shared_ptr<const Game::Scriptables::BikeDataCatalogue> _bikeCatalogue;  // null: the catalogue asset
  int _selectedId = 0;
  engine::Ref<ModelLoader> _modelLoader;
  engine::Ref<CustomizationCameraController> _cameraController;
  engine::Ref<CustomizationUIController> _uiController;
  std::shared_ptr<const ColorSwatchConfig> _colorSwatch;  // set in the scene, not read
  IStickerMode* _stickerPlacerController = nullptr;
  engine::Ref<engine::Component> _stickerPlacerOwner;  // keeps _stickerPlacerController checked
  engine::Ref<engine::SceneObject> _regularCamera, _stickerCamera;
  bool _overrideBike = true;

  static constexpr float kSpinArea = 0.45f;  // touches right of this share of the width spin the bike

  CustomizableObject* Bike() const { return _bike.Get(); }
  bool IsObjectInvertedExhaust() const { return _bike && _bike->InvertedExhaust; }
  CustomizablePart* SelectedPart() const { return _selectedPart.Get(); }
  int SelectedPaintIndex() const { return _selectedPaintIndex; }
  bool PlacingSticker() const { return _placingSticker; }

  void Awake() override;
  void Start() override;
  void Update() override;

  void ResetModel();
  // Saves the model and leaves the scene (preview mode, or no model: leaves only).
  void Save();
  void SaveModel();
  void SelectPart(BikePart part, int id);
  bool GetPartCanBeBought() const;
  bool GetPartIsBought() const;
  void SelectPaint(int index, const BuyablePaintColor& swatch);
  void BuySelectedPaint();
  void InstallSelectedPaint();
  void BuySelectedPart();
  void InstallSelectedPart();
  ModelLoader::PartList GetCustomizablePartList(BikePart part) const;
  std::vector<PaintablePart>* GetPaintablePartList() const;
  void SetStickerPlacerCamera(bool state);
  void PlaceSticker(const PlacedSticker& record);
  void RemoveSticker(const engine::Vec3& position, int parentIndex = -1);
  // The customization model's prefab name of the first catalogue entry with that id;
  // "" (logged) when there is none or it has no model.
  std::string GetBikeFromId(const std::string& id) const;

  static constexpr int kStoreScene = 4;

 private:
  const Game::Scriptables::BikeDataCatalogue* Catalogue() const;
  Code::MainMenu::SavedBike* SelectedOwnedBike() const;
  engine::SceneObject* MakeModel(const std::string& prefab);

  engine::Ref<CustomizableObject> _bike;
  engine::Ref<CustomizablePart> _selectedPart;
  int _selectedPaintIndex = -1;
  BuyablePaintColor _selectedSwatch;
  bool _placingSticker = false;
  Game::Services::CloudSavingService* _saveService = nullptr;
  std::shared_ptr<Game::Signals::SignalSystem> _signals;
};

}  // namespace Code::Customization
