// What leaving a level needs of the run state: reset the mission choice and go back
// to the hub. Bound permanently by the installer.
#pragma once
#include "framework/loop/LevelSeams.h"

namespace Code::GlobalControllers {

class LevelExitServices : public Game::Systems::Level::ILevelExitServices {
 public:
  // SceneInfoId 0 and MissionType Story in GameData.
  void ResetMissionChoice() override;
  void LoadHouseScene() override;
};

}  // namespace Code::GlobalControllers
