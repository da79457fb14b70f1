// The daily challenge trackers. A tracker counts one kind of feat (time in a wheelie,
// money gained, ...) towards its target while Enabled, and carries its count and
// targets in the saved record's Data text. Counting never sets Completed: the hub's
// panel does, when Progress reaches 1. The reward comes from the pool's variant chosen
// when the tracker is built; it is not saved.
//
// Riding trackers read the bike through DailyBike (the level's VelkoBike, or a test's
// stand-in). Trackers listen on the scene's bus while it lives; the money tracker's
// wallet subscription is released with the tracker.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "city/missions/MissionModel.h"

namespace VelkoBike {
class VelkoBike;
}

namespace Game::Dailies {

using Missions::RewardInfo;

// The nine kinds, in the order the day's draw takes them from.
enum class DailyType : int {
  TimeInWheelie = 0,
  TimeInSpeed = 1,
  DistanceInWheelie = 2,
  DistanceInStoppie = 3,
  WatchAds = 4,
  CloseCalls = 5,
  GetMoney = 6,
  RunFromCops = 7,
  Mastery = 8,
};
inline constexpr const char* kDailyTypeNames[] = {"TimeInWheelie", "TimeInSpeed", "DistanceInWheelie",
                                                  "DistanceInStoppie", "WatchAds", "CloseCalls",
                                                  "GetMoney", "RunFromCops", "Mastery"};

// One saved challenge. SavedDailies of the save record holds one compact JSON text of
// this per challenge: {"Day":..,"DailyId":..,"Data":"<tracker's Data JSON>","Completed":..,"Rewarded":..}.
struct SavedDailyData {
  std::optional<std::string> Day;  // day of the year as digits; null right after a draw
  std::string DailyId;
  std::string Data;
  bool Completed = false;
  bool Rewarded = false;

  std::string ToJson() const;
  // Throws std::runtime_error naming the problem when text is not such a record.
  static SavedDailyData FromJson(const std::string& text);
};

// What the riding trackers read of the bike.
class DailyBike {
 public:
  virtual ~DailyBike() = default;
  virtual bool IsWheeling() const = 0;
  virtual bool IsStoppieing() const = 0;
  virtual float CurrentAngleFactor() const = 0;
  virtual float CurrentAirSpeedKph() const = 0;
  virtual bool DriveWheelGrounded() const = 0;
  // The level's bike controller (reads as standing still once it is destroyed).
  static std::shared_ptr<DailyBike> Of(VelkoBike::VelkoBike& bike);
};

// count / target; 0 for a target that is not positive, so a bad asset never shows NaN.
inline float DailyRatio(double count, double target) {
  return target > 0 ? static_cast<float>(count / target) : 0.f;
}

class Daily {
 public:
  virtual ~Daily();
  Daily(const Daily&) = delete;
  Daily& operator=(const Daily&) = delete;

  bool Enabled = false;
  bool Completed = false;
  bool Rewarded = false;

  virtual float Progress() const = 0;  // count / target, not clamped
  virtual std::string Id() const = 0;
  const std::string& ShortDescription() const { return _description; }
  void SetShortDescription(std::string text) { _description = std::move(text); }
  const RewardInfo& Reward() const { return _reward; }
  virtual void Tick() {}
  virtual std::string GetSaveableData() const = 0;
  // Count and targets from record.Data, the two flags from the record. Throws on a Data
  // text that does not read; a target that is not positive is repaired to the default.
  void ParseSaveableData(const SavedDailyData& record);

  // The start signals (called by the bus; public so a test can stand in for the level).
  virtual void OnBikeInitialized() {}
  void OnBikeInitialized(std::shared_ptr<DailyBike> bike);
  virtual void OnPackageCollected() {}

 protected:
  Daily() = default;
  // Steps 2-4 of construction, run by each tracker's constructor after its defaults.
  void Build(bool listensForBike);
  // The pool's variant for Id: reward and targets.
  virtual void ApplyVariant(const struct DailyBlueprint& variant) = 0;
  virtual void ParseData(const std::string& data) = 0;
  virtual std::string DescriptionFormat(const std::string& text) const = 0;
  void RequestDescription();

  std::string _description;
  std::optional<std::string> _descriptionText;  // the localized text, before its targets
  RewardInfo _reward;
  std::shared_ptr<DailyBike> _bike;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // bus handlers check it
};

// A new tracker for id, or null for an id that names none.
struct GetDailyFromId {
  static std::unique_ptr<Daily> Get(const std::string& dailyId);
};

// ---- the nine trackers

class TimeInWheelieDaily : public Daily {
 public:
  TimeInWheelieDaily();
  struct Data {
    float Time = 0, TimeTarget = 10;
  };
  float Progress() const override { return DailyRatio(_data.Time, _data.TimeTarget); }
  std::string Id() const override { return "TimeInWheelie"; }
  void Tick() override;
  std::string GetSaveableData() const override;
  void OnBikeInitialized() override;
  const Data& Counts() const { return _data; }

 private:
  void ApplyVariant(const DailyBlueprint& variant) override;
  void ParseData(const std::string& data) override;
  std::string DescriptionFormat(const std::string& text) const override;
  Data _data;
};

class TimeInSpeedDaily : public Daily {
 public:
  TimeInSpeedDaily();
  struct Data {
    float Time = 0, TimeTarget = 10, SpeedTarget = 100;
  };
  float Progress() const override { return DailyRatio(_data.Time, _data.TimeTarget); }
  std::string Id() const override { return "TimeInSpeed"; }
  void Tick() override;
  std::string GetSaveableData() const override;
  void OnBikeInitialized() override;
  const Data& Counts() const { return _data; }

 private:
  void ApplyVariant(const DailyBlueprint& variant) override;
  void ParseData(const std::string& data) override;
  std::string DescriptionFormat(const std::string& text) const override;
  Data _data;
};

// Metres ridden while the bike is in a trick; the two kinds differ in the trick.
class DistanceDaily : public Daily {
 public:
  struct Data {
    float Distance = 0, DistanceTarget = 10;
  };
  float Progress() const override { return DailyRatio(_data.Distance, _data.DistanceTarget); }
  void Tick() override;
  std::string GetSaveableData() const override;
  void OnBikeInitialized() override;
  const Data& Counts() const { return _data; }

 protected:
  explicit DistanceDaily(const char* trick) : _trick(trick) {}
  // The bike is in the trick this frame (and rolling).
  virtual bool InTrick(const DailyBike& bike) const = 0;
  Data _data;

 private:
  void ParseData(const std::string& data) override;
  std::string DescriptionFormat(const std::string& text) const override;
  const char* _trick;  // for the log: "Wheelie", "Stoppie"
};

class DistanceInWheelieDaily : public DistanceDaily {
 public:
  DistanceInWheelieDaily();
  std::string Id() const override { return "DistanceInWheelie"; }

 private:
  bool InTrick(const DailyBike& bike) const override;
  void ApplyVariant(const DailyBlueprint& variant) override;
};

class DistanceInStoppieDaily : public DistanceDaily {
 public:
  DistanceInStoppieDaily();
  std::string Id() const override { return "DistanceInStoppie"; }

 private:
  bool InTrick(const DailyBike& bike) const override;
  void ApplyVariant(const DailyBlueprint& variant) override;
};

class WatchAdsDaily : public Daily {
 public:
  WatchAdsDaily();
  struct Data {
    int32_t AdsWatched = 0, AdWatchTarget = 0;
  };
  float Progress() const override;
  std::string Id() const override { return "WatchAds"; }
  std::string GetSaveableData() const override;
  // One more ad, whatever Enabled says.
  void OnAdWatched();
  const Data& Counts() const { return _data; }

 private:
  void ApplyVariant(const DailyBlueprint& variant) override;
  void ParseData(const std::string& data) override;
  std::string DescriptionFormat(const std::string& text) const override;
  Data _data;
};

class CloseCallsDaily : public Daily {
 public:
  CloseCallsDaily();
  struct Data {
    int32_t CloseCalls = 0, CloseCallsTarget = 10;
  };
  float Progress() const override;
  std::string Id() const override { return "CloseCalls"; }
  void Tick() override;
  std::string GetSaveableData() const override;
  void OnBikeInitialized() override;
  void OnCloseCalls();
  const Data& Counts() const { return _data; }

 private:
  void ApplyVariant(const DailyBlueprint& variant) override;
  void ParseData(const std::string& data) override;
  std::string DescriptionFormat(const std::string& text) const override;
  Data _data;
  bool _listening = false;
};

class GetMoneyDaily : public Daily {
 public:
  GetMoneyDaily();
  ~GetMoneyDaily() override;
  struct Data {
    int32_t MoneyGained = 0, MoneyTarget = 0;
  };
  float Progress() const override;
  std::string Id() const override { return "GetMoney"; }
  std::string GetSaveableData() const override;
  void OnPlayerGainedMoney(int32_t amount);
  const Data& Counts() const { return _data; }

 private:
  void ApplyVariant(const DailyBlueprint& variant) override;
  void ParseData(const std::string& data) override;
  std::string DescriptionFormat(const std::string& text) const override;
  Data _data;
  int _walletHandler = -1;
};

class RunFromCopsDaily : public Daily {
 public:
  RunFromCopsDaily();
  struct Data {
    float Time = 0, TimeTarget = 10, SpeedTarget = 5;
  };
  float Progress() const override { return DailyRatio(_data.Time, _data.TimeTarget); }
  std::string Id() const override { return "RunFromCops"; }
  void Tick() override;
  std::string GetSaveableData() const override;
  void OnBikeInitialized() override;
  void OnPackageCollected() override;
  const Data& Counts() const { return _data; }

 private:
  void ApplyVariant(const DailyBlueprint& variant) override;
  void ParseData(const std::string& data) override;
  std::string DescriptionFormat(const std::string& text) const override;
  Data _data;
};

class MasteryDaily : public Daily {
 public:
  MasteryDaily();
  struct Data {
    int32_t MasteryGained = 0, MasteryTarget = 0;
  };
  float Progress() const override;
  std::string Id() const override { return "Mastery"; }
  std::string GetSaveableData() const override;
  void OnBikeInitialized() override;
  void OnBikeLeveledUp();
  const Data& Counts() const { return _data; }

 private:
  void ApplyVariant(const DailyBlueprint& variant) override;
  void ParseData(const std::string& data) override;
  std::string DescriptionFormat(const std::string& text) const override;
  Data _data;
};

}  // namespace Game::Dailies
