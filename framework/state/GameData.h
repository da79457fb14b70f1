// Run-time state shared across scenes and never saved as such: the kind and launch
// parameters of the next run, the scene-set index, the free-ride return flags, the
// loaded level's minimap calibration, the store's preselection, and the player's level
// and XP for this run. One instance, bound permanently by the installer; logout keeps it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/Vec.h"
#include "framework/state/MinimapInfo.h"
#include "framework/state/MissionKinds.h"

namespace Code::MainMenu {
struct LocalData;
}

namespace Code::GlobalControllers {

// The player's level and XP for this run, copied from the save record after each load.
class PlayerData {
 public:
  int32_t CurrentLevel = 1;
  int32_t CurrentTotalXp = 0;
  int32_t CurrentXpOnThisLevel = 0;
  int32_t XpToNextLevel = 0;

  // CurrentLevel, CurrentXpAmount, CurrentXpOnThisLevel and XpToNextLevel of the record.
  void CopyFrom(const Code::MainMenu::LocalData& record);
  bool operator==(const PlayerData&) const = default;
};

class GameData {
 public:
  ::Code::GlobalControllers::PlayerData PlayerData;
  int32_t FreeModeEnteredShop = 0;  // 1: the garage or store was entered from free riding
  bool FreeModeEnteredHouse = false;
  Game::Missions::MissionType MissionType = Game::Missions::MissionType::Story;
  int32_t RandomMissionSpawnIndex = 0;
  Game::Missions::MissionContentMain RandomMissionCheckpointContent = Game::Missions::MissionContentMain::Aleatorio;
  int32_t RandomMissionLength = 0;
  int32_t SceneInfoId = 0;  // scene set the loading scene uses
  std::string DealershipSelectedBikeId = "bike";
  std::optional<std::string> IAPSelectedBikeCode;
  std::optional<Game::Scriptables::MinimapInfo> MinimapInfo;
  int32_t FreeModeLeftShop = 0;  // 1: free riding resumes after leaving the dealership or garage
  engine::Vec3 PlayerLastPosition;  // where a shop or teleport door puts the rider back
};

}  // namespace Code::GlobalControllers
