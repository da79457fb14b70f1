// The daily challenge variants: one data asset per variant (assets/dailies/*.json),
// each with the player-level band it applies to, its reward and its targets. The pool
// "DailyPool" lists the variant assets; it must hold at least one of each of the nine
// ids, and a pool that does not is refused at load (logged; no pool).
//
// A variant asset: {"Id": "TimeInSpeed", "MinLevel": 0, "MaxLevel": 10,
//   "RewardInfo": {"Type": 0, "Icon": "Icons/Money", "Color": [r,g,b,a], "RewardValue": 500},
//   "TimeTarget": 20, "SpeedTarget": 80}
// The pool: {"Dailies": ["dailies/TimeInSpeed", ...]} (asset paths, in pool order).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "city/missions/MissionModel.h"

namespace Game::Dailies {

struct DailyBlueprint {
  virtual ~DailyBlueprint() = default;
  virtual std::string Id() const = 0;
  float MinLevel = 0;  // inclusive
  float MaxLevel = 0;  // exclusive
  Missions::RewardInfo RewardInfo;

  // Authoring: a soft-currency reward takes the daily money of MinLevel (truncated).
  void Fill();
};

struct TimeInWheelieDailyBlueprint : DailyBlueprint {
  std::string Id() const override { return "TimeInWheelie"; }
  float TimeTarget = 10;
};
struct TimeInSpeedDailyBlueprint : DailyBlueprint {
  std::string Id() const override { return "TimeInSpeed"; }
  float TimeTarget = 10;
  float SpeedTarget = 100;
};
struct DistanceInWheelieDailyBlueprint : DailyBlueprint {
  std::string Id() const override { return "DistanceInWheelie"; }
  float DistanceTarget = 10;
};
struct DistanceInStoppieDailyBlueprint : DailyBlueprint {
  std::string Id() const override { return "DistanceInStoppie"; }
  float DistanceTarget = 10;
};
struct WatchAdsDailyBlueprint : DailyBlueprint {
  std::string Id() const override { return "WatchAds"; }
  int WatchAdsTarget = 3;
};
struct CloseCallsDailyBlueprint : DailyBlueprint {
  std::string Id() const override { return "CloseCalls"; }
  int CloseCallsTarget = 10;
};
struct GetMoneyDailyBlueprint : DailyBlueprint {
  std::string Id() const override { return "GetMoney"; }
  int MoneyTarget = 0;
};
struct RunFromCopsDailyBlueprint : DailyBlueprint {
  std::string Id() const override { return "RunFromCops"; }
  float TimeTargetInSeconds = 10;
};
struct MasteryDailyBlueprint : DailyBlueprint {
  std::string Id() const override { return "Mastery"; }
  int MasteryTarget = 0;
};

class DailyPoolBlueprint {
 public:
  static constexpr const char* kPath = "dailies/DailyPool";

  std::vector<std::shared_ptr<DailyBlueprint>> Dailies;

  // The pool at path, read once and kept (Reload forgets it); null when it does not
  // read or lacks a kind (logged).
  static std::shared_ptr<const DailyPoolBlueprint> Load(const std::string& path = kPath);
  static void Reload();
  // Builds a pool from parsed variant records; throws std::runtime_error naming the
  // first problem (an unknown id, a kind with no variant).
  static DailyPoolBlueprint FromVariants(const std::vector<nlohmann::json>& variants);

  // The variant of id for the player's level and today (see the .cpp). Reseeds the
  // shared random generator with today's day of the year. Null only for an id the pool
  // does not hold.
  const DailyBlueprint* GetDailyConfiguration(const std::string& id) const;
};

// Today's day of the year by the web time (1..366).
int WebDayOfYear();

}  // namespace Game::Dailies
