// Writes the live save record to the device and, for an account holder, to the cloud;
// loads it at login and merges the device's copy with the cloud's.
//
// Storage:
//   settings "LocalSave"                      the record's JSON text (every save)
//   cloud "saves"/<e-mail>                    the AccountData document, replaced whole
//   cloud "test-saves"/<e-mail>               a mirror document, merged field by field
//   cloud "save-games"/<display name>         the older account document, only read
// Guests and offline players save on the device only. A cloud write needs a signed-in
// account with an e-mail; without one it is logged and skipped. Each collection has at
// most one write in flight: a save made meanwhile waits, and only the newest waiting
// record is sent when the write completes, so an older record never lands last.
//
// Loading: guests and offline players read the device only. An account holder's
// record comes from "saves" (or, when that document is missing or not an account
// document, from "save-games"); it is then compared with the device's copy: more
// CurrentXpAmount wins, and on equal XP the strictly younger record; a missing or
// unreadable DateTime counts as now. The losing copy goes into the save history. A
// document missing from both collections is "no online save" (the new-player record);
// any other failure fails the load and leaves the device's record where it was.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Async.h"
#include "engine/core/Object.h"
#include "engine/online/DocumentStore.h"
#include "framework/injection/ISystem.h"
#include "framework/state/LocalData.h"

namespace Game::Services {
class GameServicesController;
class CloudSavingService;
}  // namespace Game::Services

namespace Game::Systems::Boot {

inline constexpr const char* kSavesCollection = "saves";
inline constexpr const char* kMirrorCollection = "test-saves";
inline constexpr const char* kOlderSavesCollection = "save-games";

// Why a load failed: the cloud could not be read, or a stored record is unreadable.
class SaveLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SaveSystem : public ISystem, public std::enable_shared_from_this<SaveSystem> {
 public:
  // Made with std::make_shared (loads hold on to it weakly while the cloud answers).
  // database may be null: every cloud call is then skipped (saves) or fails (loads).
  SaveSystem(Game::Services::GameServicesController* servicesController,
             std::shared_ptr<engine::online::DocumentStore> database);
  ~SaveSystem() override;

  // Set by a load whose winner was the device's copy: the caller saves it to the cloud.
  bool ShouldUpdateOnlineSave = false;
  // False while a save is under way; true once the cloud holds the newest main document.
  bool FinishedSaving() const;

  // Writes the live record (CloudSavingService.Data). forceOnlineSave writes to the
  // cloud with the signed-in account even for a guest (registration uses it).
  void SaveGame(bool forceOnlineSave);
  // Loads (and merges) the record; also stores it in LoadedData and fills PlayerData.
  engine::Async<Code::MainMenu::LocalData> LoadGameAsync();
  // One account document's record, after the migration; the new-player record when
  // there is no such document (or no id to look for).
  engine::Async<Code::MainMenu::LocalData> GetLoadedData(const std::string& collectionName,
                                                         const std::string& accountId);
  // GameData.PlayerData from LoadedData's level and XP.
  void FillPlayerData();

  void Tick() override {}
  void FixedTick() override {}
  void LateTick() override {}

  struct State;

 private:
  void FinishAccountLoad(engine::Async<Code::MainMenu::LocalData> result, Code::MainMenu::LocalData cloud);
  void CheckStoredSaveBeforeWriting();
  Code::MainMenu::LocalData* LoadedData();

  engine::Ref<Game::Services::GameServicesController> _servicesController;
  std::shared_ptr<engine::online::DocumentStore> _database;
  std::shared_ptr<State> _state;
  bool _storedSaveChecked = false;  // "LocalSave" was read or written by this system
};

}  // namespace Game::Systems::Boot
