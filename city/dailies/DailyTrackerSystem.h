// The level's daily challenges: rebuilt from SavedDailies of the save record when the
// level starts (in record order, whatever day they were drawn on; a string that does
// not read or names no tracker is skipped and logged), ticked by the level loop, and
// written back on pause, a crash reset, entering a house and the mission signals.
// DailyTrackerEntity is the city level's host: it builds the system when it starts and
// subscribes it to the level's LevelUpdateSystem.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "city/dailies/Daily.h"
#include "engine/core/Component.h"
#include "framework/injection/ISystem.h"

namespace Game::Dailies {

class DailyTrackerSystem : public Systems::ISystem {
 public:
  using SavedDailyData = Dailies::SavedDailyData;

  DailyTrackerSystem();
  ~DailyTrackerSystem() override;

  std::vector<std::unique_ptr<Daily>> CurrentDailies;

  void Tick() override;
  void FixedTick() override {}
  void LateTick() override {}

  // Builds the record's tracker, restores it and appends it. False (logged) when the
  // id names no tracker or its Data does not read.
  bool ParseSavedDailies(const SavedDailyData& record);
  // One record per tracker, stamped with today's day of the year, into SavedDailies,
  // then the record is saved. A failure is logged and leaves SavedDailies as it was.
  void Save();

 private:
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The saved record of tracker, stamped with day (null: none), as JSON text.
std::string SaveableRecord(const Daily& tracker, const std::optional<std::string>& day);
// The same for each of trackers (unique or shared pointers), in order.
template <class List>
std::vector<std::string> SaveableRecords(const List& trackers, const std::optional<std::string>& day) {
  std::vector<std::string> out;
  for (const auto& t : trackers) out.push_back(SaveableRecord(*t, day));
  return out;
}

class DailyTrackerEntity : public engine::Component {
 public:
  void Start() override;
  std::shared_ptr<DailyTrackerSystem> System() const { return _system; }

 private:
  std::shared_ptr<DailyTrackerSystem> _system;
};

}  // namespace Game::Dailies
