// The host of the cop run: activated by the mission loader when the hub chose the cop
// chase, it creates the CopMissionSystem on its first frame and subscribes it to the
// level loop. It holds the run's pickup and house points and the run's pot. Not bound
// in the container: the HUD finds the system through the level loop.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace Game::Missions {
class GenericMissionCheckpoint;
}
namespace Game::Systems {
class CopMissionSystem;
}

namespace Game::Entities {

class CopMissionControllerEntity : public engine::Component {
 public:
  bool Override = false;                    // testing: no rewards are pooled
  engine::Prefab GenericMissionCheckpoint;  // template of one leg's scene object
  std::vector<engine::Ref<Missions::GenericMissionCheckpoint>> Pickups;     // criminal pickups
  std::vector<engine::Ref<Missions::GenericMissionCheckpoint>> Deliveries;  // houses
  int CurrentMissionIndex = 0;

  // The run's pot.
  float ElapsedTime = 0;
  int FailedDeliveries = 0;  // never raised in a cop run
  int BonusCash = 0;
  int SoftCurrencyReward = 0;
  int HardCurrencyReward = 0;
  int ExperienceReward = 0;

  Systems::CopMissionSystem* System() const { return _system.get(); }

  void Start() override;

 private:
  std::shared_ptr<Systems::CopMissionSystem> _system;
};

}  // namespace Game::Entities
