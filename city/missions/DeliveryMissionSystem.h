// The story system: loads a set of the saved chapter ("missionId" from the hub), runs
// its legs one after the other against their countdowns, pools their rewards in the
// host and pays the pot when the last leg is delivered: soft currency and the wheelie
// bonus (three quarters on a replay), the legs' hard currency on the first completion
// only, XP through the player level service. The chapter's progress advances when at
// least one leg was delivered in time. A leg whose countdown ran out goes on until
// delivered, pays nothing and counts as failed.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "city/missions/GenericMissionSystem.h"
#include "city/missions/Mission.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "framework/loop/LevelSeams.h"

namespace Game::Entities {
class MissionControllerEntity;
}
namespace Game::Missions {
class MissionConfigObject;
struct MissionSet;
}  // namespace Game::Missions

namespace Game::Systems {

class DeliveryMissionSystem : public GenericMissionSystem, public Level::IMissionRespawnInfo {
 public:
  static constexpr const char* kDefaultChapter = "Vida no Morro";

  explicit DeliveryMissionSystem(Entities::MissionControllerEntity& controller);
  ~DeliveryMissionSystem() override;

  bool OnMission = false;                      // a leg is running
  std::shared_ptr<Missions::Mission> Current;  // the running or next leg
  engine::Vec3 StartingPosition;               // the bike after the move to the set's start

  const Missions::MissionSet* CurrentMissionSet() const { return _set; }
  const std::string& ChapterId() const { return _chapterId; }
  int LevelId() const { return _levelId; }
  const std::vector<engine::Ref<Missions::MissionConfigObject>>& LevelMissions() const { return _levelMissions; }

  void LoadMission(const std::string& chapterId, int levelId);
  void ShowMissionStart();
  void ShowFreeRoamStart();
  void SetMissionStartTrigger();
  void MoveBikeToMissionStartPosition();
  void StartMission();
  void OnStartMissionCancelled();
  void OnPackageCollected();
  void OnPackageDelivered();
  void LoadNextMissionAndProgress();
  void DebugCompleteMission();

  void Tick() override;
  void QuitToMenu() override;
  void ProgressMissionOnSaveData() override;
  void GoToFreeRoam() override;

  // Index of the first saved entry of chapter, -1 when none.
  static int GetChapterId(const std::string& chapter);

  // IMissionRespawnInfo
  Kind RespawnKind() const override { return Kind::Story; }
  bool IsOnMission() const override { return OnMission; }
  engine::Vec3 MissionStartingPosition() const override { return StartingPosition; }
  engine::Vec3 NextObjectivePosition() const override;

 private:
  void EndMission();
  bool ProgressMission();
  void AddRewardsToPot();
  void CollectMissionRewards();
  void LoadFreeMode(bool teleportPlayer);
  void PlaceStartTrigger();
  // The saved LastCompletedInChapter of the chapter played, 0 without an entry.
  int LastCompleted() const;

  engine::Ref<Entities::MissionControllerEntity> _controller;
  std::vector<engine::Ref<Missions::MissionConfigObject>> _levelMissions;
  const Missions::MissionSet* _set = nullptr;
  int _levelId = 0;
  std::string _chapterId = kDefaultChapter;
};

}  // namespace Game::Systems
