/*
 * Runs the world map's house trade and the draw of random deliveries. The houses handler copies
 * the catalogue and the owned houses in Awake, and its other methods work on those copies, so
 * Awake has to come first. Selecting a marker stores it and opens the teleport or the buy menu;
 * purchase and entry then act on that stored marker, write the save record and load the house
 * scene. The delivery handler keeps one shown flag per marker and a count that must agree with the
 * flags. The free functions place houses on the map and match cargo to delivery categories.
 */
#include "city/map/WorldMapHandlers.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/localization/LocalizationController.h"
#include "framework/services/LoadPlayerHouse.h"
#include "city/missions/MissionServices.h"

namespace Game::WorldMap {

using Code::Housing::HouseInfoDTO;
using Game::Missions::MissionCheckpointContent;
using Game::Missions::MissionContentMain;
using taConsole::ConsoleLog;

namespace {

// Starts from null, so a lookup that sets nothing returns null, and callers have to test for it.
const Code::Housing::PlayerHouseCatalogue* Catalogue() {
  Code::Housing::PlayerHouseCatalogue* catalogue = nullptr;
  taJect::Container::TryResolvePermanent(catalogue);
  return catalogue;
}

void Log(const std::string& line, ConsoleLog::LogType type = ConsoleLog::LogType::Normal) {
  ConsoleLog::Log("[World Map] " + line, type);
}

}  // namespace

// A known door position wins, then the catalogue's spawn position. An index outside the catalogue,
// or no catalogue at all, gives the zero vector.
engine::Vec3 HouseMapPosition(int houseIndex) {
  if (auto* doors = taJect::Container::Find<IHouseDoorPositions>())
    if (auto door = doors->DoorPosition(houseIndex)) return *door;
  const auto* catalogue = Catalogue();
  if (catalogue && houseIndex >= 0 && houseIndex < static_cast<int>(catalogue->Houses.size()))
    return catalogue->Houses[static_cast<size_t>(houseIndex)].SpawnPosition;
  return {};
}

// ---- houses ----

void WorldMapHousesHandler::Awake() {
  if (const auto* catalogue = Catalogue()) _houses = catalogue->Houses;
  _saveService = Game::Services::SaveService();
  // A record without an owned list leaves the working copy empty, so every house counts as not
  // owned.
  if (_saveService && _saveService->Data.OwnedHouses) _ownedHouses = *_saveService->Data.OwnedHouses;
  std::vector<std::string> keys;
  // Two keys per house, name then description, so house 3 has entries 6 and 7. HouseInfo relies on
  // this layout when it reads the translations.
  for (const auto& house : _houses) {
    keys.push_back(house.Name);
    keys.push_back(house.Description);
  }
  // The answer may come after this component is destroyed; the checked reference then drops it.
  engine::Ref<WorldMapHousesHandler> self(this);
  Game::Localization::LocalizationController::LocalizeTexts(keys, [self](const std::vector<std::string>& texts) {
    if (self) self->_housesTranslations = texts;
  });
}

bool WorldMapHousesHandler::Owns(int house) const {
  return std::find(_ownedHouses.begin(), _ownedHouses.end(), house) != _ownedHouses.end();
}

HouseInfoDTO WorldMapHousesHandler::HouseInfo(int house) const {
  if (!ValidHouse(house)) return {};
  HouseInfoDTO info = HouseInfoDTO::From(_houses[static_cast<size_t>(house)]);
  const auto i = static_cast<size_t>(house) * 2;
  // Both texts must be there before either is used. Until the answer arrives the list is empty and
  // info keeps the catalogue's keys.
  if (i + 1 < _housesTranslations.size()) {
    info.Name = _housesTranslations[i];
    info.Description = _housesTranslations[i + 1];
  }
  return info;
}

void WorldMapHousesHandler::ShowHouseMenu(GlobalMapHouseMarker& marker) {
  // PurchaseHouse and EnterHouse read this marker, while ShowBuyPrompt reads _selectedHouse, so
  // opening a menu directly by house number does not change what would be bought or entered.
  _lastHouseMarkerSelected = &marker;
  if (Owns(marker.HouseId()))
    ShowHouseInfoInTeleportMenu(marker.HouseId());
  else
    ShowHouseInfoInBuyMenu(marker.HouseId());
}

void WorldMapHousesHandler::ShowHouseInfoInTeleportMenu(int house) {
  if (!ValidHouse(house)) return;
  _selectedHouse = house;
  const bool inHouse = _saveService && _saveService->Data.LastEnteredHouseIndex == house;
  if (worldMapMenuHandler) worldMapMenuHandler->OpenTeleportHouseMenu(HouseInfo(house), inHouse);
}

void WorldMapHousesHandler::ShowHouseInfoInBuyMenu(int house) {
  if (!ValidHouse(house)) return;
  _selectedHouse = house;
  if (worldMapMenuHandler) worldMapMenuHandler->OpenBuyHouseMenu(HouseInfo(house), CanBuyHouse(house));
}

bool WorldMapHousesHandler::CanBuyHouse(int house) const {
  if (!ValidHouse(house) || !_saveService) return false;
  const auto& price = _houses[static_cast<size_t>(house)].Price;
  const auto& record = _saveService->Data;
  // An equal balance is not enough: 500 does not buy a house priced 500. A purchase therefore
  // always leaves something of that currency.
  return price.CurrencyType == Currency::Hard ? record.HardCurrency > price.Value : record.SoftCurrency > price.Value;
}

void WorldMapHousesHandler::ShowBuyPrompt() {
  if (!ValidHouse(_selectedHouse) || !buyPrompt) return;
  buyPrompt->ActivatePrompt(HouseInfo(_selectedHouse));
}

// Every check comes before the first change, so a refused purchase leaves the balance, the record
// and the menus as they were.
bool WorldMapHousesHandler::PurchaseHouse() {
  auto* marker = _lastHouseMarkerSelected.Get();
  if (!marker || !_saveService) return false;
  const int house = marker->HouseId();
  if (!ValidHouse(house)) {
    Log("House " + std::to_string(house) + " is not in the house catalogue", ConsoleLog::LogType::Error);
    return false;
  }
  if (Owns(house)) {
    Log("House " + std::to_string(house) + " is already owned", ConsoleLog::LogType::Warning);
    return false;
  }
  if (!CanBuyHouse(house)) {
    Log("Not enough to buy house " + std::to_string(house), ConsoleLog::LogType::Warning);
    return false;
  }
  const auto& h = _houses[static_cast<size_t>(house)];
  auto& record = _saveService->Data;
  if (h.Price.CurrencyType == Currency::Hard)
    record.HardCurrency -= h.Price.Value;
  else
    record.SoftCurrency -= h.Price.Value;
  record.LastEnteredHouseIndex = house;
  // The working copy grows first and then replaces the record's list, which also fills a record
  // that had none. Both are done before Save, so the payment and the house are stored together.
  _ownedHouses.push_back(house);
  record.OwnedHouses = _ownedHouses;
  record.MaxBikes += h.MaxBikeAddCount;
  _saveService->Save();
  Log("Bought house " + std::to_string(house));
  if (marker->_houseMarkerImage) marker->_houseMarkerImage->SetSprite(ownedHouseSprite);
  // Ownership and LastEnteredHouseIndex are already updated, so the menu opens with the player
  // shown as being in this house.
  ShowHouseInfoInTeleportMenu(house);
  if (buyPrompt) buyPrompt->DeactivatePrompt();
  // Comes last because it clears the container's bindings and loads another scene.
  ReloadScene();
  return true;
}

void WorldMapHousesHandler::EnterHouse() {
  auto* marker = _lastHouseMarkerSelected.Get();
  // Unlike a refused purchase, a refused entry is silent.
  if (!marker || !_saveService || !ValidHouse(marker->HouseId()) || !Owns(marker->HouseId())) return;
  _saveService->Data.LastEnteredHouseIndex = marker->HouseId();
  _saveService->Save();
  ReloadScene();
}

void WorldMapHousesHandler::ShowGarageMenu() {
  if (worldMapMenuHandler) worldMapMenuHandler->OpenGarageMenu();
}

void WorldMapHousesHandler::ShowDealershipMenu() {
  if (worldMapMenuHandler) worldMapMenuHandler->OpenDealershipMenu();
}

void WorldMapHousesHandler::ConcludeSave() {
  if (_saveService) _saveService->Save();
}

void WorldMapHousesHandler::ReloadScene() {
  // The hub's scene bindings go with it, as on every scene change from the hub.
  taJect::Container::ClearAllBindings();
  Code::Housing::LoadPlayerHouse::LoadHouseScene();
}

// Returns a reference to one of the handler's own strings, so it is valid only while the handler
// lives.
const std::string& WorldMapHousesHandler::GetHouseSprite(int house) const {
  return Owns(house) ? ownedHouseSprite : notOwnedHouseSprite;
}

// ---- random deliveries ----

void WorldMapMissionHandler::RandomizeMissions() {
  const size_t n = randomMissionMarkerList.size();
  // With no markers, the flags and the count of the previous draw stay unchanged.
  if (n == 0) return;
  _activeMissionMarkersArray.assign(n, false);
  _activatedMissions = 0;
  // Changes the flag and the marker's object but not _activatedMissions, so each caller adjusts
  // the count. A slot whose marker is gone still keeps its flag and counts.
  auto set = [this](size_t i, bool shown) {
    _activeMissionMarkersArray[i] = shown;
    if (auto* marker = randomMissionMarkerList[i].Get()) marker->GetSceneObject().SetActive(shown);
  };
  for (size_t i = 0; i < n; ++i) {
    const bool shown = engine::Random::Range(0.f, 1.f) < 0.5f;
    set(i, shown);
    if (shown) ++_activatedMissions;
  }
  // Draws evenly among the markers in the given state. The largest size_t can't be a real index,
  // so it stands for no candidate.
  auto pick = [this](bool shown) {
    std::vector<size_t> candidates;
    for (size_t i = 0; i < _activeMissionMarkersArray.size(); ++i)
      if (_activeMissionMarkersArray[i] == shown) candidates.push_back(i);
    if (candidates.empty()) return static_cast<size_t>(-1);
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
  };
  // With 2 markers both end up shown, then pick finds no hidden one and the break ends a loop that
  // could never reach 3.
  while (_activatedMissions < MinMissionsCount) {
    const size_t i = pick(false);
    if (i == static_cast<size_t>(-1)) break;
    set(i, true);
    ++_activatedMissions;
  }
  // Hides the surplus: 7 shown out of 10 loses 2 at random. Since the minimum is below the
  // maximum, at most one of the two loops does any work in a draw.
  while (_activatedMissions > MaxMissionsCount) {
    const size_t i = pick(true);
    if (i == static_cast<size_t>(-1)) break;
    set(i, false);
    --_activatedMissions;
  }
}

void WorldMapMissionHandler::OpenMissionMenuWithRandomMission(MissionContentMain content) {
  if (menuHandler) menuHandler->OpenMissionMenu(content);
}

MissionContentMain MapCategoryOf(MissionCheckpointContent content) {
  // The cargo's value is used as a bit to test against each category's mask.
  const int bit = static_cast<int>(content);
  MissionContentMain best = MissionContentMain::Aleatorio;
  int bestMask = 0;
  for (int group = 0; group <= 5; ++group) {
    const int mask = Game::Missions::ContentGroupMask(group);
    if ((mask & bit) == 0 || bit == 0) continue;
    // Fewer set bits means a narrower category: of the masks 111 and 010, both holding 010, the
    // second wins. A tie keeps the lower group, and a bestMask of 0 means nothing has matched yet.
    if (bestMask == 0 || __builtin_popcount(mask) < __builtin_popcount(bestMask)) {
      // The group number is cast straight to the category, so the enumerators' values must stay in
      // step with the numbers ContentGroupMask takes.
      best = static_cast<MissionContentMain>(group);
      bestMask = mask;
    }
  }
  return best;
}

std::string MissionContentKey(MissionContentMain content) {
  // There is no default label, so a compiler that checks enum switches can point out a category
  // added without a key.
  switch (content) {
    case MissionContentMain::Aleatorio: return "randomMissionRandom";
    case MissionContentMain::Lanche: return "randomMissionFood";
    case MissionContentMain::Acai: return "randomMissionAcai";
    case MissionContentMain::Agua: return "randomMissionWater";
    case MissionContentMain::Gas: return "randomMissionGas";
    case MissionContentMain::Criminal: return "randomMissionCriminal";
  }
  return {};
}

}  // namespace Game::WorldMap
