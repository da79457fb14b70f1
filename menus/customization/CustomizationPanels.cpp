/*
 * Fills the workshop's list panels and turns taps on their entries into selections. A panel drops
 * its old buttons, reads the parts, zones or swatches, and makes one button from a template for
 * each entry it shows. A tapped part goes to the controller's SelectPart; a tapped zone opens the
 * swatches for it, and a tapped swatch is written straight onto that zone's material. These are
 * previews: no code here pays or saves. Leaving the part or swatch panel calls ResetModel, which
 * returns the model to its saved look.
 */
#include "menus/customization/CustomizationPanels.h"

#include <algorithm>

#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/injection/Container.h"
#include "framework/state/PaintMaterialCatalogue.h"
#include "menus/customization/CustomizationController.h"
#include "menus/customization/CustomizationUIController.h"
#include "menus/customization/Purchase.h"

namespace Code::Customization {

namespace {

// A list that is absent from the save record counts as not holding the value.
bool Contains(const std::optional<std::vector<int32_t>>& list, int value) {
  return list && std::find(list->begin(), list->end(), value) != list->end();
}
bool Contains(const std::optional<std::vector<std::string>>& list, const std::string& value) {
  return list && std::find(list->begin(), list->end(), value) != list->end();
}

Code::MainMenu::LocalData* SaveData() {
  auto* save = Game::Services::SaveService();
  return save ? &save->Data : nullptr;
}

// Null when the template or the parent is not set, or when the new object has no such component.
// The callers then stop filling their list.
template <class Button>
Button* Make(const engine::Prefab& prefab, engine::SceneObject* parent) {
  if (!prefab || !parent) return nullptr;
  auto& o = engine::Instantiate(prefab, &parent->GetTransform());
  return o.GetComponent<Button>();
}

}  // namespace

// Looked up at the time of each call and not stored, so callers test the result for null.
CustomizationController* FindCustomizationController() {
  return taJect::Container::Find<CustomizationController>();
}
CustomizationUIController* FindCustomizationUI() { return taJect::Container::Find<CustomizationUIController>(); }

// ---- parts of one category

void UIPartEditPanel::Setup(BikePart part, const std::string& title) {
  _name = title;
  _part = part;
  // Builds the list from _part, so the category has to be set first.
  SetupEditPanel();
}

GenericPartButton* UIPartEditPanel::MakeButton() {
  auto* button = Make<GenericPartButton>(_partButtonTemplate, ContentParent.Get());
  // The order of this list matters: Refresh and SelectedRemovable take its last entry for the
  // remove button.
  if (button) _spawnedButtons.emplace_back(button);
  return button;
}

void UIPartEditPanel::SetupEditPanel() {
  auto* controller = FindCustomizationController();
  auto* ui = FindCustomizationUI();
  auto* data = SaveData();
  // The old buttons are handed to Content so that ClearContent takes them with the rest, and the
  // list is emptied before new ones are added.
  for (auto& b : _spawnedButtons)
    if (b) Content.emplace_back(&b->GetSceneObject());
  _spawnedButtons.clear();
  ClearContent();
  if (!controller) return;
  // A copy for the callbacks, which then keep the category they were made for even if _part
  // changes later.
  const BikePart category = _part;
  for (CustomizablePart* part : controller->GetCustomizablePartList(category).Parts) {
    // Without save data a part marked this way stays hidden too.
    if (part->CustomizablePartData && part->CustomizablePartData->HideIfNotBought &&
        !(data && Contains(data->OwnedParts, part->StorePartId)))
      continue;
    auto* button = MakeButton();
    if (!button) return;
    if (button->_sprite) button->_sprite->SetSprite(part->Icon);
    if (button->_label) button->_label->SetText(part->DisplayName);
    button->Target = part;
    const int id = part->PartId;
    // The callback holds a checked reference to the panel, since a button press may come when the
    // panel is gone. SelectPart runs before Refresh, so the buttons are redrawn from the new
    // selection.
    button->SetCallback(
        [self = engine::Ref<UIPartEditPanel>(this), category](int partId) {
          if (!self) return;
          if (auto* c = FindCustomizationController()) c->SelectPart(category, partId);
          self->Refresh();
        },
        id);
    if (part->DefaultState) {
      button->HidePrice();
    } else {
      // For store parts the save record decides. The answer is written back to the part because
      // the controller's GetPartIsBought and BuySelectedPart read it from there.
      if (part->IsStoreBought) part->Bought = data && Contains(data->OwnedParts, part->StorePartId);
      if (part->Bought)
        button->HidePrice();
      else
        button->SetPrice(part->Price);
    }
    button->SetSelectedState(part->IsSelected());
  }
  // Has to be made after the parts so that it ends up last. Its id of -1 matches no list position
  // and asks for the category to be left empty.
  if (auto* remove = MakeButton()) {
    if (remove->_sprite && ui) remove->_sprite->SetSprite(ui->RemoveIcon);
    if (remove->_label) remove->_label->SetText("Remover");
    remove->HidePrice();
    remove->SetCallback(
        [self = engine::Ref<UIPartEditPanel>(this), category](int) {
          if (!self) return;
          if (auto* c = FindCustomizationController()) c->SelectPart(category, -1);
          self->SelectedRemovable();
        },
        -1);
  }
}

void UIPartEditPanel::Refresh() {
  for (auto& b : _spawnedButtons)
    if (b) b->Refresh();
  // The last button is the remove entry: with 4 parts there are 5 buttons and back() is the one at
  // position 4. A part was just chosen, so its mark is forced off after the general refresh.
  if (!_spawnedButtons.empty() && _spawnedButtons.back()) _spawnedButtons.back()->SetSelectedState(false);
}

void UIPartEditPanel::SelectedRemovable() {
  for (auto& b : _spawnedButtons)
    if (b) b->Refresh();
  // The reverse of Refresh: the removal was chosen, so the last button is marked.
  if (!_spawnedButtons.empty() && _spawnedButtons.back()) _spawnedButtons.back()->SetSelectedState(true);
}

void UIPartEditPanel::ReturnToHomeMenu() {
  Deselect();
  for (auto& b : _spawnedButtons)
    if (b) Content.emplace_back(&b->GetSceneObject());
  _spawnedButtons.clear();
  ClearContent();
  if (_parentPanel) _parentPanel->Select();
  if (auto* ui = FindCustomizationUI()) ui->ResetCamera();
  // Goes back to the saved record. An installed part stays on because the UI controller has it
  // saved before calling this method; a part that was merely tried comes off.
  if (auto* c = FindCustomizationController()) c->ResetModel();
}

// ---- paint zones

void UIPartColorChooserPanel::DestroyButtons() { DestroyObjects(_spawnedButtons); }

void UIPartColorChooserPanel::Select() {
  // The buttons are rebuilt on each opening, so their colours follow the current materials of the
  // zones.
  DestroyButtons();
  auto* controller = FindCustomizationController();
  auto* zones = controller ? controller->GetPaintablePartList() : nullptr;
  if (zones)
    for (size_t i = 0; i < zones->size(); ++i) {
      const PaintablePart& zone = (*zones)[i];
      auto* button = Make<GenericPaintButton>(_partSelectionButtonTemplate, ContentParent.Get());
      if (!button) break;
      _spawnedButtons.emplace_back(&button->GetSceneObject());
      if (button->_sprite) {
        button->_sprite->SetSprite(zone.Icon);
        if (zone.Material) button->_sprite->SetColor(zone.Material->GetColor("_Color"));
      }
      button->SetHighlights(zone.Highlights);
      if (button->DisplayName) button->DisplayName->SetText(zone.Name);
      button->HidePrice();
      // The callback keeps the position and not the zone reference, as the list may have changed
      // by then. The same number becomes PaintableZone and indexes the same list in
      // OnColorSwatchClick.
      const int index = static_cast<int>(i);
      button->SetCallback([self = engine::Ref<UIPartColorChooserPanel>(this), index] {
        if (!self) return;
        self->DestroyButtons();
        if (auto* ui = FindCustomizationUI()) ui->SelectColorSwatchPanel(index);
      });
    }
  UIPanel::Select();
}

// No ResetModel here, unlike the other two panels, since choosing a zone changes nothing on the
// model.
void UIPartColorChooserPanel::ReturnToMainMenu() {
  Deselect();
  DestroyButtons();
  if (_parentPanel) _parentPanel->Select();
  if (auto* ui = FindCustomizationUI()) ui->ResetCamera();
}

// ---- swatches of one zone

const std::vector<BuyablePaintColor>& UIColorSwatchesPanel::Swatches() const {
  // Static, so the reference returned after a failed load stays valid.
  static const std::vector<BuyablePaintColor> none;
  if (!_config) {
    auto loaded = engine::Resources::Load<ColorSwatchConfig>(ColorSwatchConfig::kResourcePath);
    if (!loaded) return none;
    // Loaded on first use and kept; the cast is needed because const methods such as
    // GetPartCanBeUsed get here too. A failed load is not remembered, so the next call tries
    // again.
    const_cast<UIColorSwatchesPanel*>(this)->_config = std::make_shared<const ColorSwatchConfig>(std::move(*loaded));
  }
  return _config->StoreSwatches;
}

void UIColorSwatchesPanel::DestroyButtons() { DestroyObjects(_spawnedButtons); }

void UIColorSwatchesPanel::Select() {
  DestroyButtons();
  auto* data = SaveData();
  if (data && !data->OwnedPaints) data->OwnedPaints.emplace();
  const auto& swatches = Swatches();
  for (size_t i = 0; i < swatches.size(); ++i) {
    const BuyablePaintColor& swatch = swatches[i];
    // The position in the full list, counting skipped swatches, because OwnedCustomSwatches stores
    // these positions. If swatch 0 is hidden, the first button shown still has index 1.
    const int index = static_cast<int>(i);
    if (!swatch.IsUnlocked && !(data && Contains(data->OwnedCustomSwatches, index))) continue;
    auto* button = Make<GenericPaintButton>(_colorSwatchTemplate, ContentParent.Get());
    if (!button) break;
    _spawnedButtons.emplace_back(&button->GetSceneObject());
    button->SetColor(swatch.Color.r, swatch.Color.g, swatch.Color.b, swatch.ShaderIndex);
    button->SetPrice(swatch.Price);
    button->PaintIndex = index;
    // Only multi-use paints can be shown as free; a single-use paint keeps its price however often
    // it was bought.
    if (swatch.Type == PaintType::MultiUse && data && Contains(data->OwnedPaints, swatch.Id)) {
      button->HidePrice();
      button->MarkAsFree();
    }
    // The swatch is captured by value, so the callback doesn't depend on the config list staying
    // in place.
    button->SetCallback([self = engine::Ref<UIColorSwatchesPanel>(this), b = engine::Ref<GenericPaintButton>(button),
                         index, swatch] {
      if (self && b) self->OnColorSwatchClick(*b, index, swatch);
    });
  }
  UIPanel::Select();
}

void UIColorSwatchesPanel::OnColorSwatchClick(GenericPaintButton& button, int index, const BuyablePaintColor& swatch) {
  engine::Tweens::PunchScale(button.GetTransform(), {0.1f, 0.1f, 0.1f}, 0.3f, 10, 1).SetEase(engine::Ease::OutSine);
  if (auto* ui = FindCustomizationUI()) ui->SetColor(GetPartCanBeUsed(index));
  auto* controller = FindCustomizationController();
  if (!controller) return;
  controller->SelectPaint(index, swatch);
  auto* zones = controller->GetPaintablePartList();
  // The selection is already made at this point; without a valid zone there is just nothing to
  // colour.
  if (!zones || PaintableZone < 0 || PaintableZone >= static_cast<int>(zones->size())) return;
  PaintablePart& zone = (*zones)[static_cast<size_t>(PaintableZone)];
  zone.ShaderIndex = swatch.ShaderIndex;
  if (!zone.Material) return;
  Game::Scriptables::Paint::PaintMaterialCatalogue* paints = nullptr;
  taJect::Container::TryResolvePermanent(paints);
  // A shader index the catalogue doesn't know leaves the material's shader as it is, and the
  // colour is still applied.
  if (const auto* paint = paints ? paints->Find(swatch.ShaderIndex) : nullptr) zone.Material->ShaderName = paint->Shader;
  zone.Material->SetColor("_Color", swatch.Color.ToColor());
}

// Tests in the same order as BuySelectedPaint: offered to the player, already owned, then
// affordable. An owned multi-use paint priced 50 is therefore usable with no money at all.
bool UIColorSwatchesPanel::GetPartCanBeUsed(int index) const {
  const auto& swatches = Swatches();
  if (index < 0 || index >= static_cast<int>(swatches.size())) return false;
  const BuyablePaintColor& swatch = swatches[static_cast<size_t>(index)];
  auto* data = SaveData();
  if (!data) return false;
  if (!swatch.IsUnlocked && !Contains(data->OwnedCustomSwatches, index)) return false;
  if (swatch.Type == PaintType::MultiUse && Contains(data->OwnedPaints, swatch.Id)) return true;
  return CanAfford(*data, swatch.Price);
}

void UIColorSwatchesPanel::ReturnToHomeMenu() {
  DestroyButtons();
  Deselect();
  if (auto* ui = FindCustomizationUI()) ui->ResetCamera();
  // Drops a colour that was just tried on. A bought one stays, because the purchase saved the
  // model before this runs.
  if (auto* c = FindCustomizationController()) c->ResetModel();
  if (_parentPanel) _parentPanel->Select();
}

}  // namespace Code::Customization
