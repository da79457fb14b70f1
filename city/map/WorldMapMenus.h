// The world map's popups, one open at a time: a house to buy, a house to enter, a
// random delivery to start, and the fixed places (workshop, dealership, fun track).
// Opening one closes the one before and clears the marker selection. The house popups
// and the delivery popup pop in (scale 0 to 1 in 0.3 s, out-back).
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "city/map/WorldMapSeams.h"
#include "framework/state/PlayerHouseCatalogue.h"

namespace Game::WorldMap {

class WorldMapMissionHandler;

class WorldMapParentMenu : public engine::Component {
 public:
  engine::Ref<engine::Text> nameField;
  engine::Ref<engine::Text> descriptionField;
  engine::Ref<engine::Image> imageField;
  engine::Ref<engine::RectTransform> _rectTransform;

  void ActivateMenu();    // shown with the pop-in
  void DeActivateMenu();  // hidden; the map's selection cleared
  void PopulateMenu(const std::string& name, const std::string& description, const std::string& image);
  bool IsOpen() const { return GetSceneObject().ActiveSelf(); }

 protected:
  // The picture's layout: a carousel slides across a wide picture, a plain one sits still.
  void LayoutPicture(bool isCarousel);
  engine::Sequence _sequence;
};

class WorldMapBuyMenu : public WorldMapParentMenu {
 public:
  engine::Ref<engine::Text> bikeSlotsAddedField;
  engine::Ref<engine::Text> priceField;
  engine::Ref<engine::Image> currencyTypeImg;
  std::string softCurrencySprite = "Icons/Money";
  std::string hardCurrencySprite = "Icons/Diamond";
  engine::Ref<engine::SceneObject> buyButton;
  engine::Ref<engine::SceneObject> noMoneyButton;

  void PopulateBuyMenu(const Code::Housing::HouseInfoDTO& info, bool canBuy);
};

class GlobalMapTeleportMenu : public WorldMapParentMenu {
 public:
  engine::Ref<engine::Text> title;
  bool searchLocalizeText = false;  // the texts are localization keys until localized at start
  engine::Ref<engine::SceneObject> actionButton;

  void ShowActionButton();
  void HideActionButton();
  void PopulateTeleportMenu(const Code::Housing::HouseInfoDTO& info, bool isInHouse);
  void Start() override;
};

class WorldMapMissionMenu : public WorldMapParentMenu {
 public:
  engine::Ref<WorldMapMissionHandler> worldMapMissionHandler;
  engine::Ref<engine::Text> missionTitle;
  engine::Ref<engine::Text> missionDeliveryCount;
  engine::Ref<engine::Text> missionRewardAmountText;

  // Localizes the delivery's texts and shows the popup when they arrive; a content
  // outside the six categories is refused (logged) before anything shows.
  void OpenMissionMenuWith(Game::Missions::MissionContentMain content);
  void LoadMission();  // the popup's start button
  Game::Missions::MissionContentMain MissionType() const { return _missionType; }

 private:
  Game::Missions::MissionContentMain _missionType = Game::Missions::MissionContentMain::Aleatorio;
  int _request = 0;  // only the latest request's answer fills the popup
};

// The purchase confirmation of a house.
class WorldMapBuyPrompt : public engine::Component {
 public:
  engine::Ref<engine::Image> currencyIcon;
  engine::Ref<engine::Text> value;
  engine::Ref<engine::Text> bikeSlots;
  std::string hardCurrencySprite = "Icons/Diamond";
  std::string softCurrencySprite = "Icons/Money";

  void ActivatePrompt(const Code::Housing::HouseInfoDTO& info);
  void DeactivatePrompt();
};

class WorldMapMenuHandler : public engine::Component {
 public:
  engine::Ref<WorldMapMissionMenu> missionMenu;
  engine::Ref<WorldMapBuyMenu> buyMenu;
  engine::Ref<GlobalMapTeleportMenu> teleportMenu;
  engine::Ref<GlobalMapTeleportMenu> dealershipMenu;
  engine::Ref<GlobalMapTeleportMenu> oficinaMenu;
  engine::Ref<GlobalMapTeleportMenu> funTrackMenu;
  WorldMapHubActions Actions;  // set by the scene that builds the hub

  void CloseLastMenuOpened();
  void OpenBuyHouseMenu(const Code::Housing::HouseInfoDTO& info, bool canBuy);
  void OpenTeleportHouseMenu(const Code::Housing::HouseInfoDTO& info, bool isInHouse);
  void OpenMissionMenu(Game::Missions::MissionContentMain content);
  void OpenGarageMenu() { OpenPlain(oficinaMenu); }
  void OpenDealershipMenu() { OpenPlain(dealershipMenu); }
  void OpenFunTrackMenu() { OpenPlain(funTrackMenu); }
  void SetLastMenuOpened(WorldMapParentMenu* menu) { _lastMenuOpened = menu; }
  WorldMapParentMenu* LastMenuOpened() const { return _lastMenuOpened.Get(); }

 private:
  void OpenPlain(const engine::Ref<GlobalMapTeleportMenu>& menu);
  engine::Ref<WorldMapParentMenu> _lastMenuOpened;
};

// A control anywhere on the map screen that closes the open popup.
class GlobalMapClosePopups : public engine::Component {
 public:
  engine::Ref<WorldMapMenuHandler> _menuHandler;
  void ClosePopups() {
    if (_menuHandler) _menuHandler->CloseLastMenuOpened();
  }
};

}  // namespace Game::WorldMap
