// The hub's testing commands: registered with the console when the hub starts, they
// edit the live save record and save it at once (currencies, missions, equipment,
// bikes, house, level), reset it, show the save snapshots or jump into a level.
//   addSoftCurrency n (also announced to the wallet)   addHardCurrency n (developer access)
//   completeMission id   completeMissionTest id   listOwnedEquipment
//   removeOwnedEquipment id   addOwnedEquipment id   setMaxBikes n (no effect)
//   setHouse i   setLevel n   addBike id   removeBike id   showSaves   resetSaveData
//   loadLevel n (scene set n, the city level at once)
// Refused, with an Error line and the record untouched: an add that would take a
// balance past the integer range, a house the catalogue does not have, removing the
// last bike. Removing a bike keeps SelectedBike inside the list (0 when it fell out).
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Game::Services {
class CloudSavingService;
}

namespace Game::Menus {

class MainMenuController;

class MainMenuConsoleMethods : public engine::Cloneable<MainMenuConsoleMethods> {
 public:
  engine::Ref<MainMenuController> _mainMenuController;

  void AddSoftCurrency(int amount);
  void AddHardCurrency(int amount);
  void CompleteMission(int id);
  void CompleteMissionTest(int id);
  void ListOwnedEquipment();
  void RemoveOwnedEquipment(int id);
  void SetMaxBikeCount(int count);
  void AddOwnedEquipment(int id);
  void SetHouse(int index);
  void SetLevel(int level);
  void AddBike(const std::string& id);
  void RemoveBike(const std::string& id);
  void ShowSaves();
  void ResetSaveData();
  void LoadLevel(int sceneInfoId);

  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Save();
  Game::Services::CloudSavingService* _save = nullptr;
};

}  // namespace Game::Menus
