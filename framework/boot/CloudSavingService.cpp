/*
 * Makes the live record reachable through the container and starts its saves. Awake binds the
 * component, which is what lets SaveService find it; Start adds the console commands if there is a
 * console. The save history is a separate path: it goes through LocalSaveStore as JSON text, and
 * printing parses each entry back into a record.
 */
#include "framework/boot/CloudSavingService.h"

#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/online/OnlineServices.h"
#include "framework/boot/LocalSaveStore.h"
#include "framework/boot/SaveSystem.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"

namespace Game::Services {

using Game::Systems::Boot::LocalSaveStore;
using taConsole::ConsoleLog;

CloudSavingService* SaveService() {
  // Starts as null because the lookup's result is not checked; the pointer itself is the answer.
  CloudSavingService* service = nullptr;
  taJect::Container::TryResolvePermanent(service);
  return service;
}

void CloudSavingService::Awake() {
  taJect::Container::BindPermanent<CloudSavingService>().To(this);
  // Only an object without a parent is marked to outlive scene changes; one under a parent is not
  // marked here.
  if (!GetSceneObject().Parent()) engine::DontDestroyOnLoad(GetSceneObject());
}

void CloudSavingService::Start() {
  if (auto* console = taConsole::TaConsole::Instance()) {
    console->SubscribeMethod("printSaves", *this, [this] { PrintSaveList(); });
    console->SubscribeMethod("printLastJson", *this, [this] { PrintLastJson(); });
  }
}

void CloudSavingService::Save() {
  // Stamped before the hand-over so that the saved record carries this time. Data keeps the new
  // stamp even when no save system is found and nothing is saved.
  Data.DateTime = Code::MainMenu::FormatSaveDateTime(Code::MainMenu::SaveClock::now());
  Game::Systems::Boot::SaveSystem* saveSystem = nullptr;
  if (!taJect::Container::TryResolvePermanent(saveSystem)) {
    ConsoleLog::Log("[Saving Service] Not saved: there is no save system yet", ConsoleLog::LogType::Error);
    return;
  }
  saveSystem->SaveGame(false);
}

// Takes Data as it stands, without a new stamp, so the entry carries whatever DateTime was last
// set.
void CloudSavingService::AddSaveToSavesList() { LocalSaveStore::AppendToHistory(Code::MainMenu::ToJson(Data)); }

void CloudSavingService::PrintSaveList() {
  auto history = LocalSaveStore::ReadHistory();
  if (!history) {
    ConsoleLog::Log("[Saving Service] No Old Saves Found!");
    return;
  }
  ConsoleLog::Log("[Saving Service] Found Old Saves, printing...");
  for (size_t i = 0; i < history->Data.size(); ++i) {
    auto entry = Code::MainMenu::ReadStoredLocalData(history->Data[i]);
    // An unreadable entry is logged with its index, counted from 0, and the rest are still
    // printed.
    if (!entry) {
      ConsoleLog::Log("[Saving Service] Entry " + std::to_string(i) + " could not be read: " + entry.Error,
                      ConsoleLog::LogType::Error);
      continue;
    }
    const auto& d = *entry.Value;
    // DateTime and OwnedBikes may be absent: they print as an empty text and 0 bikes.
    ConsoleLog::Log("[Saving Service] " + d.DateTime.value_or("") + "\n" +
                    engine::Format("Diamonds: {0}\n", d.HardCurrency) + engine::Format("Money: {0}\n", d.SoftCurrency) +
                    engine::Format("Bikes: {0}", d.OwnedBikes ? d.OwnedBikes->size() : size_t{0}));
  }
}

void CloudSavingService::PrintLastJson() { ConsoleLog::Log(_lastReceivedJsonString); }

std::string CloudSavingService::AvailabilityResponse() const {
  // Asks for the backend on each call, so the answer is not a remembered one.
  return std::string("Cloud Services: ") + (engine::online::OnlineServices::Documents() ? "True" : "False");
}

}  // namespace Game::Services
