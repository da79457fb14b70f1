// The holder of the live save record for the whole run. Every subsystem changes Data
// in place and calls Save, which stamps the time and hands the record to SaveSystem.
// The component lives on the boot scene's object, kept across scene changes, and is
// bound permanently when it wakes; before its first frame it registers the console
// commands "printSaves" and "printLastJson" (open to every player).
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "framework/state/LocalData.h"

namespace Game::Services {

class CloudSavingService : public engine::Component {
 public:
  Code::MainMenu::LocalData Data;
  bool Connected = false;  // read by the connection panel

  // A change made without saving; the next level start saves and clears it.
  bool MarkedToSave() const { return _markedToSave; }
  void SetMarkedToSave(bool marked) { _markedToSave = marked; }

  // Stamps Data.DateTime with the UTC time now and saves (SaveSystem.SaveGame(false)).
  void Save();
  // Appends Data's JSON text to the save history ("localDataSets", at most 50, oldest first).
  void AddSaveToSavesList();
  // Logs each history entry, or that there is none ("printSaves").
  void PrintSaveList();
  // Logs the record text last received from the cloud ("printLastJson").
  void PrintLastJson();
  const std::string& LastReceivedJson() const { return _lastReceivedJsonString; }
  void SetLastReceivedJson(std::string json) { _lastReceivedJsonString = std::move(json); }

  // "Cloud Services: True" or "Cloud Services: False": whether a cloud backend is there.
  std::string AvailabilityResponse() const;

  static Code::MainMenu::LocalData GetVirginSaveData() { return Code::MainMenu::GetVirginSaveData(); }

  void Awake() override;
  void Start() override;

 private:
  bool _markedToSave = false;
  std::string _lastReceivedJsonString;
};

// The permanently bound save service, or null (the container logs why).
CloudSavingService* SaveService();

}  // namespace Game::Services
