// The host of a random delivery ("Dia a Dia"): activated by the mission loader when the
// hub chose a random run, it creates the RandomMissionSystem on its first frame and
// subscribes it to the level loop. It holds the drawn points of the legs and the pot
// of the running mission for the end panel. It is not bound in the container: the HUD
// finds the system through the level loop.
#pragma once
#include <memory>
#include <vector>

#include "city/missions/MissionModel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace Game::Missions {
class GenericMissionCheckpoint;
}
namespace Game::Systems {
class RandomMissionSystem;
}

namespace Game::Entities {

class RandomMissionControllerEntity : public engine::Component {
 public:
  bool Override = false;  // testing: keep Content and Lenght as set here
  Missions::MissionContentMain Content = Missions::MissionContentMain::Aleatorio;
  int Lenght = 3;                           // legs asked for
  engine::Prefab GenericMissionCheckpoint;  // template of one leg's scene object
  std::vector<engine::Ref<Missions::GenericMissionCheckpoint>> Pickups;     // in leg order
  std::vector<engine::Ref<Missions::GenericMissionCheckpoint>> Deliveries;  // in leg order
  int CurrentMissionIndex = 0;

  // The pot of the running mission.
  float ElapsedTime = 0;
  int FailedDeliveries = 0;
  int BonusCash = 0;
  int SoftCurrencyReward = 0;
  int HardCurrencyReward = 0;
  int ExperienceReward = 0;

  Systems::RandomMissionSystem* System() const { return _system.get(); }

  void Start() override;

 private:
  std::shared_ptr<Systems::RandomMissionSystem> _system;
};

}  // namespace Game::Entities
