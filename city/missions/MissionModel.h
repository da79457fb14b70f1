// The mission model every mission kind shares: the enumerations (their integer values
// travel through data assets and the settings store), the leg record, a leg's reward
// and a reward descriptor.
#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Vec.h"
#include "framework/state/MissionKinds.h"

namespace Game::Missions {

enum class MissionCheckpointType : int { Delivery = 0, Pickup = 1 };

// Cargo flags of a leg or a checkpoint. House (0) is no flag at all.
enum class MissionCheckpointContent : int {
  House = 0,
  Gas = 1,
  Water = 2,
  Parts = 4,
  Criminal = 8,
  Pizza = 16,
  Acai = 32,
  FastFood = 64,
  IceCream = 128,
  Padaria = 256,
  Restaurante = 512,
  Mercado = 1024,
  Furniture = 2048,
  Pub = 4096,
  DrugStore = 8192,
};

enum class RewardType : int { SoftCurrency = 0, HardCurrency = 1, Item = 2, Experience = 3 };
enum class MissionTargetType : int { Pickup = 0, Delivery = 1 };
enum class EventTagType : int { Null = 0, Christmas = 1 };

// Every content flag in declaration order (House first).
inline constexpr MissionCheckpointContent kAllContents[] = {
    MissionCheckpointContent::House,       MissionCheckpointContent::Gas,      MissionCheckpointContent::Water,
    MissionCheckpointContent::Parts,       MissionCheckpointContent::Criminal, MissionCheckpointContent::Pizza,
    MissionCheckpointContent::Acai,        MissionCheckpointContent::FastFood, MissionCheckpointContent::IceCream,
    MissionCheckpointContent::Padaria,     MissionCheckpointContent::Restaurante, MissionCheckpointContent::Mercado,
    MissionCheckpointContent::Furniture,   MissionCheckpointContent::Pub,      MissionCheckpointContent::DrugStore,
};
// The enum name of a content value ("Pizza"); "" for a combination or an unknown value.
std::string ContentName(MissionCheckpointContent content);
// The value of an enum name; false when the name is unknown.
bool ContentFromName(const std::string& name, MissionCheckpointContent& content);
inline int Bits(MissionCheckpointContent c) { return static_cast<int>(c); }

// One leg's record, copied whole between the leg asset, its scene object and the run.
struct MissionInfo {
  int MissionNumber = 0;              // leg number in its set or run, from 0
  int MissionTimeLimitInSeconds = 0;  // countdown
  int MissionDistanceInMeters = 0;    // authoring only
  std::string CheckpointText;         // verb of the pickup toast; empty: "Pegue "
  std::string PickupItemName;
  bool SkipShowGet = false;
  bool SkipShowCollected = false;
  bool SkipShowDelivered = false;
  bool IsCheckpoint = false;  // authoring only
  MissionCheckpointContent Content = MissionCheckpointContent::House;
};

// The reward of one leg.
class MissionReward {
 public:
  int SoftCurrencyReward = 0;
  int HardCurrencyReward = 0;
  int ExperienceReward = 0;
};

// How a reward looks on a tile or a daily: type, icon (sprite name), glow colour, value.
class RewardInfo {
 public:
  RewardType Type = RewardType::SoftCurrency;
  std::string Icon;
  engine::Color Color;
  int RewardValue = 0;
};

// What a generated mission's start panel shows (random missions and the cop run).
struct RandomMissionData {
  std::string MissionName;
  std::string MissionDescription;
  int MissionCount = 0;  // legs; -1 for the cop run, which lasts until caught
  int CurrencyReward = 0;    // money of the whole mission
  int ExperienceReward = 0;  // XP of the whole mission
};

}  // namespace Game::Missions
