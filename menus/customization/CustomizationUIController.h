// The workshop's panel tree and its action buttons (buy, select, no cash: at most one
// shows), the currency texts and the "removeOwnedPart" console command. _partSelected
// tells whether the buy button buys the selected part or the previewed paint.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "bike/customization/BikePart.h"
#include "menus/customization/UIPanel.h"

namespace Game::Services {
class CloudSavingService;
}

namespace Code::Customization {

class CustomizationCameraController;
class CustomizationController;
class UIPartEditPanel;
class UIPartColorChooserPanel;
class UIColorSwatchesPanel;

class CustomizationUIController : public engine::Component {
 public:
  engine::Ref<CustomizationCameraController> _cameraController;
  std::string RemoveIcon = "Icons/Remove";
  engine::Ref<UIPanel> _homePanel;
  engine::Ref<UIPartEditPanel> _partEditPanel;
  engine::Ref<UIPartColorChooserPanel> _paintPanel;
  engine::Ref<UIColorSwatchesPanel> _swatchesPanel;
  engine::Ref<UIPanel> _stickerPanel, _stickerPlacerPanel, _posesPanel;
  engine::Ref<engine::Text> _hardCurrencyAmount, _softCurrencyAmount;
  engine::Ref<engine::SceneObject> _buyButton, _selectButton, _noCashButton;

  // Binds itself, takes the save owner and the camera, hides the action buttons, shows
  // the currencies and registers the console command.
  void Initialize();
  // The back key: the open panel goes back one step; on the home panel, leave.
  void Update() override;
  void GoBack();

  void SelectMirrors() { SelectPanel(BikePart::Mirror, "Mirrors"); }
  void SelectExhaust() { SelectPanel(BikePart::Exhaust, "Exhausts"); }
  void SelectRearEnd() { SelectPanel(BikePart::RearEnd, "Rear"); }
  void SelectHeadUnit() { SelectPanel(BikePart::HeadUnit, "Front"); }
  void SelectAccessories() { SelectPanel(BikePart::Accessories, "Accessories"); }
  void SelectPlastics() { SelectPanel(BikePart::Plastics, "Plastics"); }
  void SelectPanel(BikePart part, const std::string& title);
  void SelectPainting();
  void SelectColorSwatchPanel(int zone);
  void SelectSticker();
  void SelectStickerPlacer();
  void ReturnFromStickerPlacer();
  void SelectPoses();
  void SetPart(bool canBuy, bool bought);
  void SetColor(bool canBuy);
  void BuySelectedPart();
  void InstallSelectedPart();
  void ResetCamera();
  void ReturnToMainMenu();
  void Save() { ReturnToMainMenu(); }
  void ReloadPlayerCurrency();
  // Removes the first entry equal to id from OwnedParts and saves; a failure is logged
  // and raised again.
  void RemoveOwnedPart(const std::string& id);
  bool PartSelected() const { return _partSelected; }

 private:
  CustomizationController* Controller() const;
  void HideActionButtons();
  Game::Services::CloudSavingService* _save = nullptr;
  bool _partSelected = false;
};

}  // namespace Code::Customization
