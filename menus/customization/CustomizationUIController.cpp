/*
 * Decides which workshop panel is open and which action button shows, and passes buying,
 * installing and leaving on to the controller. Initialize comes first, called at the end of the
 * controller's Start: it binds this object so that the panels can find it, and fetches the save
 * service. A tapped part comes back through SetPart and a tapped swatch through SetColor. Both set
 * _partSelected, which later tells BuySelectedPart which kind of purchase is meant.
 */
#include "menus/customization/CustomizationUIController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/input/Devices.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "menus/customization/CustomizationCameraController.h"
#include "menus/customization/CustomizationController.h"
#include "menus/customization/CustomizationPanels.h"

namespace Code::Customization {

using taConsole::ConsoleLog;

namespace {
// The helpers here skip an unset reference, so a scene may leave out a button or panel.
void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
void Select(const engine::Ref<UIPanel>& p) {
  if (p) p->Select();
}
void Deselect(const engine::Ref<UIPanel>& p) {
  if (p) p->Deselect();
}
}  // namespace

CustomizationController* CustomizationUIController::Controller() const { return FindCustomizationController(); }

void CustomizationUIController::Initialize() {
  taJect::Container::Bind<CustomizationUIController>().To(this, *this);
  _save = Game::Services::SaveService();
  // A camera controller set in the scene is kept; the container is asked only when there is none.
  if (!_cameraController) _cameraController = taJect::Container::Find<CustomizationCameraController>();
  HideActionButtons();
  ReloadPlayerCurrency();
  if (auto* console = taConsole::TaConsole::Instance())
    console->SubscribeMethod<std::string>("removeOwnedPart", *this,
                                          [this](std::string id) { RemoveOwnedPart(id); });
}

void CustomizationUIController::Update() {
  if (auto* keyboard = engine::Keyboard::Current(); keyboard && keyboard->WasPressedThisFrame(engine::Key::Escape))
    GoBack();
}

// Closes one level per call: the first active panel in the list gets Back and the search ends.
void CustomizationUIController::GoBack() {
  // The placer before the picker: it opens over it.
  UIPanel* panels[] = {_stickerPlacerPanel.Get(), _stickerPanel.Get(),  _partEditPanel.Get(),
                             _paintPanel.Get(),        _swatchesPanel.Get(), _posesPanel.Get()};
  for (UIPanel* p : panels)
    if (p && p->GetSceneObject().ActiveSelf()) {
      p->Back();
      return;
    }
  // Reached only when no panel in the list is active, so leaving the workshop takes a step back
  // from the home panel itself.
  if (_homePanel && _homePanel->GetSceneObject().ActiveSelf()) ReturnToMainMenu();
}

void CustomizationUIController::HideActionButtons() {
  Show(_buyButton, false);
  Show(_selectButton, false);
  Show(_noCashButton, false);
}

void CustomizationUIController::SelectPanel(BikePart part, const std::string& title) {
  if (_partEditPanel) {
    _partEditPanel->Setup(part, title);
    _partEditPanel->Select();
  }
  Deselect(_homePanel);
  auto* controller = Controller();
  // Changed after Setup has run, so the list still shows the Exhaust parts and just the camera
  // uses the inverted view.
  if (part == BikePart::Exhaust && controller && controller->IsObjectInvertedExhaust()) part = BikePart::InvertedExhaust;
  if (_cameraController) _cameraController->SelectCamera(part);
}

void CustomizationUIController::SelectPainting() {
  if (_paintPanel) _paintPanel->Select();
  Deselect(_homePanel);
}

void CustomizationUIController::SelectColorSwatchPanel(int zone) {
  if (_paintPanel) _paintPanel->Deselect();
  if (_swatchesPanel) {
    // OnColorSwatchClick reads this to find the zone to colour, so it is set before the swatches
    // are shown.
    _swatchesPanel->PaintableZone = zone;
    _swatchesPanel->Select();
  }
}

void CustomizationUIController::SelectSticker() {
  Select(_stickerPanel);
  Deselect(_homePanel);
}

void CustomizationUIController::SelectStickerPlacer() {
  Select(_stickerPlacerPanel);
  Deselect(_stickerPanel);
}

// The controller calls this after a sticker was placed or removed; the player lands in the picker
// and not on the home panel.
void CustomizationUIController::ReturnFromStickerPlacer() {
  Deselect(_stickerPlacerPanel);
  Select(_stickerPanel);
}

void CustomizationUIController::SelectPoses() {
  Select(_posesPanel);
  Deselect(_homePanel);
}

void CustomizationUIController::SetPart(bool canBuy, bool bought) {
  HideActionButtons();
  // Ownership is tested before money: a bought part shows the select button even when the player
  // couldn't pay for it again.
  if (bought)
    Show(_selectButton, true);
  else if (canBuy)
    Show(_buyButton, true);
  else
    Show(_noCashButton, true);
  _partSelected = true;
}

void CustomizationUIController::SetColor(bool canBuy) {
  HideActionButtons();
  // Swatches have no select button. An owned multi-use paint arrives here as buyable, and
  // BuySelectedPaint then installs it without charging.
  Show(canBuy ? _buyButton : _noCashButton, true);
  _partSelected = false;
}

void CustomizationUIController::BuySelectedPart() {
  auto* controller = Controller();
  if (!controller) return;
  // A purchase can leave the scene (a store-only part opens the store): this UI may be
  // gone when it returns.
  const engine::Ref<CustomizationUIController> self(this);
  if (_partSelected) {
    controller->BuySelectedPart();
    if (!self) return;
    // Runs whether or not the purchase went through. After a refused payment the reset to the
    // saved record takes the previewed part off again.
    if (_partEditPanel) _partEditPanel->ReturnToHomeMenu();
  } else {
    controller->BuySelectedPaint();
    if (!self) return;
    if (_swatchesPanel) _swatchesPanel->ReturnToHomeMenu();
  }
  if (!self) return;
  // Comes after the purchase so that the labels show what is left.
  ReloadPlayerCurrency();
}

// For parts alone; a paint is installed through the buy path.
void CustomizationUIController::InstallSelectedPart() {
  const engine::Ref<CustomizationUIController> self(this);
  if (auto* controller = Controller()) controller->InstallSelectedPart();
  if (!self) return;
  if (_partEditPanel) _partEditPanel->ReturnToHomeMenu();
}

void CustomizationUIController::ResetCamera() {
  if (_cameraController) _cameraController->SelectCamera(BikePart::None);
  // The selection's buttons go as well, since the panels call this when they return to the home
  // view.
  HideActionButtons();
}

void CustomizationUIController::ReturnToMainMenu() {
  if (auto* controller = Controller()) controller->Save();
}

// Skipped without a save service, which leaves the labels at their current text.
void CustomizationUIController::ReloadPlayerCurrency() {
  if (!_save) return;
  if (_hardCurrencyAmount) _hardCurrencyAmount->SetText(std::to_string(_save->Data.HardCurrency));
  if (_softCurrencyAmount) _softCurrencyAmount->SetText(std::to_string(_save->Data.SoftCurrency));
}

void CustomizationUIController::RemoveOwnedPart(const std::string& id) {
  try {
    if (!_save) throw std::runtime_error("no save record");
    auto& parts = _save->Data.OwnedParts;
    if (parts) {
      // Removes the first match. An id that is not in the list is no error, and the record is
      // saved all the same.
      auto it = std::find(parts->begin(), parts->end(), id);
      if (it != parts->end()) parts->erase(it);
    }
    _save->Save();
  } catch (const std::exception& e) {
    ConsoleLog::Log(std::string("[Customization] removeOwnedPart failed: ") + e.what(), ConsoleLog::LogType::Error);
    // Logged here and then passed on, so the caller still learns that the command failed.
    throw;
  }
}

}  // namespace Code::Customization
