// The level's mission hosts. MissionControllerLoaderEntity, when created, activates the
// host of the run's mission kind (GameData.MissionType): the story host, the random or
// the cop one; none for free riding. The story host (MissionControllerEntity) binds
// itself, and on its first frame creates the DeliveryMissionSystem and subscribes it
// to the level loop; it keeps the pot of the running set for the end panel.
// The older MissionController stays inert; it is bound so its readers find it.
#pragma once
#include <memory>
#include <string>

#include "bike/seams/MissionBikeSeams.h"
#include "city/missions/MissionModel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace Game::Seams {
class IStartMissionTrigger;
}

namespace Game::Missions {
struct MissionLoader;
struct MissionSet;
}  // namespace Game::Missions

namespace Game::Systems {
class DeliveryMissionSystem;
}

namespace Game::Entities {

class MissionControllerLoaderEntity : public engine::Component {
 public:
  static constexpr int kRandomMissionLength = 3;  // legs of a random delivery, as the hub asks
  Missions::MissionType MissionType = Missions::MissionType::None;
  bool Override = false;  // keep MissionType as set here
  engine::Ref<engine::SceneObject> _storyMissionControllerObject;
  engine::Ref<engine::SceneObject> _randomMissionControllerObject;
  engine::Ref<engine::SceneObject> _copMissionControllerObject;

  void Awake() override;
  void Start() override;

  // Console "startMission N": the story set N of the saved chapter, by restarting the
  // level the way the hub starts one ("missionId" and the run's mission kind).
  static void StartStoryMission(int setId);
  // Console "startRandom CATEGORY" (Aleatorio, Lanche, Acai, Agua, Gas, Criminal): a
  // random delivery of three legs of that cargo, started the same way.
  static void StartRandomMission(const std::string& category);
  // Console "startCop": the cop chase, started the same way.
  static void StartCopRun();
};

class MissionControllerEntity : public engine::Component {
 public:
  int LevelId = 1;                       // set id with OverrideMission
  bool StartMissionOnLevelLoad = false;  // the set's start panel at level load
  std::shared_ptr<const Missions::MissionLoader> MissionLoader;
  engine::Prefab GenericMissionCheckpoint;  // template of one leg's scene object
  int CurrentMissionIndex = 0;
  int MissionCount = 0;
  engine::Ref<engine::Component> StartMissionTrigger;  // an IStartMissionTrigger; may be absent
  bool OverrideMission = false;                        // testing: chapter "Vida no Morro", LevelId, no pot

  // The pot of the running set.
  int SoftCurrencyReward = 0;
  int HardCurrencyReward = 0;
  int FailedDeliveries = 0;
  int BonusCash = 0;
  float ElapsedTime = 0;
  int ExperienceReward = 0;

  Seams::IStartMissionTrigger* StartTrigger() const;
  Systems::DeliveryMissionSystem* System() const { return _system.get(); }

  void Awake() override;
  void Start() override;

 private:
  std::shared_ptr<Systems::DeliveryMissionSystem> _system;
};

// The older mission controller: nothing starts it, so it is never in free roam and
// has no set.
class MissionController : public engine::Component, public Seams::IOlderMissionController {
 public:
  bool IsFreeRoam() const override { return false; }
  const Missions::MissionSet* CurrentMissionSet() const { return nullptr; }
  std::optional<SpawnPoint> SetSpawnPoint() const override;

  void Awake() override;
};

// Hiding the minimap during missions: it only looks the older controller up.
class DisableMinimapOnMission : public engine::Component {
 public:
  void Start() override;
};

}  // namespace Game::Entities
