// Stateless mission services: the reward formulas of random and cop missions and of
// the daily challenges, the checkpoint search over the city's markers, and the names
// of carried items drawn from the "{0} Object Pool" assets.
#pragma once
#include <string>
#include <optional>
#include <vector>

#include "city/missions/MissionModel.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Object.h"

namespace Game::Missions {

// A point where a random or cop leg can start or end.
class GenericMissionCheckpoint : public engine::Cloneable<GenericMissionCheckpoint> {
 public:
  int SpawnPositionIndex = 0;  // ID of the MissionSpawnPosition for a first pickup here
  MissionCheckpointType Type = MissionCheckpointType::Pickup;
  MissionCheckpointContent Content = MissionCheckpointContent::House;
};

// Money and XP from the player level (GameData.PlayerData.CurrentLevel + 1), in single
// precision; a negative result becomes 69.
struct CalculateRandomMissionRewards {
  static int GetSoftCurrencyReward();
  static int GetExperienceReward();
  static int GetSoftCurrencyRewardCopMission();
  static int GetExperienceRewardCopMission();
  // Money of a daily challenge at this level (no +1).
  static int GetSoftCurrencyRewardDaily(int level);
  // value / 100 to the nearest integer (halves to even), times 100.
  static float RoundOff(float value);

  // The same formulas for a given L (level + 1).
  static int SoftCurrencyForL(int l);
  static int SoftCurrencyCopForL(int l);
  static int ExperienceForL(int l);
  static int ExperienceCopForL(int l);
};

// Content mask of a random-mission category (0 outside 0..5).
int ContentGroupMask(int contentGroup);

struct FindCheckpointsOfType {
  // A random checkpoint of the type whose content lies inside the group's mask; null
  // (logged) when there is none.
  static GenericMissionCheckpoint* GetRandom(MissionCheckpointType type, MissionContentMain contentGroup);
  // count draws of GetRandom (repeats possible; empty draws left out).
  static std::vector<GenericMissionCheckpoint*> GetList(MissionCheckpointType type, MissionContentMain contentGroup,
                                                       int count);
  // At most count distinct checkpoints of exactly that content.
  static std::vector<GenericMissionCheckpoint*> GetList(MissionCheckpointType type, MissionCheckpointContent content,
                                                       int count);
  // The same, at least distance metres from checkpointToTest.
  static std::vector<GenericMissionCheckpoint*> GetListDistanced(MissionCheckpointType type,
                                                                MissionCheckpointContent content, int count,
                                                                float distance,
                                                                const GenericMissionCheckpoint& checkpointToTest);
  // Fisher-Yates with a fresh generator; returns list.
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list) {
    engine::RandomGenerator random;
    size_t n = list.size();
    while (n > 1) {
      size_t k = static_cast<size_t>(random.Range(0, static_cast<int>(n)));
      --n;
      std::swap(list[n], list[k]);
    }
    return list;
  }
};

// The item names of one cargo kind (asset "{0} Object Pool").
struct RandomMissionObjectPool {
  std::vector<std::string> Objects;
};

struct GetRandomMissionObjectPool {
  static constexpr const char* kFolder = "missions/pools/";
  // A pool of one of content's flags, at random; none for House or when no pool loads.
  static std::optional<RandomMissionObjectPool> GetPool(MissionCheckpointContent content);
};

struct GetPickupItemName {
  // A random item of a pool of content; "" (logged) without one.
  static std::string Get(MissionCheckpointContent content);
};

}  // namespace Game::Missions
