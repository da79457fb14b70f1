// Bike selection in the hub: one button per owned bike (save order; bikes missing from
// the catalogue get none), the chosen bike's name, level and XP, and the sell button,
// which shows only for a bike that can be sold while more than one bike is owned.
// Choosing a bike previews it and makes it the selected bike of the record; the record
// is only marked, and reaches storage when the hub loads a level.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/state/BikeData.h"
#include "framework/state/LocalData.h"

namespace Game::Services {
class CloudSavingService;
}

namespace Code::Garage {

class BikeSelectPanel;
class BikeSelectSpawner;
class SellPanel;

class BikeSelectButton : public engine::Cloneable<BikeSelectButton> {
 public:
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Text> _name;  // the bike's name under its icon
  engine::Ref<engine::Button> _button;
  std::shared_ptr<const Game::Scriptables::BikeDataCatalogue> _catalogue;

  // False (and nothing wired) when the bike is not in the catalogue.
  bool Initialize(const Code::MainMenu::SavedBike& bike, BikeSelectSpawner* spawner, BikeSelectPanel* panel);
  void OnClick();
  const std::string& BikeId() const { return _bikeId; }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Ref<BikeSelectSpawner> _spawner;
  engine::Ref<BikeSelectPanel> _bikeSelectPanel;
  std::string _bikeId;
};

class BikeSelectPanel : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> _parent;                     // the buttons' container
  engine::Ref<engine::SceneObject> _bikeSelectButtonTemplate;  // kept inactive, outside _parent
  std::shared_ptr<const Game::Scriptables::BikeDataCatalogue> _bikeDataCatalogue;  // the bound one when unset
  engine::Ref<engine::Button> _sellButton;
  engine::Ref<SellPanel> _sellPanel;
  engine::Ref<engine::Text> _hardCurrencyAmount;
  engine::Ref<engine::Text> _softCurrencyAmount;
  engine::Ref<BikeSelectSpawner> _bikeSpawner;
  engine::Ref<engine::SceneObject> _bikeInfoPanel;
  engine::Ref<engine::Text> _bikeName;
  engine::Ref<engine::Text> _bikeLevel;
  engine::Ref<engine::Text> _bikeXpToNextLevel;
  engine::Ref<engine::Image> _bikeXpFillImage;

  void RefreshBikes();
  void Select(const std::string& id);
  void SetBikeInfo(const std::string& id);
  void OpenSellPanel();
  void CloseSellPanel(bool sold);
  void ReloadPlayerCurrency();
  bool SellPanelShown() const;
  const Game::Scriptables::BikeData* SelectedBikeData() const {
    return _selectedBikeData ? &*_selectedBikeData : nullptr;
  }

  void OnEnable() override;

 private:
  const Game::Scriptables::BikeDataCatalogue& Catalogue();
  void ShowSellButton(bool shown);

  Game::Services::CloudSavingService* _save = nullptr;
  std::optional<Game::Scriptables::BikeData> _selectedBikeData;
};

}  // namespace Code::Garage
