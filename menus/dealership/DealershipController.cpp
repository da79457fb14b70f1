/*
 * Runs the dealership scene: choosing a bike, buying it and leaving. SelectBike keeps a copy of
 * the chosen catalogue entry, which Buy and ConfirmSelection then work on, and sets the stats, the
 * model and the buttons to match. Buy charges the save record, adds the bike and hands over to
 * ConfirmSelection, which makes it the player's current bike and plays its show. Ownership,
 * balances and slots are read from the save record each time, so SceneStart has to fetch that
 * record before the first selection.
 */
#include "menus/dealership/DealershipController.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/input/Devices.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/online/Analytics.h"
#include "framework/services/LoadPlayerHouse.h"
#include "framework/state/GameData.h"
#include "menus/dealership/BikeButton.h"
#include "menus/dealership/BikeInfoPresenter.h"
#include "menus/dealership/BikePresentationController.h"
#include "menus/dealership/DealershipBikeLoader.h"
#include "menus/dealership/DealershipCamera.h"
#include "menus/garage/GarageCatalogue.h"

namespace Code::Dealership {

using Game::Scriptables::BikeData;
using taConsole::ConsoleLog;

namespace {

Code::GlobalControllers::GameData* RunState() { return taJect::Container::Find<Code::GlobalControllers::GameData>(); }

void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

// Leaves the dealership for another scene; the scene's bindings go with it.
void LoadSingle(int index) {
  // Tested before the bindings are cleared, so a missing scene leaves the running one with its
  // bindings intact.
  if (!engine::SceneManager::HasScene(index)) {
    ConsoleLog::Log("[Dealership] Scene " + std::to_string(index) + " is not in this version yet",
                    ConsoleLog::LogType::Warning);
    return;
  }
  taJect::Container::ClearAllBindings();
  engine::SceneManager::LoadScene(index, engine::LoadSceneMode::Single);
}

}  // namespace

const Game::Scriptables::BikeDataCatalogue& DealershipController::Catalogue() const {
  // An assigned catalogue wins. Otherwise the garage's is loaded on first use and kept, as the
  // slot count and every selection ask for it again.
  if (_catalogue) return *_catalogue;
  if (!_loadedCatalogue) _loadedCatalogue = Code::Garage::BikeCatalogue();
  return *_loadedCatalogue;
}

void DealershipController::Start() {
  // SelectBike may have run the scene start already.
  if (!_started) SceneStart();
}

void DealershipController::SceneStart() {
  // Set before anything else: SelectBike below calls SceneStart while this is false, and the two
  // would call each other without end.
  _started = true;
  _save = Game::Services::SaveService();
  // The buttons need their entries now, because the search for a first bike below passes over
  // those without data.
  for (auto& button : _bikeButtons)
    if (button) button->Initialize(Catalogue().Data, this);
  std::string first = "bike";
  if (auto* data = RunState()) first = data->DealershipSelectedBikeId;
  if (!Catalogue().Find(first)) {
    // An unknown id opens on the first bike of the row.
    const auto firstButton = std::find_if(_bikeButtons.begin(), _bikeButtons.end(),
                                          [](const auto& b) { return b && b->Data(); });
    if (firstButton != _bikeButtons.end()) first = (*firstButton)->BikeId();
    else if (!Catalogue().Data.empty()) first = Catalogue().Data.front().BikeId;
  }
  SelectBike(first, false);
  // The requested bike counts for one visit; the next opens on "bike" unless another id is set
  // before it.
  if (auto* data = RunState()) data->DealershipSelectedBikeId = "bike";
  ShowButtons(false, _noCashButton && _noCashButton->GetSceneObject().ActiveSelf());
  ReloadPlayerCurrency();
}

void DealershipController::SelectBike(const std::string& id, bool locked) {
  const BikeData* data = Catalogue().Find(id);
  if (!data) {
    ConsoleLog::Log("[Dealership] No bike " + id + " in the catalogue", ConsoleLog::LogType::Warning);
    return;
  }
  _selectedBikeData = *data;
  _selectedLocked = locked;
  if (_bikeInfoPresenter) _bikeInfoPresenter->ShowValues(*data);
  _selectedBikePresenter.Reset(_dealershipBikeLoader ? _dealershipBikeLoader->LoadBike(*data) : nullptr);
  // Every button is told, but only those whose state changes animate, normally the old and the new
  // choice.
  for (auto& button : _bikeButtons)
    if (button) button->UpdateSelected(button->BikeId() == id);
  ScrollBikeButtonsToSelectedBike(id);
  if (!_started) SceneStart();
  // A locked or owned bike offers neither button; any other shows exactly one of the two.
  if (locked || Owned(id)) return ShowButtons(false, false);
  const bool affordable = Affordable(*data);
  ShowButtons(affordable, !affordable);
}

bool DealershipController::Owned(const std::string& bikeId) const {
  // Index 0 is a real bike, so only a negative result means not owned.
  return _save && Code::Garage::IndexOfOwnedBike(_save->Data, bikeId) >= 0;
}

bool DealershipController::Affordable(const BikeData& data) const {
  if (!_save) return false;
  // A negative price counts as free, just as Buy charges it: -50 becomes 0.
  const int price = std::max(0, data.Price.Value);
  return data.Price.CurrencyType == Currency::Hard ? _save->Data.HardCurrency >= price
                                                   : _save->Data.SoftCurrency >= price;
}

int DealershipController::UsedSlots() const {
  if (!_save || !_save->Data.OwnedBikes) return 0;
  int used = 0;
  for (const auto& bike : *_save->Data.OwnedBikes)
    for (const auto& entry : Catalogue().Data)
      if (bike.BikeId == entry.BikeId) used += entry.PlayerInventoryWeight;
  return used;
}

void DealershipController::Buy() {
  if (!_selectedBikeData || !_save) return;
  const BikeData bike = *_selectedBikeData;
  // Kit bikes are not sold here: the store's tab is stored first, then the store scene opens, and
  // nothing is charged.
  if (bike.IsPartOfKit) {
    engine::SettingsStore::SetInt("iapStoreTab", kKitStoreTab);
    engine::SettingsStore::Save();
    LoadSingle(kStoreScene);
    return;
  }
  // The button only shows for a bike that may be bought; a tap that arrives anyway
  // (the balance changed, a second tap) buys nothing and takes the button away.
  if (_selectedLocked || Owned(bike.BikeId) || !Affordable(bike)) {
    ConsoleLog::Log("[Dealership] " + bike.BikeId + " cannot be bought now", ConsoleLog::LogType::Warning);
    // The no-cash button appears only if money is the sole obstacle, not for a locked or owned
    // bike.
    ShowButtons(false, !_selectedLocked && !Owned(bike.BikeId) && !Affordable(bike));
    return;
  }
  // With 3 slots used and a limit of 4, a bike of weight 1 fits and one of weight 2 opens the
  // panel. A bike of weight 0 skips the limit, even when the slots are full.
  if (bike.PlayerInventoryWeight > 0 && UsedSlots() + bike.PlayerInventoryWeight > _save->Data.MaxBikes) {
    OpenCantBuyPanel();
    return;
  }
  auto& data = _save->Data;
  // A negative price would raise the balance and turn into a huge number in the unsigned spent
  // counter.
  const int price = std::max(0, bike.Price.Value);
  if (bike.Price.CurrencyType == Currency::Hard) {
    data.HardCurrency -= price;
    data.HardCurrencySpent += static_cast<uint64_t>(price);
  } else {
    data.SoftCurrency -= price;
    data.SoftCurrencySpent += static_cast<uint64_t>(price);
  }
  Code::MainMenu::SavedBike bought;
  bought.BikeId = bike.BikeId;
  bought.LocalBikeId = 0;
  bought.SerializedData = "";
  // The list is optional and may not exist before the first purchase.
  if (!data.OwnedBikes) data.OwnedBikes.emplace();
  data.OwnedBikes->push_back(std::move(bought));
  ConsoleLog::Log("[Dealership] Bought " + bike.BikeId + " for " + std::to_string(price));
  // Saved once both the payment and the bike are in the record, so neither is written without the
  // other.
  _save->Save();
  if (auto* analytics = taJect::Container::Find<taAnalytics::Analytics>())
    analytics->LogPurchase(bike.Price.CurrencyType == Currency::Hard ? "hardCurrency" : "softCurrency", bike.BikeId);
  // Works because the bike is in the owned list by now, where its index is looked up.
  ConfirmSelection();
}

int DealershipController::GetSelectedBikeById() const {
  if (!_save || !_selectedBikeData) return 0;
  // An unowned bike gives a negative index, which becomes 0, the first place in the owned list.
  return std::max(0, Code::Garage::IndexOfOwnedBike(_save->Data, _selectedBikeData->BikeId));
}

void DealershipController::ConfirmSelection() {
  if (!_save) return;
  _save->Data.SelectedBike = GetSelectedBikeById();
  _save->Save();
  ReloadPlayerCurrency();
  SetShown(_bikesPanel, false);
  SetShown(_bikeInfoPanel, false);
  // Brings the panels back and the camera home. The show can outlast this controller, hence the
  // reference tested at the start.
  auto ended = [self = engine::Ref<DealershipController>(this)] {
    if (!self) return;
    SetShown(self->_bikesPanel, true);
    SetShown(self->_bikeInfoPanel, true);
    self->ShowButtons(false, false);
    if (DealershipCamera::Instance) DealershipCamera::Instance->Reset();
  };
  // With no presentation the ending runs at once, or the panels would stay hidden.
  if (_selectedBikePresenter)
    _selectedBikePresenter->StartPresentation(ended);
  else
    ended();
}

void DealershipController::OpenCantBuyPanel() { SetShown(_cantBuyPanel, true); }
void DealershipController::CloseCantBuyPanel() { SetShown(_cantBuyPanel, false); }

void DealershipController::ReturnToMainMenu() {
  auto* data = RunState();
  if (data && data->FreeModeEnteredShop == 1) {
    engine::SettingsStore::SetInt("missionId", -1);
    engine::SettingsStore::Save();
    // The flags are changed before LoadSingle, which clears the bindings this state was found
    // through.
    data->FreeModeEnteredShop = 0;
    data->FreeModeLeftShop = 1;
    LoadSingle(kCityLevelScene);
    return;
  }
  // This way out doesn't pass through LoadSingle, so it clears the bindings itself.
  taJect::Container::ClearAllBindings();
  Code::Housing::LoadPlayerHouse::LoadHouseScene();
}

void DealershipController::ReloadPlayerCurrency() {
  if (!_save) return;
  if (_hardCurrencyAmount) _hardCurrencyAmount->SetText(std::to_string(_save->Data.HardCurrency));
  if (_softCurrencyAmount) _softCurrencyAmount->SetText(std::to_string(_save->Data.SoftCurrency));
}

int DealershipController::GetBikePositioninBikeListParent(const std::string& bikeId) const {
  if (!bikeListParent) return 0;
  int position = 0;
  for (auto& child : bikeListParent->Children()) {
    // Only children with a BikeButton are counted, so other objects in the row don't shift the
    // position. An id that isn't found gives 0, the same as the first bike.
    if (auto* button = child->GetComponent<BikeButton>()) {
      if (button->BikeId() == bikeId) return position;
      ++position;
    }
  }
  return 0;
}

void DealershipController::ScrollBikeButtonsToSelectedBike(const std::string& bikeId) {
  if (!bikeButtonsHorizontalScrollBar) return;
  const int p = GetBikePositioninBikeListParent(bikeId);
  const int n = static_cast<int>(_bikeButtons.size());
  // The first bike scrolls to 0 and the last to 1: of 4 buttons, position 2 gives 3 / 4 = 0.75.
  // The cap below matters when the row holds more buttons than _bikeButtons.
  const float value = p == 0 || n == 0 ? 0.f : static_cast<float>(p + 1) / static_cast<float>(n);
  bikeButtonsHorizontalScrollBar->SetValue(std::min(1.f, value));
}

void DealershipController::ShowButtons(bool buy, bool noCash) {
  if (_buyButton) _buyButton->GetSceneObject().SetActive(buy);
  if (_noCashButton) _noCashButton->GetSceneObject().SetActive(noCash);
}

void DealershipController::Update() {
  auto* keyboard = engine::Keyboard::Current();
  if (!keyboard || !keyboard->WasPressedThisFrame(engine::Key::Escape)) return;
  // The first press closes the open panel, and the next one leaves the dealership.
  if (_cantBuyPanel && _cantBuyPanel->ActiveSelf()) return CloseCantBuyPanel();
  ReturnToMainMenu();
}

}  // namespace Code::Dealership
