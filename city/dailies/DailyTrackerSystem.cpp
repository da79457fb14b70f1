/*
 * Rebuilds the level's trackers from the save record, ticks them and writes them back. The
 * constructor first subscribes Save to scene signals, then passes each SavedDailies string through
 * SavedDailyData to ParseSavedDailies, which fills CurrentDailies. Save replaces the stored list
 * with one made from CurrentDailies, so a record skipped at load is gone after the next successful
 * save. DailyTrackerEntity holds the system and hands it to the level loop.
 */
#include "city/dailies/DailyTrackerSystem.h"

#include "city/dailies/DailyBlueprint.h"
#include "bike/seams/MissionSignals.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/signals/GameSignals.h"
#include "framework/signals/HouseSignals.h"
#include "framework/signals/SceneBus.h"

namespace Game::Dailies {

using taConsole::ConsoleLog;

namespace {
template <class T>
void SaveOn(Signals::SignalSystem& bus, const std::shared_ptr<bool>& alive, DailyTrackerSystem* system) {
  // The bus may outlive the system, so the handler holds a weak flag and touches the raw pointer
  // only while the flag exists and is true; the destructor sets it to false.
  std::weak_ptr<bool> weak = alive;
  bus.Listen<T>([weak, system] {
    if (auto a = weak.lock(); a && *a) system->Save();
  });
}
}  // namespace

std::string SaveableRecord(const Daily& tracker, const std::optional<std::string>& day) {
  SavedDailyData r;
  r.Day = day;
  r.DailyId = tracker.Id();
  r.Data = tracker.GetSaveableData();
  r.Completed = tracker.Completed;
  r.Rewarded = tracker.Rewarded;
  return r.ToJson();
}

DailyTrackerSystem::DailyTrackerSystem() {
  if (auto* bus = Signals::SceneBus()) {
    SaveOn<Signals::GamePausedSignal>(*bus, _alive, this);
    SaveOn<Signals::ResetCrashedBikeSignal>(*bus, _alive, this);
    SaveOn<Signals::HouseEnteredSignal>(*bus, _alive, this);
    SaveOn<Signals::ProgressMissionSignal>(*bus, _alive, this);
    SaveOn<Signals::MissionCompletedSignal>(*bus, _alive, this);
    SaveOn<Signals::MissionQuitToMenuSignal>(*bus, _alive, this);
  }
  auto* saves = Services::SaveService();
  if (!saves) return;
  // Gives the loop below a list to walk when the record has none.
  if (!saves->Data.SavedDailies) saves->Data.SavedDailies.emplace();
  for (const auto& text : *saves->Data.SavedDailies) {
    try {
      ParseSavedDailies(SavedDailyData::FromJson(text));
    } catch (const std::exception& e) {
      ConsoleLog::Log(std::string("[DailyTrackerSystem] skipped a saved daily that does not read: ") + e.what(),
                      ConsoleLog::LogType::Error);
    }
  }
}

DailyTrackerSystem::~DailyTrackerSystem() { *_alive = false; }

bool DailyTrackerSystem::ParseSavedDailies(const SavedDailyData& record) {
  auto tracker = GetDailyFromId::Get(record.DailyId);
  if (!tracker) {
    ConsoleLog::Log("[DailyTrackerSystem] skipped a saved daily with the unknown id \"" + record.DailyId + "\"",
                    ConsoleLog::LogType::Error);
    return false;
  }
  // The tracker is appended only after its data has been restored, so a throw here keeps a
  // half-read one out of CurrentDailies.
  try {
    tracker->ParseSaveableData(record);
  } catch (const std::exception& e) {
    ConsoleLog::Log("[DailyTrackerSystem] skipped the saved " + record.DailyId + ": its Data does not read: " + e.what(),
                    ConsoleLog::LogType::Error);
    return false;
  }
  CurrentDailies.push_back(std::move(tracker));
  return true;
}

void DailyTrackerSystem::Tick() {
  for (auto& d : CurrentDailies) d->Tick();
}

void DailyTrackerSystem::Save() {
  try {
    auto* saves = Services::SaveService();
    if (!saves) throw std::runtime_error("no save service");
    // The new list is complete before it is assigned, so a throw from a tracker or the day lookup
    // leaves the old one in place.
    saves->Data.SavedDailies = SaveableRecords(CurrentDailies, std::to_string(WebDayOfYear()));
    saves->Save();
  } catch (const std::exception& e) {
    ConsoleLog::Log(std::string("[DailyTrackerSystem] the dailies were not saved: ") + e.what(),
                    ConsoleLog::LogType::Error);
  }
}

void DailyTrackerEntity::Start() {
  _system = std::make_shared<DailyTrackerSystem>();
  // Without a loop the system still listens for its signals and saves; it just receives no ticks.
  if (auto* loop = taJect::Container::Find<Systems::Level::LevelUpdateSystem>())
    loop->Subscribe(_system, *this);
  else
    ConsoleLog::Log("[DailyTrackerEntity] no level loop; the dailies do not count", ConsoleLog::LogType::Error);
}

}  // namespace Game::Dailies
