/*
 * Supplies generated missions with their rewards, checkpoints and item names. Rewards come from
 * formulas over the player's level, rounded up to whole amounts. Checkpoints are searched among
 * the scene's objects on each call, filtered by type and cargo, then drawn at random. Item names
 * come from one resource pool per cargo flag. When nothing fits, the searches log it and return
 * null or an empty result, so callers must handle both.
 */
#include "city/missions/MissionServices.h"

#include <cmath>
#include <limits>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/state/AssetJson.h"
#include "framework/state/GameData.h"

namespace Game::Missions {

namespace {

using taConsole::ConsoleLog;

// Rounds up and converts, clamping to the int range first.
int CeilToInt(float v) {
  // Converting NaN or an out-of-range float to int is undefined, so these cases are settled before
  // the cast.
  if (std::isnan(v)) return 0;
  float c = std::ceil(v);
  // This is the largest float below 2^31, so everything from here up becomes the int maximum.
  if (c >= 2147483520.f) return std::numeric_limits<int>::max();
  if (c <= -2147483648.f) return std::numeric_limits<int>::min();
  return static_cast<int>(c);
}

// A negative amount is replaced by 69, so the reward formulas that use this never return less than
// zero.
int NotNegative(int v) { return v < 0 ? 69 : v; }

int PlayerL() {
  Code::GlobalControllers::GameData* data = nullptr;
  if (!taJect::Container::TryResolvePermanent(data) || !data) return 1;
  // The stored level counts from 0 while the formulas count from 1: a stored 0 gives 1, the same
  // as when there is no GameData.
  return data->PlayerData.CurrentLevel + 1;
}

float F(int v) { return static_cast<float>(v); }

std::vector<GenericMissionCheckpoint*> AllCheckpoints() {
  return engine::FindObjectsOfType<GenericMissionCheckpoint>(true);
}

void LogNone(const std::string& what) {
  ConsoleLog::Log("[Find Checkpoints] No checkpoint found: " + what, ConsoleLog::LogType::Warning);
}

}  // namespace

// Three ranges: a rising curve up to 19, a flattening one from 20 to 99, and a straight line from
// 100. Level 1 gives -55.8 + 400 + 10 = 354.2, so 355; level 20 gives 3607.2, so 3608; level 100
// gives 16580.
int CalculateRandomMissionRewards::SoftCurrencyForL(int l) {
  if (l >= 100) return NotNegative(100 * l + 6580);
  float L = F(l), sq = F(l * l);
  float v = l <= 19 ? (L * -55.8f + 400.f) + 10.f * sq : (L * 268.f - 1400.f) + sq * -0.882f;
  return NotNegative(CeilToInt(v));
}

// Same ranges as SoftCurrencyForL with smaller level factors below 100; level 1 gives -42 + 400 +
// 8 = 366.
int CalculateRandomMissionRewards::SoftCurrencyCopForL(int l) {
  if (l >= 100) return NotNegative(100 * l + 6580);
  float L = F(l), sq = F(l * l);
  float v = l <= 19 ? (L * -42.f + 400.f) + 8.f * sq : (L * 120.f - 1400.f) + sq * -0.882f;
  return NotNegative(CeilToInt(v));
}

int CalculateRandomMissionRewards::ExperienceForL(int l) {
  // Level 10 gives 300 / 1.8 + 10 = 176.7, so 177. The cop version divides by 3.8 and gives 89.
  return NotNegative(CeilToInt(F(3 * l * l) / 1.8f + 10.f));
}

int CalculateRandomMissionRewards::ExperienceCopForL(int l) {
  return NotNegative(CeilToInt(F(3 * l * l) / 3.8f + 10.f));
}

int CalculateRandomMissionRewards::GetSoftCurrencyReward() { return SoftCurrencyForL(PlayerL()); }
int CalculateRandomMissionRewards::GetExperienceReward() { return ExperienceForL(PlayerL()); }
int CalculateRandomMissionRewards::GetSoftCurrencyRewardCopMission() { return SoftCurrencyCopForL(PlayerL()); }
int CalculateRandomMissionRewards::GetExperienceRewardCopMission() { return ExperienceCopForL(PlayerL()); }

// Takes the level from the caller and uses it as given, without the step from 0-based to 1-based.
// Level 1 gives about 3767, rounded to 3800. The base amount rises from 3500 to 10500 at level 25,
// and a rounded result below zero is replaced by 3500.
int CalculateRandomMissionRewards::GetSoftCurrencyRewardDaily(int level) {
  float k = level <= 24 ? 3500.f : 10500.f;
  float x = RoundOff((F(level) * 268.f + k) + F(level * level) * -0.882f);
  if (x < 0) x = 3500;
  return CeilToInt(x);
}

float CalculateRandomMissionRewards::RoundOff(float value) {
  // Rounds to the nearest hundred; 250 becomes 200 and 350 becomes 400.
  float q = value / 100.f;
  return std::nearbyint(q) * 100.f;  // the default rounding mode: halves to even
}

int ContentGroupMask(int contentGroup) {
  // Indexed by the integer value of MissionContentMain; each mask is a sum of
  // MissionCheckpointContent flags, so 32 is Acai alone. A group outside 0 to 5 gets 0, which
  // admits no cargo flag.
  static constexpr int kMasks[] = {16351, 6096, 32, 2, 1, 8};
  return contentGroup >= 0 && contentGroup <= 5 ? kMasks[contentGroup] : 0;
}

GenericMissionCheckpoint* FindCheckpointsOfType::GetRandom(MissionCheckpointType type,
                                                           MissionContentMain contentGroup) {
  int mask = ContentGroupMask(static_cast<int>(contentGroup));
  std::vector<GenericMissionCheckpoint*> candidates;
  // A checkpoint fits when it has no flag outside the mask. With mask 2, content 2 fits but 3 does
  // not, as its Gas bit is left over. House, being 0, fits every mask.
  for (auto* c : AllCheckpoints())
    if (c->Type == type && (Bits(c->Content) & ~mask) == 0) candidates.push_back(c);
  if (candidates.empty()) {
    LogNone("type " + std::to_string(static_cast<int>(type)) + ", group " +
            std::to_string(static_cast<int>(contentGroup)));
    return nullptr;
  }
  return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

std::vector<GenericMissionCheckpoint*> FindCheckpointsOfType::GetList(MissionCheckpointType type,
                                                                     MissionContentMain contentGroup, int count) {
  std::vector<GenericMissionCheckpoint*> out;
  // Each draw is independent, so the same checkpoint can appear more than once. With no
  // candidates, each round logs a warning and the list stays empty.
  for (int i = 0; i < count; ++i)
    if (auto* c = GetRandom(type, contentGroup)) out.push_back(c);
  return out;
}

std::vector<GenericMissionCheckpoint*> FindCheckpointsOfType::GetList(MissionCheckpointType type,
                                                                     MissionCheckpointContent content, int count) {
  // Unlike the group version, this needs exactly equal content and returns each checkpoint at most
  // once, so the list can be shorter than count.
  std::vector<GenericMissionCheckpoint*> candidates;
  for (auto* c : AllCheckpoints())
    if (c->Type == type && c->Content == content) candidates.push_back(c);
  if (candidates.empty()) LogNone("type " + std::to_string(static_cast<int>(type)) + ", content " + ContentName(content));
  // Shuffling before the cut makes the kept entries a random choice and not the first ones found.
  Shuffle(candidates);
  // A negative count would turn into a huge size_t in the comparison below and keep every
  // candidate.
  if (count < 0) count = 0;
  if (candidates.size() > static_cast<size_t>(count)) candidates.resize(static_cast<size_t>(count));
  return candidates;
}

std::vector<GenericMissionCheckpoint*> FindCheckpointsOfType::GetListDistanced(
    MissionCheckpointType type, MissionCheckpointContent content, int count, float distance,
    const GenericMissionCheckpoint& checkpointToTest) {
  // Distance is measured in a straight line from this checkpoint, and one exactly at the limit is
  // accepted.
  engine::Vec3 from = checkpointToTest.GetTransform().Position();
  std::vector<GenericMissionCheckpoint*> candidates;
  for (auto* c : AllCheckpoints())
    if (c->Type == type && engine::Vec3::Distance(c->GetTransform().Position(), from) >= distance &&
        c->Content == content)
      candidates.push_back(c);
  if (candidates.empty()) LogNone("type " + std::to_string(static_cast<int>(type)) + ", content " +
                                  ContentName(content) + ", " + std::to_string(distance) + " m away");
  Shuffle(candidates);
  if (count < 0) count = 0;
  if (candidates.size() > static_cast<size_t>(count)) candidates.resize(static_cast<size_t>(count));
  return candidates;
}

void from_json(const nlohmann::json& j, RandomMissionObjectPool& pool) {
  // Reading into a fresh value means a missing or null list leaves the pool empty, without entries
  // from an earlier load.
  RandomMissionObjectPool v;
  AssetJson::ReadUnlessNull(j, "Objects", v.Objects);
  pool = std::move(v);
}

std::optional<RandomMissionObjectPool> GetRandomMissionObjectPool::GetPool(MissionCheckpointContent content) {
  if (content == MissionCheckpointContent::House) return std::nullopt;
  std::vector<RandomMissionObjectPool> pools;
  for (auto value : kAllContents) {
    // Keeps the single flags contained in content: 18 loads the Water and Pizza pools, and one of
    // them is drawn at random. House must be skipped by name because 0 passes the bit test for any
    // content.
    if (value == MissionCheckpointContent::House || (Bits(value) & ~Bits(content)) != 0) continue;
    std::string path = std::string(kFolder) + ContentName(value) + " Object Pool";
    if (auto pool = engine::Resources::Load<RandomMissionObjectPool>(path))
      pools.push_back(std::move(*pool));
    else
      ConsoleLog::Log("[Mission Object Pool] Could not load '" + path + "'", ConsoleLog::LogType::Error);
  }
  if (pools.empty()) return std::nullopt;
  return pools[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pools.size())))];
}

// Two random steps: first a pool among the content's flags, then a name within it. House, a failed
// load or an empty pool gives an empty name.
std::string GetPickupItemName::Get(MissionCheckpointContent content) {
  auto pool = GetRandomMissionObjectPool::GetPool(content);
  if (!pool || pool->Objects.empty()) {
    ConsoleLog::Log("[Mission Object Pool] No item name for content " + std::to_string(Bits(content)),
                    ConsoleLog::LogType::Warning);
    return "";
  }
  return pool->Objects[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool->Objects.size())))];
}

}  // namespace Game::Missions
