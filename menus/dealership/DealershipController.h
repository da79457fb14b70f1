// The dealership: a row of bike buttons, the bike on show with its stats, and the buy
// or no-cash button. A bike is bought when it is unlocked, not owned yet, affordable
// and fits in the garage: the slots used are the summed inventory weights of the owned
// bikes, and a bike of weight above 0 fits while used + weight <= MaxBikes (otherwise
// the cannot-buy notice shows). The price paid is max(0, price) and goes to the spent
// counter; the bike joins OwnedBikes, is selected, the record is saved, the purchase
// is logged for analytics and the bike's presentation plays. Kit bikes are sold in the
// store: their buy button opens it on the kit tab.
//
// The first bike shown is GameData.DealershipSelectedBikeId (consumed: it goes back to
// "bike"), or the first button's bike when that id is unknown; it never offers the buy
// button until the player taps a bike. Escape closes the cannot-buy notice, else leaves:
// back to the city when the player came from free riding, else to the house.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/state/BikeData.h"

namespace Game::Services {
class CloudSavingService;
}

namespace Code::Dealership {

class BikeButton;
class BikeInfoPresenter;
class BikePresentationController;
class DealershipBikeLoader;

inline constexpr int kStoreScene = 4;
inline constexpr int kCityLevelScene = 6;
inline constexpr int kKitStoreTab = 3;

class DealershipController : public engine::Component {
 public:
  engine::Ref<BikeInfoPresenter> _bikeInfoPresenter;
  engine::Ref<DealershipBikeLoader> _dealershipBikeLoader;
  std::shared_ptr<const Game::Scriptables::BikeDataCatalogue> _catalogue;  // the bound one when unset
  std::vector<engine::Ref<BikeButton>> _bikeButtons;
  engine::Ref<engine::Text> _hardCurrencyAmount;
  engine::Ref<engine::Text> _softCurrencyAmount;
  engine::Ref<engine::Button> _buyButton;
  engine::Ref<engine::Button> _noCashButton;
  engine::Ref<engine::SceneObject> _bikeInfoPanel;
  engine::Ref<engine::SceneObject> _bikesPanel;
  engine::Ref<engine::SceneObject> _cantBuyPanel;
  engine::Ref<engine::SceneObject> bikeListParent;
  engine::Ref<engine::Scrollbar> bikeButtonsHorizontalScrollBar;

  void SelectBike(const std::string& id, bool locked);
  void Buy();
  void ConfirmSelection();
  void OpenCantBuyPanel();
  void CloseCantBuyPanel();
  void ReturnToMainMenu();
  void ReloadPlayerCurrency();
  void ScrollBikeButtonsToSelectedBike(const std::string& bikeId);
  int GetBikePositioninBikeListParent(const std::string& bikeId) const;
  int GetSelectedBikeById() const;

  // Garage slots the owned bikes take (bikes missing from the catalogue take none).
  int UsedSlots() const;
  const Game::Scriptables::BikeData* SelectedBikeData() const {
    return _selectedBikeData ? &*_selectedBikeData : nullptr;
  }
  BikePresentationController* SelectedBikePresenter() const { return _selectedBikePresenter.Get(); }

  void Start() override;
  void Update() override;

 private:
  void SceneStart();
  bool Owned(const std::string& bikeId) const;
  bool Affordable(const Game::Scriptables::BikeData& data) const;
  void ShowButtons(bool buy, bool noCash);
  const Game::Scriptables::BikeDataCatalogue& Catalogue() const;

  engine::Ref<BikePresentationController> _selectedBikePresenter;
  std::optional<Game::Scriptables::BikeData> _selectedBikeData;
  bool _selectedLocked = false;
  bool _started = false;
  Game::Services::CloudSavingService* _save = nullptr;
  mutable std::shared_ptr<const Game::Scriptables::BikeDataCatalogue> _loadedCatalogue;
};

}  // namespace Code::Dealership
