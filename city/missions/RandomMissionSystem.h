// Random delivery missions: the legs are drawn, not authored. Pickups come from the
// markers of the host's cargo category (repeats possible), deliveries from distinct
// house points; one leg per delivery point, each with a 300 s countdown and an even
// share of the level's money and XP. Legs run one after the other; the pot is paid
// when the last one is delivered. A leg whose countdown ran out goes on until
// delivered and pays nothing. Random missions write no mission progress.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "city/missions/GenericMissionSystem.h"
#include "city/missions/Mission.h"
#include "city/missions/MissionModel.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vec.h"
#include "framework/loop/LevelSeams.h"

namespace Game::Entities {
class RandomMissionControllerEntity;
}
namespace Game::Missions {
class GenericMissionCheckpoint;
class MissionConfigObject;


// The enum name of a cargo category ("Lanche"); "" for an unknown value.
std::string ContentMainName(MissionContentMain content);
// The category of an enum name, any case; false when unknown.
bool ContentMainFromName(const std::string& name, MissionContentMain& content);
// A drawn leg (random or cop) made from legTemplate under parent: number, 300 s, an
// item of content's pool, only the delivered toast skipped, the given shares of money
// and XP, the volumes at the two points. Null (logged with tag) when the template has
// no MissionConfigObject.
MissionConfigObject* BuildGeneratedLeg(const engine::Prefab& legTemplate, engine::Transform& parent, int number,
                                       MissionCheckpointContent content, int soft, int xp, const engine::Vec3& pickup,
                                       const engine::Vec3& delivery, const std::string& tag);
// The drawn legs over pickups and deliveries taken in pairs (one leg per pair with both
// points; stops at a template without a MissionConfigObject).
std::vector<engine::Ref<MissionConfigObject>> BuildGeneratedLegs(
    const engine::Prefab& legTemplate, engine::Transform& parent,
    const std::vector<engine::Ref<GenericMissionCheckpoint>>& pickups,
    const std::vector<engine::Ref<GenericMissionCheckpoint>>& deliveries, int soft, int xp, const std::string& tag);

// Empties the pot a mission host keeps for its end panel.
template <class Host>
void ResetPot(Host& host) {
  host.CurrentMissionIndex = 0;
  host.ElapsedTime = 0;
  host.HardCurrencyReward = 0;
  host.ExperienceReward = 0;
  host.BonusCash = 0;
  host.SoftCurrencyReward = 0;
  host.FailedDeliveries = 0;
}
}  // namespace Game::Missions

namespace Game::Systems {

class RandomMissionSystem : public GenericMissionSystem, public Level::IMissionRespawnInfo {
 public:
  static constexpr int kLegTimeLimitInSeconds = 300;
  static constexpr int kAnnouncedDeliveries = 3;

  explicit RandomMissionSystem(Entities::RandomMissionControllerEntity& controller);
  ~RandomMissionSystem() override;

  std::shared_ptr<Missions::Mission> Current;  // the running or next leg
  Missions::RandomMissionData MissionData;
  bool OnMission = false;
  engine::Vec3 StartingPosition;

  const std::vector<engine::Ref<Missions::MissionConfigObject>>& LevelMissions() const { return _levelMissions; }

  void LoadMission();
  void ShowMissionStart();
  void MoveBikeToMissionStartPosition();
  void StartMission();
  void OnStartMissionCancelled();
  void OnPackageCollected();
  void OnPackageDelivered();
  void LoadNextMissionAndProgress();
  void DebugCompleteMission();

  void Tick() override;
  void FixedTick() override {}
  void LateTick() override {}
  void QuitToMenu() override;
  void ProgressMissionOnSaveData() override;
  void GoToFreeRoam() override;

  // IMissionRespawnInfo
  Kind RespawnKind() const override { return Kind::Random; }
  bool IsOnMission() const override { return OnMission; }
  engine::Vec3 MissionStartingPosition() const override { return StartingPosition; }
  engine::Vec3 NextObjectivePosition() const override;

 private:
  void DrawPoints();
  void EndMission();
  bool ProgressMission();
  void AddRewardsToPot();
  void CollectMissionRewards();
  void DestroyLegs();

  engine::Ref<Entities::RandomMissionControllerEntity> _controller;
  std::vector<engine::Ref<Missions::MissionConfigObject>> _levelMissions;
};

}  // namespace Game::Systems
