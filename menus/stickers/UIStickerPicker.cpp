/*
 * Fills the sticker grid, sells and selects stickers, and turns button presses into calls on
 * StickerPlacerController. Opening the picker rebuilds its cells from the catalogue and the save;
 * a click passes the cell's position to SelectSticker, which hands the sticker's id to the
 * controller and shows one of the buy, place and no-cash buttons. Placing takes two steps,
 * PlaceSticker to enter the mode and Place to confirm, while Toggle switches remove mode. The mode
 * flags live on the controller and its camera, so the picker's way out has to reset them there.
 */
#include "menus/stickers/UIStickerPicker.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/injection/Container.h"
#include "bike/customization/StickerHelper.h"
#include "menus/customization/CustomizationController.h"
#include "menus/customization/CustomizationPanels.h"
#include "menus/customization/CustomizationUIController.h"
#include "menus/customization/Purchase.h"
#include "menus/stickers/StickerPlacerController.h"

namespace Code::Stickers {

namespace {
void ShowObject(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
// Null without a save service; the picker then treats no sticker as owned and none as affordable.
Code::MainMenu::LocalData* SaveData() {
  auto* save = Game::Services::SaveService();
  return save ? &save->Data : nullptr;
}
}  // namespace

// ---- one cell

void UIStickerCell::Initialize(bool owned, const SerializedSticker& sticker, std::function<void()> onClick) {
  // A copy, because the catalogue list that the picker reads from is a local of its Initialize.
  _sticker = sticker;
  _bought = owned;
  if (_stickerImage) {
    if (sticker.Material) _stickerImage->SetTexture(sticker.Material->GetTexture("_MainTexture"));
    // The image shows one window of the texture: OffsetIndex gives the corner, Scale the width and
    // height.
    const engine::Vec2 offset = StickerHelper::GetOffsetFromIndex(sticker.OffsetIndex);
    _stickerImage->SetUvRect({offset.x, offset.y, sticker.Scale.x, sticker.Scale.y});
  }
  if (_priceIcon)
    _priceIcon->SetSprite(sticker.Price.CurrencyType == Currency::Soft ? _softCurrencyIcon : _hardCurrencyIcon);
  // A price of 0 or less reads as kFree, a price of 250 as "250".
  if (_priceValue) _priceValue->SetText(sticker.Price.Value <= 0 ? kFree : std::to_string(sticker.Price.Value));
  if (_xlIcon) _xlIcon->SetActive(sticker.Size > 1);
  if (_button) {
    _button->OnClick.RemoveAllListeners();
    _button->OnClick.AddListener(std::move(onClick));
  }
  ShowOwned();
  // _selected starts true, so on a new cell this counts as a change and fades the frame to
  // _deselectedColor, without the punch.
  UpdateSelected(false);
}

void UIStickerCell::ShowOwned() {
  if (_checkmark) _checkmark->SetActive(_bought);
  if (_priceIcon) _priceIcon->GetSceneObject().SetActive(!_bought);
  if (_priceValue) _priceValue->GetSceneObject().SetActive(!_bought);
}

void UIStickerCell::MarkOwned() {
  _bought = true;
  ShowOwned();
}

void UIStickerCell::UpdateSelected(bool selected) {
  if (selected != _selected) {
    if (selected) engine::Tweens::PunchScale(GetTransform(), {0.1f, 0.1f, 0.1f}, 0.3f, 10, 1);
    if (_frame) {
      // A fade still running would compete with the new one for the frame's colour.
      engine::Tweens::Kill(*_frame);
      engine::Tweens::ColorTo(*_frame, selected ? engine::Color::White() : _deselectedColor, 0.3f);
    }
    _selected = selected;
  }
  if (_bought) ShowOwned();
}

// ---- the picker

StickerPlacerController* UIStickerPicker::Controller() {
  // Looked up on first use, and again whenever the reference is empty.
  if (!_controller) _controller = taJect::Container::Find<StickerPlacerController>();
  return _controller.Get();
}

// The range test also covers -1, the value of _selected when nothing is chosen, so BuySticker then
// gets null and returns.
UIStickerCell* UIStickerPicker::Cell(int p) const {
  return p >= 0 && p < static_cast<int>(_cells.size()) ? _cells[static_cast<size_t>(p)].Get() : nullptr;
}

void UIStickerPicker::Select() {
  UIPanel::Select();
  Initialize();
}

void UIStickerPicker::Initialize() {
  // Must outlive order, which holds pointers into this list.
  auto stickers = SerializedSticker::LoadAll();
  auto* data = SaveData();
  auto owns = [data](int index) {
    return data && data->OwnedStickers &&
           std::find(data->OwnedStickers->begin(), data->OwnedStickers->end(), index) != data->OwnedStickers->end();
  };
  DestroyChildren(_cellParent.Get());
  _cells.clear();
  _selected = -1;
  std::vector<const SerializedSticker*> order;
  // Owned stickers go in at the front one by one, so they end up in reverse catalogue order: 1, 2,
  // 3, 4 with 2 and 4 owned gives 4, 2, 1, 3.
  for (const auto& s : stickers) {
    if (owns(s.StickerIndex))
      order.insert(order.begin(), &s);
    else
      order.push_back(&s);
  }
  for (size_t p = 0; p < order.size() && _cellTemplate && _cellParent; ++p) {
    auto& o = engine::Instantiate(_cellTemplate, &_cellParent->GetTransform());
    auto* cell = o.GetComponent<UIStickerCell>();
    if (!cell) continue;
    // Taken from _cells and not from p, so that a clone without a UIStickerCell leaves no gap: if
    // p = 2 is skipped, p = 3 gets position 2, its true index in _cells.
    const int position = static_cast<int>(_cells.size());
    cell->Initialize(owns(order[p]->StickerIndex), *order[p], [self = engine::Ref<UIStickerPicker>(this), position] {
      if (self) self->SelectSticker(position);
    });
    _cells.emplace_back(cell);
  }
  ShowObject(_buyStickerButton, false);
  ShowObject(_placeStickerButton, false);
  ShowObject(_noCashStickerButton, false);
  if (auto* controller = Code::Customization::FindCustomizationController()) controller->SetStickerPlacerCamera(true);
}

// p is a position in _cells; the controller gets the StickerIndex instead. A position without a
// cell changes nothing.
void UIStickerPicker::SelectSticker(int p) {
  UIStickerCell* cell = Cell(p);
  if (!cell) return;
  for (int i = 0; i < CellCount(); ++i)
    if (i != p)
      if (auto* other = Cell(i)) other->UpdateSelected(false);
  cell->UpdateSelected(true);
  _selected = p;
  if (auto* controller = Controller()) controller->SelectSticker(cell->StickerIndex());
  ShowObject(_buyStickerButton, false);
  ShowObject(_placeStickerButton, false);
  ShowObject(_noCashStickerButton, false);
  if (cell->Bought()) {
    ShowObject(_placeStickerButton, true);
    return;
  }
  auto* data = SaveData();
  const bool affordable = data && Code::Customization::CanAfford(*data, cell->Sticker().Price);
  ShowObject(affordable ? _buyStickerButton : _noCashStickerButton, true);
}

// Pays, records the sticker, saves, then updates the cell. When Pay refuses, the method stops
// before ownership is touched. A cell already bought skips the payment and just refreshes the
// currency and the buttons.
void UIStickerPicker::BuySticker() {
  UIStickerCell* cell = Cell(_selected);
  auto* save = Game::Services::SaveService();
  if (!cell || !save) return;
  if (!cell->Bought()) {
    if (!Code::Customization::Pay(save->Data, cell->Sticker().Price, "a sticker")) return;
    // The owned list is optional in the save and has to exist before the push.
    if (!save->Data.OwnedStickers) save->Data.OwnedStickers.emplace();
    save->Data.OwnedStickers->push_back(cell->StickerIndex());
    save->Save();
    cell->MarkOwned();
  }
  if (auto* ui = Code::Customization::FindCustomizationUI()) ui->ReloadPlayerCurrency();
  // Runs the choice of buttons again: the cell now counts as bought, so the place button replaces
  // the buy button.
  SelectSticker(_selected);
}

// Only enters placing mode and lets the camera turn; the sticker is fixed later by Place.
void UIStickerPicker::PlaceSticker() {
  if (auto* ui = Code::Customization::FindCustomizationUI()) ui->SelectStickerPlacer();
  if (auto* controller = Controller()) {
    controller->Placing = true;
    if (controller->_cameraController) controller->_cameraController->TickCamera = true;
  }
}

void UIStickerPicker::Place() {
  auto* controller = Controller();
  if (!controller) return;
  controller->PlaceSticker();
  controller->Placing = false;
}

void UIStickerPicker::Remove() {
  if (auto* controller = Controller()) controller->RemoveSticker();
}

// _closed is the picker's own record of remove mode, and the controller's Removing and TickCamera
// are set from it.
void UIStickerPicker::Toggle() {
  _closed = !_closed;
  if (auto* controller = Controller()) {
    controller->Removing = _closed;
    if (controller->_cameraController) controller->_cameraController->TickCamera = _closed;
    if (!_closed) controller->ClearSelection();
  }
  // Update returns early once _closed is false, so the button has to be hidden here.
  if (!_closed) ShowObject(_removeStickerButton, false);
}

// The sticker to remove is picked in the controller, so its selection is polled here; the button
// is switched only when its state differs.
void UIStickerPicker::Update() {
  if (!_closed || !_removeStickerButton) return;
  auto* controller = Controller();
  const bool shown = controller && controller->Removing && controller->SelectedSticker();
  if (_removeStickerButton->ActiveSelf() != shown) _removeStickerButton->SetActive(shown);
}

void UIStickerPicker::ReturnToHomeMenu() {
  DestroyChildren(_cellParent.Get());
  _cells.clear();
  Deselect();
  if (auto* ui = Code::Customization::FindCustomizationUI()) ui->ResetCamera();
  // Has to precede ResetModel, or the cursor could still sit under a mesh whose decals are being
  // cleared.
  if (auto* placer = Controller()) placer->ParkCursor();
  auto* controller = Code::Customization::FindCustomizationController();
  if (controller) controller->ResetModel();
  if (auto* placer = Controller()) {
    placer->Placing = false;
    placer->Removing = false;
    if (placer->_cameraController) placer->_cameraController->TickCamera = false;
  }
  // Left true, the next Toggle would leave remove mode instead of entering it.
  _closed = false;
  if (_removeStickerButton) _removeStickerButton->SetActive(false);
  // Undoes the call made in Initialize when the picker opened.
  if (controller) controller->SetStickerPlacerCamera(false);
  if (_parentPanel) _parentPanel->Select();
}

// ---- the placer panel

void StickerablePart::Initialize(const StickerParent& parent) {
  if (_name) _name->SetText(parent.Name);
  _parent = &parent.GetSceneObject();
}

void StickerablePart::InitializeAsReset() {
  if (_name) _name->SetText("Reset");
  _isResetButton = true;
}

void StickerablePart::SetCamera() {
  auto* controller = taJect::Container::Find<StickerPlacerController>();
  if (!controller) return;
  // The reset flag is tested first, because a reset button has no _parent to aim at.
  if (_isResetButton)
    controller->ResetCameraPosition();
  else if (_parent)
    controller->UpdateCameraPosition(_parent->GetTransform());
}

void UIStickerPlacer::Select() {
  UIPanel::Select();
  DestroyChildren(_contentParent.Get());
  // Gives null when the template or the content parent is unset, or the clone holds no
  // StickerablePart; the callers test for it.
  auto make = [this]() -> StickerablePart* {
    if (!_partChooseButtonTemplate || !_contentParent) return nullptr;
    auto* part = engine::Instantiate(_partChooseButtonTemplate, &_contentParent->GetTransform()).GetComponent<StickerablePart>();
    if (part && part->_button)
      part->_button->OnClick.AddListener([ref = engine::Ref<StickerablePart>(part)] {
        if (ref) ref->SetCamera();
      });
    return part;
  };
  if (auto* reset = make()) reset->InitializeAsReset();
  auto* controller = Code::Customization::FindCustomizationController();
  // Without a bike the panel offers just the reset button. Parts that are inactive in the
  // hierarchy get no button, so the camera is not sent to a hidden mesh.
  if (auto* bike = controller ? controller->Bike() : nullptr)
    for (auto& parent : bike->StickerParents)
      if (parent && parent->GetSceneObject().ActiveInHierarchy())
        if (auto* button = make()) button->Initialize(*parent);
  if (_placeButton) _placeButton->SetActive(true);
}

void UIStickerPlacer::ReturnToHomeMenu() {
  Deselect();
  if (auto* placer = taJect::Container::Find<StickerPlacerController>()) {
    // Leaving without confirming drops the chosen spot; as in the picker, this comes before
    // ResetModel.
    placer->ParkCursor();
    placer->Placing = false;
  }
  if (auto* ui = Code::Customization::FindCustomizationUI()) ui->ResetCamera();
  if (auto* controller = Code::Customization::FindCustomizationController()) controller->ResetModel();
  if (_parentPanel) _parentPanel->Select();
}

}  // namespace Code::Stickers
