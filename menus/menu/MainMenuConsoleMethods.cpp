/*
 * Registers console commands that edit the save record, show it or jump to a level. Start fetches
 * the save service and subscribes the commands; the editing handlers then change _save->Data and
 * end in Save. A handler that needs the record returns quietly when there is no save service. List
 * edits work on a copy that replaces the stored list at the end, and failed checks throw before
 * the record changes.
 */
#include "menus/menu/MainMenuConsoleMethods.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/SceneManager.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "framework/state/GameData.h"
#include "framework/state/PlayerHouseCatalogue.h"
#include "framework/state/PlayerWallet.h"
#include "menus/menu/MainMenuController.h"

namespace Game::Menus {

using taConsole::ConsoleLog;

namespace {

// Adds amount to balance; throws (the console logs it) when the sum leaves the int range.
void AddChecked(int32_t& balance, int amount) {
  // The sum is taken in 64 bits because a 32-bit one could overflow before the test. For example
  // 2147483000 + 1000 gives 2147484000, above the limit of 2147483647, so it throws and balance
  // keeps its value.
  const int64_t sum = static_cast<int64_t>(balance) + amount;
  if (sum > std::numeric_limits<int32_t>::max() || sum < std::numeric_limits<int32_t>::min())
    throw std::out_of_range("adding " + std::to_string(amount) + " to " + std::to_string(balance) +
                            " leaves the currency range");
  balance = static_cast<int32_t>(sum);
}

// The list edits log what went wrong and let the console report it.
template <class F>
void LoggedEdit(F&& edit) {
  try {
    edit();
  } catch (const std::exception& e) {
    ConsoleLog::Log(std::string("[Main Menu Console] ") + e.what());
    throw;
  }
}

}  // namespace

void MainMenuConsoleMethods::Start() {
  _save = Game::Services::SaveService();
  auto* console = taConsole::TaConsole::Instance();
  // Without a console nothing is subscribed, but the public methods still work with the _save
  // fetched above.
  if (!console) return;
  console->SubscribeMethod<int>("addSoftCurrency", *this, [this](int n) { AddSoftCurrency(n); });
  console->SubscribeMethod<int>("addHardCurrency", *this, [this](int n) { AddHardCurrency(n); }, true);
  console->SubscribeMethod<int>("completeMission", *this, [this](int id) { CompleteMission(id); });
  console->SubscribeMethod<int>("completeMissionTest", *this, [this](int id) { CompleteMissionTest(id); });
  console->SubscribeMethod("listOwnedEquipment", *this, [this] { ListOwnedEquipment(); });
  console->SubscribeMethod<int>("removeOwnedEquipment", *this, [this](int id) { RemoveOwnedEquipment(id); });
  console->SubscribeMethod<int>("setMaxBikes", *this, [this](int n) { SetMaxBikeCount(n); });
  console->SubscribeMethod<int>("addOwnedEquipment", *this, [this](int id) { AddOwnedEquipment(id); });
  console->SubscribeMethod<int>("setHouse", *this, [this](int i) { SetHouse(i); });
  console->SubscribeMethod<int>("setLevel", *this, [this](int lvl) { SetLevel(lvl); });
  console->SubscribeMethod<std::string>("addBike", *this, [this](std::string id) { AddBike(id); });
  console->SubscribeMethod<std::string>("removeBike", *this, [this](std::string id) { RemoveBike(id); });
  console->SubscribeMethod("showSaves", *this, [this] { ShowSaves(); });
  console->SubscribeMethod("resetSaveData", *this, [this] { ResetSaveData(); });
  console->SubscribeMethod<int>("loadLevel", *this, [this](int n) { LoadLevel(n); });
}

void MainMenuConsoleMethods::Save() {
  if (_save) _save->Save();
}

void MainMenuConsoleMethods::AddSoftCurrency(int amount) {
  _save = Game::Services::SaveService();
  if (!_save) return;
  // Throws before the save, the wallet and the display are reached, so a refused amount shows up
  // in none of them.
  AddChecked(_save->Data.SoftCurrency, amount);
  Save();
  Code::GlobalControllers::PlayerWallet* wallet = nullptr;
  if (taJect::Container::TryResolvePermanent(wallet))
    wallet->OperatePlayerCurrency(Code::GlobalControllers::PlayerWallet::WalletOperation::Add, amount);
  if (_mainMenuController) _mainMenuController->RefreshCurrency();
}

void MainMenuConsoleMethods::AddHardCurrency(int amount) {
  _save = Game::Services::SaveService();
  if (!_save) return;
  AddChecked(_save->Data.HardCurrency, amount);
  Save();
  if (_mainMenuController) _mainMenuController->RefreshCurrency();
}

// Changes the first saved entry whose Chapter equals LastChapter; without a match the record is
// saved as it was. MainMenuController::LoadNextMission reads the same field and adds 1, so id 4
// here leads to mission 5 there.
void MainMenuConsoleMethods::CompleteMission(int id) {
  if (!_save) return;
  auto& record = _save->Data;
  if (record.SavedMissions)
    for (auto& m : *record.SavedMissions)
      if (m.Chapter == record.LastChapter) {
        m.LastCompletedInChapter = id;
        break;
      }
  Save();
}

void MainMenuConsoleMethods::CompleteMissionTest(int id) {
  if (!_save) return;
  _save->Data.LastCompletedMission = id;
  Save();
}

void MainMenuConsoleMethods::ListOwnedEquipment() {
  if (!_save) return;
  std::string line;
  // The separator goes in only once the line has text, so ids 3 and 7 give "3, 7". A missing or
  // empty list logs an empty line.
  if (_save->Data.OwnedEquipment)
    for (int32_t id : *_save->Data.OwnedEquipment) line += (line.empty() ? "" : ", ") + std::to_string(id);
  ConsoleLog::Log(line);
}

void MainMenuConsoleMethods::RemoveOwnedEquipment(int id) {
  if (!_save) return;
  LoggedEdit([&] {
    // A missing list counts as empty. An id that is not in it is no error: the list is stored and
    // saved without a removal.
    std::vector<int32_t> list = _save->Data.OwnedEquipment.value_or(std::vector<int32_t>{});
    if (auto it = std::find(list.begin(), list.end(), id); it != list.end()) list.erase(it);
    _save->Data.OwnedEquipment = std::move(list);
    Save();
  });
}

void MainMenuConsoleMethods::SetMaxBikeCount(int) {}

void MainMenuConsoleMethods::AddOwnedEquipment(int id) {
  if (!_save) return;
  LoggedEdit([&] {
    std::vector<int32_t> list = _save->Data.OwnedEquipment.value_or(std::vector<int32_t>{});
    // An id already owned leaves the edit here, with no change, no save and no error.
    if (std::find(list.begin(), list.end(), id) != list.end()) return;
    list.push_back(id);
    _save->Data.OwnedEquipment = std::move(list);
    Save();
  });
}

void MainMenuConsoleMethods::SetHouse(int index) {
  if (!_save) return;
  Code::Housing::PlayerHouseCatalogue* houses = nullptr;
  // No catalogue counts as zero houses, so every index is refused. With 3 houses, 0 to 2 are
  // accepted.
  const int count = taJect::Container::TryResolvePermanent(houses) ? static_cast<int>(houses->Houses.size()) : 0;
  if (index < 0 || index >= count)
    throw std::out_of_range("there is no house " + std::to_string(index) + " (" + std::to_string(count) +
                            " houses)");
  _save->Data.LastEnteredHouseIndex = index;
  Save();
}

void MainMenuConsoleMethods::SetLevel(int level) {
  if (!_save) return;
  _save->Data.CurrentLevel = level;
  Save();
}

void MainMenuConsoleMethods::AddBike(const std::string& id) {
  if (!_save) return;
  LoggedEdit([&] {
    std::vector<Code::MainMenu::SavedBike> bikes = _save->Data.OwnedBikes.value_or(std::vector<Code::MainMenu::SavedBike>{});
    // An id already in the list ends the edit without a save, so this command adds no second copy.
    for (const auto& b : bikes)
      if (b.BikeId == id) return;
    Code::MainMenu::SavedBike bike;
    bike.BikeId = id;
    bike.LocalBikeId = 0;
    bike.SerializedData = "";
    bikes.push_back(std::move(bike));
    _save->Data.OwnedBikes = std::move(bikes);
    Save();
  });
}

void MainMenuConsoleMethods::RemoveBike(const std::string& id) {
  if (!_save) return;
  LoggedEdit([&] {
    std::vector<Code::MainMenu::SavedBike> bikes = _save->Data.OwnedBikes.value_or(std::vector<Code::MainMenu::SavedBike>{});
    auto it = std::find_if(bikes.begin(), bikes.end(), [&](const Code::MainMenu::SavedBike& b) { return b.BikeId == id; });
    if (it == bikes.end()) return;
    // Tested after the search, so an id that is not owned ends quietly even when one bike is left.
    if (bikes.size() == 1) throw std::runtime_error("the last bike (" + id + ") stays");
    const auto removed = static_cast<int32_t>(it - bikes.begin());
    bikes.erase(it);
    auto& record = _save->Data;
    // The same bike stays selected when one listed before it goes.
    if (removed < record.SelectedBike) --record.SelectedBike;
    // The list is already one shorter here. With bikes 0 to 3 and 3 selected, removing 1 has moved
    // the selection to 2, which is the same bike. Removing 3 leaves the selection at 3, past the
    // new end, so it becomes 0.
    if (record.SelectedBike < 0 || record.SelectedBike >= static_cast<int32_t>(bikes.size())) record.SelectedBike = 0;
    record.OwnedBikes = std::move(bikes);
    Save();
  });
}

void MainMenuConsoleMethods::ShowSaves() {
  if (_mainMenuController) _mainMenuController->ShowSaves();
}

void MainMenuConsoleMethods::ResetSaveData() {
  if (!_save) return;
  _save->Data = Game::Services::CloudSavingService::GetVirginSaveData();
  Save();
}

// Unlike the menu's own scene starts, this neither waits nor writes out a record marked for
// saving.
void MainMenuConsoleMethods::LoadLevel(int sceneInfoId) {
  Code::GlobalControllers::GameData* data = nullptr;
  if (taJect::Container::TryResolvePermanent(data)) data->SceneInfoId = sceneInfoId;
  taJect::Container::ClearAllBindings();
  engine::SceneManager::LoadScene(kCityLevelScene, engine::LoadSceneMode::Single);
}

// _save needs no remapping, because Start fetches it from the service.
void MainMenuConsoleMethods::RemapReferences(const engine::CloneMap& map) { map.Remap(_mainMenuController); }

}  // namespace Game::Menus
