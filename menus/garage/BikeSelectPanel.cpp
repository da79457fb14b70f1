/*
 * Runs bike selection from the buttons to the sale. RefreshBikes clones one button per owned bike,
 * and a click goes through BikeSelectButton::OnClick to the preview spawner, then to the panel's
 * Select, then into the save record. Select keeps a copy of the chosen bike's data, which the info
 * texts, the sell button and the sell panel rely on. CloseSellPanel ends a sale or a cancel and
 * brings the record, buttons, preview and balances back in step.
 */
#include "menus/garage/BikeSelectPanel.h"

#include <algorithm>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "menus/menu/MainMenuController.h"
#include "menus/garage/BikeSelectSpawner.h"
#include "menus/garage/GarageCatalogue.h"
#include "menus/garage/SellPanel.h"

namespace Code::Garage {

using taConsole::ConsoleLog;

// ---- one owned bike's button

bool BikeSelectButton::Initialize(const Code::MainMenu::SavedBike& bike, BikeSelectSpawner* spawner,
                                  BikeSelectPanel* panel) {
  if (!_catalogue) _catalogue = BikeCatalogue();
  const auto* data = _catalogue->Find(bike.BikeId.value_or(""));
  if (!data) {
    ConsoleLog::Log("[Bike Select] Skipping owned bike " + bike.BikeId.value_or("") + ": not in the catalogue",
                    ConsoleLog::LogType::Warning);
    return false;
  }
  _spawner.Reset(spawner);
  _bikeSelectPanel.Reset(panel);
  // OnClick works from this id alone, so nothing here refers to the SavedBike after Initialize
  // returns.
  _bikeId = data->BikeId;
  if (_image) _image->SetSprite(data->Icon);
  if (_name) _name->SetText(data->Name);
  if (_button)
    _button->OnClick.AddListener([self = engine::Ref<BikeSelectButton>(this)] {
      if (self) self->OnClick();
    });
  return true;
}

void BikeSelectButton::OnClick() {
  if (_spawner) _spawner->Set(_bikeId);
  if (_bikeSelectPanel) _bikeSelectPanel->Select(_bikeId);
  auto* save = Game::Services::SaveService();
  if (!save) return;
  // The index is that of the first owned bike with this id: with A, B, A owned, the buttons of
  // both A bikes store 0.
  if (const int i = IndexOfOwnedBike(save->Data, _bikeId); i >= 0) save->Data.SelectedBike = i;
  save->SetMarkedToSave(true);
}

// Points a clone's references at its own image, text and button instead of the template's. The
// spawner and panel are left out because Initialize sets them on each clone.
void BikeSelectButton::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_image);
  map.Remap(_name);
  map.Remap(_button);
}

// ---- the panel

const Game::Scriptables::BikeDataCatalogue& BikeSelectPanel::Catalogue() {
  if (!_bikeDataCatalogue) _bikeDataCatalogue = BikeCatalogue();
  return *_bikeDataCatalogue;
}

// Each opening starts with nothing chosen on screen: fresh buttons, the info panel hidden and
// placeholder texts until Select fills them.
void BikeSelectPanel::OnEnable() {
  ReloadPlayerCurrency();
  RefreshBikes();
  if (_bikeInfoPanel) _bikeInfoPanel->SetActive(false);
  if (_bikeName) _bikeName->SetText("---");
  if (_bikeLevel) _bikeLevel->SetText("-");
  if (_bikeXpToNextLevel) _bikeXpToNextLevel->SetText("XP\n-/-");
  if (_bikeXpFillImage) _bikeXpFillImage->SetFillAmount(0);
}

void BikeSelectPanel::ReloadPlayerCurrency() {
  // Fetched anew here, in RefreshBikes and in CloseSellPanel; Select and SetBikeInfo use the
  // cached pointer, so one of these has to run before them.
  _save = Game::Services::SaveService();
  if (!_save) return;
  if (_hardCurrencyAmount) _hardCurrencyAmount->SetText(std::to_string(_save->Data.HardCurrency));
  if (_softCurrencyAmount) _softCurrencyAmount->SetText(std::to_string(_save->Data.SoftCurrency));
}

void BikeSelectPanel::RefreshBikes() {
  ShowSellButton(false);
  if (!_parent) return;
  // The old buttons are gathered first, so the loop that destroys them does not walk the container
  // it is changing. The template is passed over in case it sits under the same parent.
  std::vector<engine::SceneObject*> old;
  for (auto& child : _parent->Children())
    if (child.get() != _bikeSelectButtonTemplate.Get()) old.push_back(child.get());
  for (auto* o : old) {
    o->SetActive(false);
    engine::Destroy(*o);
  }
  _save = Game::Services::SaveService();
  if (!_save || !_save->Data.OwnedBikes || !_bikeSelectButtonTemplate) return;
  for (const auto& bike : *_save->Data.OwnedBikes) {
    auto& made = engine::Instantiate(*_bikeSelectButtonTemplate, &_parent->GetTransform());
    auto* button = made.GetComponent<BikeSelectButton>();
    if (!button) {
      engine::Destroy(made);
      continue;
    }
    // May still be null here, since this method never calls Catalogue(); the button's Initialize
    // then finds the catalogue itself.
    button->_catalogue = _bikeDataCatalogue;
    if (button->Initialize(bike, _bikeSpawner.Get(), this))
      made.SetActive(true);
    else
      engine::Destroy(made);
  }
}

void BikeSelectPanel::Select(const std::string& id) {
  const auto* data = Catalogue().Find(id);
  if (!data) {
    _selectedBikeData.reset();
    if (_bikeInfoPanel) _bikeInfoPanel->SetActive(false);
    ShowSellButton(false);
    return;
  }
  if (_bikeInfoPanel) _bikeInfoPanel->SetActive(true);
  // Stored before SetBikeInfo runs, because that method takes the name from this copy and only the
  // level and XP from the save.
  _selectedBikeData = *data;
  SetBikeInfo(id);
  // Counts only bikes the catalogue holds: with two owned and one of them unknown to it, the count
  // is 1 and the sell button stays hidden, so the last rideable bike is not offered for sale.
  const bool several = _save && RideableBikeCount(_save->Data, Catalogue()) > 1;
  ShowSellButton(data->CanSell && several);
}

void BikeSelectPanel::SetBikeInfo(const std::string& id) {
  if (_bikeName) _bikeName->SetText(_selectedBikeData ? _selectedBikeData->Name : "---");
  if (!_save) return;
  const auto* owned = FirstOwnedBike(_save->Data, id);
  if (!owned) return;
  if (_bikeLevel) _bikeLevel->SetText(std::to_string(owned->CurrentBikeLevel));
  if (_bikeXpToNextLevel)
    _bikeXpToNextLevel->SetText(std::to_string(owned->CurrentBikeXp) + "/" + std::to_string(owned->BikeXpToNextLevel));
  // A threshold of 0 (or less) shows an empty bar, never a division by zero.
  const float fill = owned->BikeXpToNextLevel > 0
                         ? static_cast<float>(owned->CurrentBikeXp) / static_cast<float>(owned->BikeXpToNextLevel)
                         : 0.f;
  // 50 XP towards a threshold of 200 fills 0.25 of the bar; both values are cast before dividing,
  // so the fraction is kept.
  if (_bikeXpFillImage) _bikeXpFillImage->SetFillAmount(fill);
}

// Hides the sell button while the sell panel is up; CloseSellPanel(false) shows it again if the
// bike still qualifies.
void BikeSelectPanel::OpenSellPanel() {
  ShowSellButton(false);
  if (!_selectedBikeData || !_sellPanel) return;
  _sellPanel->Show(*_selectedBikeData, this);
}

// Does not remove the bike or pay for it; with sold true it only chooses a new selection from the
// bikes now in the record. The sell button stays hidden after a sale until a bike is tapped.
void BikeSelectPanel::CloseSellPanel(bool sold) {
  _save = Game::Services::SaveService();
  if (sold && _save) {
    // The first bike that can be ridden: a kit's bike no catalogue holds would spawn nothing.
    const int first = FirstRideableBike(_save->Data, Catalogue());
    // With an unknown bike at index 0 and a known one at index 1, this stores 1. When no bike is
    // rideable, -1 becomes 0, firstId stays empty and the spawner is not called.
    _save->Data.SelectedBike = std::max(first, 0);
    _selectedBikeData.reset();
    std::string firstId;
    if (first >= 0) firstId = (*_save->Data.OwnedBikes)[static_cast<size_t>(first)].BikeId.value_or("");
    if (const auto* data = Catalogue().Find(firstId)) _selectedBikeData = *data;
    RefreshBikes();
    if (_bikeSpawner && !firstId.empty()) _bikeSpawner->Set(firstId);
    SetBikeInfo(firstId);
    // Written at once, unlike a choice in OnClick, which only marks the record.
    _save->Save();
    // The hub's own top bar shows the new balance too.
    if (auto* menu = taJect::Container::Find<Game::Menus::MainMenuController>()) menu->RefreshCurrency();
  } else if (_save && RideableBikeCount(_save->Data, Catalogue()) > 1 && _selectedBikeData &&
             _selectedBikeData->CanSell) {
    // After a cancel the button returns under the same two conditions that Select applies.
    ShowSellButton(true);
  }
  if (_sellPanel) _sellPanel->Hide();
  ReloadPlayerCurrency();
}

// Asks for activity in the hierarchy, so a sell panel under an inactive parent counts as not
// shown.
bool BikeSelectPanel::SellPanelShown() const { return _sellPanel && _sellPanel->GetSceneObject().ActiveInHierarchy(); }

void BikeSelectPanel::ShowSellButton(bool shown) {
  if (_sellButton) _sellButton->GetSceneObject().SetActive(shown);
}

}  // namespace Code::Garage
