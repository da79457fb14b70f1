/*
 * Runs the workshop scene, from the selected bike in the save record to a saved look. Start finds
 * that bike, puts its model under the model loader and then starts the UI. From there the panels
 * and the UI call in: SelectPart or SelectPaint sets the selection, and the matching buy or
 * install call acts on it. A buy pays, records ownership and ends in the install call, which
 * stores the look through SaveModel. In preview mode _saveService and _bike stay null, and the
 * buying and saving paths test for that.
 */
#include "menus/customization/CustomizationController.h"

#include <algorithm>
#include <exception>

#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "bike/customization/StickerParent.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/util/MobileInput.h"
#include "menus/customization/CustomizationCameraController.h"
#include "menus/customization/CustomizationUIController.h"
#include "menus/customization/Purchase.h"

namespace Code::Customization {

using taConsole::ConsoleLog;

namespace {
void Log(const std::string& line) { ConsoleLog::Log(line, ConsoleLog::LogType::Normal); }

// Taps find the meshes that carry stickers by a ray: each gets a box around its mesh
// here (only in the workshop, so the ridden bike's physics never meets them).
void MakeStickerParentsPickable(CustomizableObject& model) {
  // An object that already has a collider is left as it is, so a second pass over the same model
  // adds nothing.
  for (auto& ref : model.StickerParents) {
    auto* parent = ref.Get();
    if (!parent || parent->GetSceneObject().GetComponent<engine::Collider>()) continue;
    auto& box = parent->GetSceneObject().AddComponent<engine::BoxCollider>();
    // Without a renderer or a mesh the box keeps the size it was created with.
    if (auto* renderer = parent->GetSceneObject().GetComponent<engine::MeshRenderer>(); renderer && renderer->GetMesh()) {
      const engine::Bounds& b = renderer->GetMesh()->GetBounds();
      box.SetCenter(b.Center());
      box.SetSize(b.Size());
    }
  }
}
}  // namespace

// The panels look this object up in the container, so it has to be bound before they are used. The
// container is handed the raw signal system pointer, and _signals is the member that keeps that
// object alive.
void CustomizationController::Awake() {
  taJect::Container::Bind<CustomizationController>().To(this, *this);
  _signals = std::make_shared<Game::Signals::SignalSystem>();
  taJect::Container::Bind<Game::Signals::SignalSystem>().To(_signals.get(), *this);
}

// A catalogue set on the component wins over the one bound in the container. The result can be
// null, and the callers test for it.
const Game::Scriptables::BikeDataCatalogue* CustomizationController::Catalogue() const {
  if (_bikeCatalogue) return _bikeCatalogue.get();
  Game::Scriptables::BikeDataCatalogue* bound = nullptr;
  taJect::Container::TryResolvePermanent(bound);
  return bound;
}

// Null without a save service, without a bike list, or when the index is out of range: with 3
// bikes, 0 to 2 give a bike, while -1 and 3 give null. The pointer leads into the vector, so use
// it at once and don't keep it across a change of the list.
Code::MainMenu::SavedBike* CustomizationController::SelectedOwnedBike() const {
  if (!_saveService || !_saveService->Data.OwnedBikes) return nullptr;
  auto& bikes = *_saveService->Data.OwnedBikes;
  const int selected = _saveService->Data.SelectedBike;
  if (selected < 0 || selected >= static_cast<int>(bikes.size())) return nullptr;
  return &bikes[static_cast<size_t>(selected)];
}

// The loader must know its model object before Initialize can dress it, so Start calls Initialize
// only when this returned a model.
engine::SceneObject* CustomizationController::MakeModel(const std::string& prefab) {
  if (prefab.empty() || !_modelLoader) return nullptr;
  auto* model = engine::Instantiate(prefab, &_modelLoader->GetTransform());
  if (model) _modelLoader->SetModelObject(model);
  return model;
}

void CustomizationController::Start() {
  try {
    if (_overrideBike) {
      const auto* catalogue = Catalogue();
      if (catalogue && _selectedId >= 0 && _selectedId < static_cast<int>(catalogue->Data.size()))
        if (MakeModel(catalogue->Data[static_cast<size_t>(_selectedId)].CustomizationModel))
          _modelLoader->Initialize("", 0);
    } else {
      // The save service is fetched in this branch alone, which leaves it null in preview mode.
      _saveService = Game::Services::SaveService();
      auto* owned = SelectedOwnedBike();
      if (!owned) throw std::runtime_error("the selected bike is not among the owned bikes");
      const std::string bikeId = owned->BikeId.value_or("");
      const int localId = owned->LocalBikeId;
      // An unknown id gives an empty prefab name, MakeModel then returns null, and the workshop
      // opens without a model instead of throwing.
      if (auto* model = MakeModel(GetBikeFromId(bikeId))) {
        _bike = model->GetComponent<CustomizableObject>();
        if (_bike) MakeStickerParentsPickable(*_bike);
        _modelLoader->Initialize(bikeId, localId);
      }
    }
  } catch (const std::exception& e) {
    ConsoleLog::Log(std::string("[Customization] Could not start the workshop: ") + e.what(),
                    ConsoleLog::LogType::Error);
  }
  // Outside the try block, so the panels and the way out still work after a failed start.
  if (_uiController) _uiController->Initialize();
}

void CustomizationController::Update() {
  if (_placingSticker) {
    // _stickerPlacerController is a raw pointer; the checked reference beside it tells whether its
    // owner still exists.
    if (_stickerPlacerController && _stickerPlacerOwner) _stickerPlacerController->Tick();
    return;
  }
  if (!_cameraController) return;
  const engine::Vec3 touch = MobileInput::TouchPosition();
  // On a screen 1000 wide the limit is 450, so a touch at x 451 can spin the bike and one at 450
  // can't.
  if (MobileInput::IsTouching() && touch.x > kSpinArea * static_cast<float>(engine::Screen::Width()) &&
      !engine::EventSystem::Current().ObjectAt({touch.x, touch.y}))  // a finger on a button stays the UI's
    _cameraController->AddMomentum(MobileInput::TouchDelta().x);
  // Runs without a touch too, so the camera controller gets its step after the finger has lifted.
  _cameraController->Tick();
}

void CustomizationController::ResetModel() {
  if (!_modelLoader) return;
  if (_overrideBike) {
    _modelLoader->Initialize("", 0);
    return;
  }
  // Dresses the existing model again from the stored ids, which drops previews that were not
  // saved. No new model is made.
  if (auto* owned = SelectedOwnedBike()) _modelLoader->Initialize(owned->BikeId.value_or(""), owned->LocalBikeId);
}

void CustomizationController::Save() {
  if (_overrideBike || !_modelLoader || !_bike) {
    // Nothing of the player's to store: a preview, or a bike without a model.
    ModelLoader::LeaveWorkshop();
    return;
  }
  _modelLoader->SaveAndQuit();
}

// Does nothing in preview mode or without a model, and unlike Save it stays in the scene.
void CustomizationController::SaveModel() {
  if (_overrideBike || !_modelLoader || !_bike) return;
  _modelLoader->SaveModel();
}

void CustomizationController::SelectPart(BikePart part, int id) {
  // The remove entry passes id -1. When the loader returns no part, the next line reports it as
  // bought and not buyable, so the UI offers the select button and the removal can be confirmed.
  _selectedPart = _modelLoader ? _modelLoader->SelectPart(part, id) : nullptr;
  if (_uiController) _uiController->SetPart(GetPartCanBeBought(), GetPartIsBought());
  if (_cameraController) _cameraController->UpdatePivot(_selectedPart.Get());
}

bool CustomizationController::GetPartCanBeBought() const {
  auto* part = _selectedPart.Get();
  if (!part || !_saveService) return false;
  return CanAfford(_saveService->Data, part->Price);
}

bool CustomizationController::GetPartIsBought() const {
  auto* part = _selectedPart.Get();
  // No selected part counts as bought, since taking a part off costs nothing.
  return !part || part->Bought;
}

// The swatch is copied, so a later buy doesn't depend on the panel's list. Index and swatch.Id are
// different keys: the index is looked up in OwnedCustomSwatches, the Id in OwnedPaints.
void CustomizationController::SelectPaint(int index, const BuyablePaintColor& swatch) {
  _selectedPaintIndex = index;
  _selectedSwatch = swatch;
}

void CustomizationController::BuySelectedPaint() {
  if (_selectedPaintIndex == -1) {
    Log("[Customization] Something went wrong, tried to buy a paint color that wasn't selected!");
    return;
  }
  if (!_saveService) return;
  auto& data = _saveService->Data;
  const auto& granted = data.OwnedCustomSwatches;
  // The panel leaves such swatches out as well, but the check is repeated here before money is
  // taken.
  if (!_selectedSwatch.IsUnlocked &&
      !(granted && std::find(granted->begin(), granted->end(), _selectedPaintIndex) != granted->end())) {
    Log("[Customization] Refused a paint that is not offered to this player");
    return;
  }
  if (!data.OwnedPaints) data.OwnedPaints.emplace();
  auto& owned = *data.OwnedPaints;
  // A multi-use paint is paid once and a single-use paint on each buy. At a price of 50, buying
  // twice costs 50 for the first kind and 100 for the second, whose Id is never recorded.
  const bool multiUse = _selectedSwatch.Type == PaintType::MultiUse;
  const bool alreadyOwned = multiUse && std::find(owned.begin(), owned.end(), _selectedSwatch.Id) != owned.end();
  if (!alreadyOwned) {
    // Payment comes before the ownership entry, so a refused payment changes no list, saves
    // nothing and installs nothing.
    if (!Pay(data, _selectedSwatch.Price, "a paint")) return;
    if (multiUse) owned.push_back(_selectedSwatch.Id);
    _saveService->Save();
  }
  InstallSelectedPaint();
}

void CustomizationController::InstallSelectedPaint() {
  if (_selectedPaintIndex == -1) {
    Log("[Customization] Something went wrong, tried to buy a paint color that wasn't selected!");
    return;
  }
  // The tapped swatch has already coloured the zone's material, so storing the model is all that
  // is left to do.
  SaveModel();
}

void CustomizationController::BuySelectedPart() {
  auto* part = _selectedPart.Get();
  if (!part) {
    Log("[Customization] Something went wrong, tried to buy a part that wasn't selected!");
    return;
  }
  // Such a part can't be paid for here: the store scene is loaded and nothing is installed.
  if (part->IsStoreBought && !part->Bought) {
    engine::SceneManager::LoadScene(kStoreScene);
    return;
  }
  if (!_saveService) return;
  if (!part->Bought) {
    if (!Pay(_saveService->Data, part->Price, "a part")) return;
    // Set before InstallSelectedPart runs, because that method refuses a part that is neither
    // bought nor default.
    part->Bought = true;
    _saveService->Save();
  }
  InstallSelectedPart();
}

void CustomizationController::InstallSelectedPart() {
  auto* part = _selectedPart.Get();
  // This branch logs but doesn't return, so a model with its part removed still reaches SaveModel.
  if (!part) {
    Log("[Customization] Something went wrong, tried to install a part that wasn't selected!");
  } else if (!part->Bought && !part->DefaultState) {
    // Only a bought (or free) part goes on the bike for good.
    Log("[Customization] Refused to install " + part->DisplayName + ": it is not bought");
    return;
  }
  SaveModel();
}

ModelLoader::PartList CustomizationController::GetCustomizablePartList(BikePart part) const {
  return _modelLoader ? _modelLoader->GetPartList(part) : ModelLoader::PartList{};
}

// Points at the loader's own list, so what a panel writes through it lands on the model. Null
// until the loader has an object.
std::vector<PaintablePart>* CustomizationController::GetPaintablePartList() const {
  return _modelLoader && _modelLoader->LoadedObject() ? &_modelLoader->GetPaintableParts() : nullptr;
}

// Switches between the two cameras and also decides which half of Update runs.
void CustomizationController::SetStickerPlacerCamera(bool state) {
  _placingSticker = state;
  if (_stickerCamera) _stickerCamera->SetActive(state);
  if (_regularCamera) _regularCamera->SetActive(!state);
}

void CustomizationController::PlaceSticker(const PlacedSticker& record) {
  if (_modelLoader) _modelLoader->PlaceSticker(record);
  // Saved before the view switches back, so the sticker is stored by the time the picker is shown
  // again.
  SaveModel();
  SetStickerPlacerCamera(false);
  if (_uiController) _uiController->ReturnFromStickerPlacer();
}

void CustomizationController::RemoveSticker(const engine::Vec3& position, int parentIndex) {
  if (_modelLoader) _modelLoader->RemoveSticker(position, parentIndex);
  SaveModel();
  SetStickerPlacerCamera(false);
  if (_uiController) _uiController->ReturnFromStickerPlacer();
}

std::string CustomizationController::GetBikeFromId(const std::string& id) const {
  const auto* catalogue = Catalogue();
  const auto* entry = catalogue ? catalogue->Find(id) : nullptr;
  // A missing catalogue, a missing entry, an empty model name and a name with no prefab all end in
  // the same empty result.
  if (!entry || entry->CustomizationModel.empty() || !engine::Prefabs::Find(entry->CustomizationModel)) {
    Log("[Bike Loader] Something went wrong, bikes doesnt have a bike with name code: " + id);
    return "";
  }
  return entry->CustomizationModel;
}

}  // namespace Code::Customization
