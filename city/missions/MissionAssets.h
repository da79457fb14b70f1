// The authored story missions: MissionLoader (asset "missions/Mission Loader") lists
// every MissionSet; a set is a chapter's numbered sequence of legs
// (MissionConfigBlueprint). Read-only at run time. A set without legs does not load
// (logged), nor does any entry that does not read.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "city/missions/MissionModel.h"
#include "engine/math/Vec.h"

namespace Game::Missions {

// One leg of a set.
struct MissionConfigBlueprint {
  MissionInfo Info;
  MissionReward Reward;  // MissionReward: only its hard currency is used
  engine::Vec3 PickupPosition;
  engine::Vec3 DeliveryPosition;
  std::string ExtraObjects;  // prefab name of the leg's props; "" for none
};

// A leg with several delivery points (read only by the older controller).
struct MultipleDeliveryMissionConfigBlueprint : MissionConfigBlueprint {
  std::vector<engine::Vec3> DeliveryPositions;
};

struct MissionSet {
  std::string Chapter;
  int MissionSetId = 0;  // from 1 within its chapter
  int SpawnPositionId = 0;
  std::vector<MissionConfigBlueprint> Missions;
  std::string MissionName;
  std::string MissionDescription;
  std::string MissionIcon;  // sprite "MissionSprites/{0}"
  bool Repeatable = true;
  bool HideMission = false;
  int CurrencyReward = 0;
  int HardCurrencyReward = 0;
  int ExperienceReward = 0;
  EventTagType EventTag = EventTagType::Null;  // EventTagType
};

struct MissionLoader {
  static constexpr const char* kPath = "missions/Mission Loader";
  std::vector<MissionSet> MissionSets;

  // The loader asset, or an empty one (logged) when it does not load.
  static std::shared_ptr<MissionLoader> Load(const std::string& path = kPath);
};

void from_json(const nlohmann::json& j, MissionInfo& info);
void from_json(const nlohmann::json& j, MissionConfigBlueprint& leg);
void from_json(const nlohmann::json& j, MissionSet& set);
void from_json(const nlohmann::json& j, MissionLoader& loader);

}  // namespace Game::Missions
