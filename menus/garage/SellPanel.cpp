/*
 * Shows the sale confirmation for one bike and carries out the sale on the save record. Show must
 * run first, because it stores the bike and the panel that Sell works with. Sell finishes its
 * checks before the first change, so a refused sale leaves the record as it was.
 */
#include "menus/garage/SellPanel.h"

#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/state/PlayerWallet.h"
#include "menus/garage/BikeSelectPanel.h"
#include "menus/garage/GarageCatalogue.h"

namespace Code::Garage {

using taConsole::ConsoleLog;

void SellPanel::Show(const Game::Scriptables::BikeData& selectedBikeData, BikeSelectPanel* bikeSelectPanel) {
  _bikeData = selectedBikeData;
  _bikeSelectPanel.Reset(bikeSelectPanel);
  _save = Game::Services::SaveService();
  if (_bikeName) _bikeName->SetText(selectedBikeData.Name);
  if (_bikePrice) _bikePrice->SetText(std::to_string(selectedBikeData.SellPrice.Value));
  GetSceneObject().SetActive(true);
}

void SellPanel::Hide() { GetSceneObject().SetActive(false); }

bool SellPanel::Sell() {
  if (!_save) _save = Game::Services::SaveService();
  auto* panel = _bikeSelectPanel.Get();
  // A refusal closes through the bike selection panel when there is one, with false for unsold;
  // otherwise this panel only hides itself.
  const auto refuse = [&](const std::string& why) {
    ConsoleLog::Log("[Sell Panel] Sale refused: " + why, ConsoleLog::LogType::Warning);
    if (panel) panel->CloseSellPanel(false);
    else Hide();
    return false;
  };
  if (!_save || !_bikeData) return refuse("nothing to sell");
  auto& data = _save->Data;
  const int index = IndexOfOwnedBike(data, _bikeData->BikeId);
  if (index < 0) return refuse(_bikeData->BikeId + " is not owned");
  const auto catalogue = BikeCatalogue();
  // Without a catalogue only the number of owned bikes counts. With one, an owned count of 3 and a
  // rideable count of 1 still refuse the sale.
  if (data.OwnedBikes->size() < 2 || (catalogue && RideableBikeCount(data, *catalogue) < 2))
    return refuse("the last bike that can be ridden is kept");
  if (!_bikeData->CanSell) return refuse(_bikeData->BikeId + " cannot be sold");

  const int pay = _bikeData->SellPrice.Value;
  if (_bikeData->SellPrice.CurrencyType == Currency::Hard) {
    data.HardCurrency += pay;
  } else {
    data.SoftCurrency += pay;
    if (auto* wallet = taJect::Container::Find<Code::GlobalControllers::PlayerWallet>())
      wallet->OperatePlayerCurrency(Code::GlobalControllers::PlayerWallet::WalletOperation::Add, pay);
  }
  data.OwnedBikes->erase(data.OwnedBikes->begin() + index);
  ConsoleLog::Log("[Sell Panel] Sold " + _bikeData->BikeId + " for " + std::to_string(pay));
  // The credit and the removal are both in the record by now, so one save stores them together.
  _save->Save();
  if (panel) panel->CloseSellPanel(true);
  else Hide();
  return true;
}

}  // namespace Code::Garage
