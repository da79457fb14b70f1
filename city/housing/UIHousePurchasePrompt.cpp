/*
 * Show copies the chosen house's price and bike places out of the catalogue and keeps hold of the
 * save service; Purchase works from those copies, so it needs a successful Show before it.
 * Affordability is tested twice, once to pick the button and once when buying. Closing goes
 * through Hide, which also lets the level loop run again.
 */
#include "city/housing/UIHousePurchasePrompt.h"

#include "city/housing/HouseDoors.h"
#include "engine/core/SceneObject.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/state/PlayerHouseCatalogue.h"

namespace Game::Entities {

using taConsole::ConsoleLog;

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
  if (o) o->SetActive(active);
}

// Returns a reference, so Purchase can subtract from the save record in place.
int32_t& Balance(Code::MainMenu::LocalData& data, Currency currency) {
  return currency == Currency::Hard ? data.HardCurrency : data.SoftCurrency;
}

}  // namespace

void UIHousePurchasePrompt::Show(int houseIndex) {
  Code::Housing::PlayerHouseCatalogue* houses = nullptr;
  taJect::Container::TryResolvePermanent(houses);
  _saving = Services::SaveService();
  if (!houses || houseIndex < 0 || houseIndex >= static_cast<int>(houses->Houses.size())) {
    ConsoleLog::Log("[House Purchase] No house " + std::to_string(houseIndex) + " in the catalogue",
                    ConsoleLog::LogType::Error);
    // With -1 stored, a later Purchase is refused instead of buying the house shown before.
    _houseIndex = -1;
    Hide();
    return;
  }
  _houseIndex = houseIndex;
  const auto& house = houses->Houses[static_cast<size_t>(houseIndex)];
  _price = house.Price;
  _maxBikeAddCount = house.MaxBikeAddCount;
  if (_priceValue) _priceValue->SetText(std::to_string(_price.Value));
  if (_priceIcon)
    _priceIcon->SetSprite(_price.CurrencyType == Currency::Hard ? _hardCurrencySpriteName : _softCurrencySpriteName);
  if (_houseGainValue) _houseGainValue->SetText("+ " + std::to_string(house.MaxBikeAddCount));
  SetActive(_cancelButton, true);
  // Without a save service the price counts as not affordable, so the can't-buy button shows.
  bool affordable = _saving && Balance(_saving.Get()->Data, _price.CurrencyType) >= _price.Value;
  SetActive(_buyButton, affordable);
  SetActive(_cantBuyButton, !affordable);
  SetActive(_canvas, true);
}

void UIHousePurchasePrompt::Hide() {
  SetActive(_canvas, false);
  // Show does not set the pause released here; that is left to whoever opens the prompt.
  if (auto* loop = taJect::Container::Find<Systems::Level::LevelUpdateSystem>()) loop->TogglePause(false);
}

void UIHousePurchasePrompt::Purchase() {
  if (_houseIndex < 0 || !_saving) {
    ConsoleLog::Log("[House Purchase] Nothing to buy", ConsoleLog::LogType::Error);
    return Hide();
  }
  Services::CloudSavingService& saving = *_saving.Get();
  auto& data = saving.Data;
  int32_t& balance = Balance(data, _price.CurrencyType);
  // The buy button only shows for an affordable price; a balance that changed since is
  // refused here rather than going negative.
  if (balance < _price.Value) {
    ConsoleLog::Log("[House Purchase] Not enough to buy house " + std::to_string(_houseIndex),
                    ConsoleLog::LogType::Warning);
    // The prompt stays open after a refusal, with the buttons swapped as Show would have set them.
    SetActive(_buyButton, false);
    SetActive(_cantBuyButton, true);
    return;
  }
  balance -= _price.Value;
  (_price.CurrencyType == Currency::Hard ? data.HardCurrencySpent : data.SoftCurrencySpent) +=
      static_cast<uint64_t>(_price.Value);
  data.LastEnteredHouseIndex = _houseIndex;
  if (!data.OwnedHouses) data.OwnedHouses.emplace();
  data.OwnedHouses->push_back(_houseIndex);
  data.MaxBikes += _maxBikeAddCount;
  // Saved once after all the changes, so payment, ownership and bike places land in the record
  // together. The marker reloads only after that.
  saving.Save();
  ConsoleLog::Log("[House Purchase] Bought house " + std::to_string(_houseIndex), ConsoleLog::LogType::Normal);
  if (HousePurchaseTrigger* marker = _housePurchaseTrigger.Get()) marker->Reload();
  Hide();
}

}  // namespace Game::Entities
