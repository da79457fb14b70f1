// The world map's houses and random deliveries.
//
// Houses: a working copy of the owned houses; the houses' names and descriptions are
// localized once, and until the answer arrives the popups show the keys. An owned
// house can be entered (its scene loads); another can be bought when the balance is
// strictly greater than its price: the price is taken (the spent counters stay),
// the house becomes the current one, its garage places are added, the record is saved
// and the house's scene loads. Purchase and entry do nothing with no house selected,
// and the purchase tests ownership and the price again.
//
// Deliveries: each draw shows every marker with chance 1/2, then shows or hides
// random ones until 3 to 5 are shown (all of them when there are fewer than 3).
#pragma once
#include <string>
#include <vector>

#include "city/map/GlobalMapExplore.h"
#include "city/map/WorldMapMenus.h"
#include "city/missions/MissionModel.h"
#include "engine/core/Component.h"

namespace Game::Services {
class CloudSavingService;
}

namespace Game::WorldMap {

class WorldMapHousesHandler : public engine::Component {
 public:
  engine::Ref<WorldMapMenuHandler> worldMapMenuHandler;
  engine::Ref<WorldMapBuyPrompt> buyPrompt;
  std::string ownedHouseSprite = "Map/House Owned";
  std::string notOwnedHouseSprite = "Map/House For Sale";

  void ShowHouseMenu(GlobalMapHouseMarker& marker);
  void ShowHouseInfoInTeleportMenu(int house);
  void ShowHouseInfoInBuyMenu(int house);
  bool CanBuyHouse(int house) const;
  void ShowBuyPrompt();
  // False (logged) when nothing was bought.
  bool PurchaseHouse();
  void EnterHouse();
  void ShowGarageMenu();
  void ShowDealershipMenu();
  void ConcludeSave();
  void ReloadScene();
  const std::string& GetHouseSprite(int house) const;
  // A house's display data: the localized texts once they are there, else the keys.
  Code::Housing::HouseInfoDTO HouseInfo(int house) const;
  bool Owns(int house) const;
  int SelectedHouse() const { return _selectedHouse; }
  bool TranslationsReady() const { return !_housesTranslations.empty(); }
  int HouseCount() const { return static_cast<int>(_houses.size()); }

  void Awake() override;

 private:
  bool ValidHouse(int house) const { return house >= 0 && house < HouseCount(); }
  std::vector<Code::Housing::House> _houses;
  std::vector<std::string> _housesTranslations;
  std::vector<int> _ownedHouses;
  Game::Services::CloudSavingService* _saveService = nullptr;
  engine::Ref<GlobalMapHouseMarker> _lastHouseMarkerSelected;
  int _selectedHouse = -1;
};

class WorldMapMissionHandler : public engine::Component {
 public:
  static constexpr int MinMissionsCount = 3;
  static constexpr int MaxMissionsCount = 5;

  engine::Ref<WorldMapMenuHandler> menuHandler;
  std::vector<engine::Ref<RandomMissionMapMarker>> randomMissionMarkerList;

  void RandomizeMissions();
  void OpenMissionMenuWithRandomMission(Game::Missions::MissionContentMain content);
  int ActivatedMissions() const { return _activatedMissions; }
  const std::vector<bool>& ActiveMarkers() const { return _activeMissionMarkersArray; }

  void Awake() override { _activeMissionMarkersArray.assign(randomMissionMarkerList.size(), false); }

 private:
  std::vector<bool> _activeMissionMarkersArray;
  int _activatedMissions = 0;
};

// The delivery category a pickup's cargo is offered under on the map: the narrowest
// category whose cargo includes it (gas under Gas, pizza under Lanche, furniture only
// under Aleatorio); Aleatorio for a cargo no category has.
Game::Missions::MissionContentMain MapCategoryOf(Game::Missions::MissionCheckpointContent content);

// The localization key of a category's name; empty for a value outside the six.
std::string MissionContentKey(Game::Missions::MissionContentMain content);

}  // namespace Game::WorldMap
