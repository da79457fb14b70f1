/*
 * Turns JSON variant records into typed daily blueprints, keeps one loaded pool, and picks the
 * variant that suits a player today. Load reads the pool asset and its variants, FromVariants
 * builds and checks them, and the result stays in a shared cache until another path is loaded or
 * Reload is called. Errors travel as exceptions up to Load, which logs them and answers null.
 * GetDailyConfiguration then works on the finished pool, with the level from GameData and the day
 * from the web time.
 */
#include "city/dailies/DailyBlueprint.h"

#include <stdexcept>

#include "city/missions/MissionServices.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/services/GetWebTimeService.h"
#include "framework/state/AssetJson.h"
#include "framework/state/GameData.h"

namespace Game::Dailies {

using taConsole::ConsoleLog;

namespace {

// CachedPath has a meaning only while Cached holds a pool, so Load and Reload change the two
// together.
std::shared_ptr<const DailyPoolBlueprint>& Cached() {
  static std::shared_ptr<const DailyPoolBlueprint> pool;
  return pool;
}
std::string& CachedPath() {
  static std::string path;
  return path;
}

void ReadReward(const nlohmann::json& j, Missions::RewardInfo& reward) {
  // The number is checked as an int before the cast: 3 passes, while 4 throws, and the throw makes
  // Load refuse the entire pool.
  int type = static_cast<int>(reward.Type);
  AssetJson::Read(j, "Type", type);
  if (type < 0 || type > 3) throw std::runtime_error("RewardInfo: Type " + std::to_string(type) + " is not a reward type");
  reward.Type = static_cast<Missions::RewardType>(type);
  AssetJson::Read(j, "Icon", reward.Icon);
  AssetJson::Read(j, "RewardValue", reward.RewardValue);
  if (auto it = j.find("Color"); it != j.end()) {
    auto c = AssetJson::ReadMember<std::vector<float>>(*it, "Color");
    if (c.size() < 3) throw std::runtime_error("RewardInfo: Color needs 3 or 4 components");
    // Three components get an alpha of 1, so [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    reward.Color = engine::Color(c[0], c[1], c[2], c.size() > 3 ? c[3] : 1.f);
  }
}

// Reads the fields the kinds share, then lets targets read those particular to B. Callers name B
// explicitly because it cannot be deduced from a lambda.
template <class B>
std::shared_ptr<DailyBlueprint> Make(const nlohmann::json& j, void (*targets)(const nlohmann::json&, B&)) {
  auto b = std::make_shared<B>();
  AssetJson::Read(j, "MinLevel", b->MinLevel);
  AssetJson::Read(j, "MaxLevel", b->MaxLevel);
  if (auto it = j.find("RewardInfo"); it != j.end()) ReadReward(*it, b->RewardInfo);
  targets(j, *b);
  return b;
}

// Maps Id to its concrete type. A new kind needs a branch here, and also an entry in the
// FromVariants list if a pool must contain it.
std::shared_ptr<DailyBlueprint> Variant(const nlohmann::json& j) {
  std::string id;
  AssetJson::Read(j, "Id", id);
  using AssetJson::Read;
  if (id == "TimeInWheelie")
    return Make<TimeInWheelieDailyBlueprint>(j, [](auto& j, auto& b) { Read(j, "TimeTarget", b.TimeTarget); });
  if (id == "TimeInSpeed")
    return Make<TimeInSpeedDailyBlueprint>(j, [](auto& j, auto& b) {
      Read(j, "TimeTarget", b.TimeTarget);
      Read(j, "SpeedTarget", b.SpeedTarget);
    });
  if (id == "DistanceInWheelie")
    return Make<DistanceInWheelieDailyBlueprint>(j, [](auto& j, auto& b) { Read(j, "DistanceTarget", b.DistanceTarget); });
  if (id == "DistanceInStoppie")
    return Make<DistanceInStoppieDailyBlueprint>(j, [](auto& j, auto& b) { Read(j, "DistanceTarget", b.DistanceTarget); });
  if (id == "WatchAds")
    return Make<WatchAdsDailyBlueprint>(j, [](auto& j, auto& b) { Read(j, "WatchAdsTarget", b.WatchAdsTarget); });
  if (id == "CloseCalls")
    return Make<CloseCallsDailyBlueprint>(j, [](auto& j, auto& b) { Read(j, "CloseCallsTarget", b.CloseCallsTarget); });
  if (id == "GetMoney")
    return Make<GetMoneyDailyBlueprint>(j, [](auto& j, auto& b) { Read(j, "MoneyTarget", b.MoneyTarget); });
  if (id == "RunFromCops")
    return Make<RunFromCopsDailyBlueprint>(j, [](auto& j, auto& b) { Read(j, "TimeTargetInSeconds", b.TimeTargetInSeconds); });
  if (id == "Mastery")
    return Make<MasteryDailyBlueprint>(j, [](auto& j, auto& b) { Read(j, "MasteryTarget", b.MasteryTarget); });
  throw std::runtime_error("unknown daily id \"" + id + "\"");
}

}  // namespace

// Only soft currency is recalculated; other types keep their RewardValue. A MinLevel of 10.5 asks
// for the reward of level 10.
void DailyBlueprint::Fill() {
  if (RewardInfo.Type != Missions::RewardType::SoftCurrency) return;
  RewardInfo.RewardValue = Missions::CalculateRandomMissionRewards::GetSoftCurrencyRewardDaily(static_cast<int>(MinLevel));
}

int WebDayOfYear() { return Services::GetWebTimeService::Get().DayOfYear(); }

DailyPoolBlueprint DailyPoolBlueprint::FromVariants(const std::vector<nlohmann::json>& variants) {
  // Pool order follows the input order, and GetDailyConfiguration picks by position, so reordering
  // variants can change the day's pick.
  DailyPoolBlueprint pool;
  for (const auto& v : variants) pool.Dailies.push_back(Variant(v));
  for (const char* id : {"TimeInWheelie", "TimeInSpeed", "DistanceInWheelie", "DistanceInStoppie", "WatchAds",
                         "CloseCalls", "GetMoney", "RunFromCops", "Mastery"}) {
    bool found = false;
    for (const auto& d : pool.Dailies) found = found || d->Id() == id;
    if (!found) throw std::runtime_error(std::string("no variant of \"") + id + "\"");
  }
  return pool;
}

std::shared_ptr<const DailyPoolBlueprint> DailyPoolBlueprint::Load(const std::string& path) {
  if (Cached() && CachedPath() == path) return Cached();
  try {
    auto j = engine::Resources::LoadJson(path);
    if (!j) throw std::runtime_error("the asset does not read");
    std::vector<nlohmann::json> variants;
    for (const auto& entry : AssetJson::ReadMember<std::vector<std::string>>(j->at("Dailies"), "Dailies")) {
      auto v = engine::Resources::LoadJson(entry);
      if (!v) throw std::runtime_error("variant \"" + entry + "\" does not read");
      variants.push_back(*v);
    }
    // FromVariants finishes before the cache is assigned, so a refused pool leaves the earlier one
    // and its path in place. Failures are not cached; the next call for that path reads the assets
    // again.
    Cached() = std::make_shared<const DailyPoolBlueprint>(FromVariants(variants));
    CachedPath() = path;
    return Cached();
  } catch (const std::exception& e) {
    ConsoleLog::Log("[DailyPool] " + path + " refused: " + e.what(), ConsoleLog::LogType::Error);
    return nullptr;
  }
}

// Drops only the cache's own reference; callers still holding the shared pointer keep a valid old
// pool.
void DailyPoolBlueprint::Reload() {
  Cached().reset();
  CachedPath().clear();
}

// The pointer belongs to the pool and must not outlive it. Without GameData the level counts as 1.
// With bands 0 to 10 and 10 to 20, level 10 fits just the second; level 25 fits neither, so both
// become candidates.
const DailyBlueprint* DailyPoolBlueprint::GetDailyConfiguration(const std::string& id) const {
  float level = 1;
  Code::GlobalControllers::GameData* gameData = nullptr;
  if (taJect::Container::TryResolvePermanent(gameData)) level = static_cast<float>(gameData->PlayerData.CurrentLevel);
  std::vector<const DailyBlueprint*> candidates;
  for (const auto& d : Dailies)
    if (d->Id() == id && d->MinLevel <= level && level < d->MaxLevel) candidates.push_back(d.get());
  if (candidates.empty())
    for (const auto& d : Dailies)
      if (d->Id() == id) candidates.push_back(d.get());
  if (candidates.empty()) return nullptr;
  // Seeded by the day: every player at this level band gets the same variant today.
  engine::Random::InitState(static_cast<uint32_t>(WebDayOfYear()));
  return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}

}  // namespace Game::Dailies
