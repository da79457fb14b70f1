// The cop run: an endless delivery with the police in pursuit. The rider picks a
// criminal package up once, then delivers to one of the run's houses after another,
// each leg starting with the package already carried. Every third delivery raises the
// run level (1..5 stars), which multiplies each delivery's money (x1, 1.5, 2, 2.5, 3)
// and sends more police. The first crash ends the run: the caught panel shows the
// deliveries, the run time and the stars, and the pot is paid, once.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "city/missions/GenericMissionSystem.h"
#include "city/missions/Mission.h"
#include "city/missions/MissionModel.h"
#include "city/missions/MissionSeams.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace Game::Entities {
class CopMissionControllerEntity;
}
namespace Game::Missions {
class MissionConfigObject;
}

namespace Game::Systems {

class CopMissionSystem : public GenericMissionSystem, public Seams::ICopRun {
 public:
  static constexpr int kPoints = 3;             // criminal pickups and houses drawn
  static constexpr float kHouseDistance = 40;   // houses at least this far from the first pickup
  static constexpr int kMaxRunLevel = 5;

  explicit CopMissionSystem(Entities::CopMissionControllerEntity& controller);
  ~CopMissionSystem() override;

  std::shared_ptr<Missions::Mission> Current;  // the running leg
  Missions::RandomMissionData MissionData;
  bool OnMission = false;
  bool ShowedFirst = false;
  engine::Vec3 StartingPosition;

  int RunLevel() const { return _runLevel; }
  float CurrentMultiplier() const { return _currentMultiplier; }
  float RunSeconds() const { return _runTime; }
  // "mm:ss" of the run time; the minutes wrap at 60.
  std::string RunTime() const;
  static std::string FormatRunTime(float seconds);
  // The pot's money in the current culture's currency, no decimals.
  std::string MoneyGained() const;
  // The money multiplier at a run level: 0.5 x level + 0.5 from level 2.
  static float MultiplierForRunLevel(int runLevel);
  const std::vector<engine::Ref<Missions::MissionConfigObject>>& LevelMissions() const { return _levelMissions; }

  void LoadMission();
  void ShowMissionStart();
  void MoveBikeToMissionStartPosition();
  void StartMission();
  void OnStartMissionCancelled() {}
  // Console "goToPickup" (scripts): the ridden bike onto the criminal pickup, facing north.
  void GoToPickup();
  void OnPackageCollected();
  void OnPackageDelivered();
  void OnBikeCrashed();
  void LoadNextMissionAndProgress();
  void OnGamePaused() { _countTime = false; }
  void OnGameResumed() { _countTime = true; }

  void Tick() override;
  void QuitToMenu() override { LeaveToMenu(); }
  void ProgressMissionOnSaveData() override;
  void GoToFreeRoam() override;

  // ICopRun (the caught panel)
  int RunDeliveryCount() const override { return DeliveryCount(); }
  std::string RunTimeText() const override { return RunTime(); }
  int RunStars() const override { return _runLevel; }
  void FinishMission() override;

 private:
  void DrawPoints();
  void EndMission();
  bool ProgressMission();
  void AddRewardsToPot();
  void ClearCopsAndBarriers();
  int LegShare(int total) const;

  engine::Ref<Entities::CopMissionControllerEntity> _controller;
  std::vector<engine::Ref<Missions::MissionConfigObject>> _levelMissions;
  float _runTime = 0;
  bool _countTime = true;
  bool _ended = false;  // caught or finished: nothing starts again in this level
  float _counterToCopLevel = 0;
  float _counterToCopLevelLimit = 3;
  int _runLevel = 0;
  float _currentMultiplier = 1;
};

}  // namespace Game::Systems
