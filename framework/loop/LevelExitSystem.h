// Leaves the level for the house hub. QuitToMenu raises ExitLevelSignal (its
// listeners save the bike's progress and show the loading panel), then runs the exit
// routine on the level root: reset the run's mission choice, clear the scene
// bindings, wait 3 s of game time while the level keeps running, load the hub.
// Nothing is saved here. A second quit during the wait finds no bus: it is logged
// and the first exit goes on.
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/injection/ISystem.h"

namespace Game::Entities {
class LevelController;
}

namespace Game::Systems::Level {

class LevelExitSystem : public ISystem {
 public:
  static constexpr float kExitDelaySeconds = 3;

  explicit LevelExitSystem(Entities::LevelController* levelController) : _levelController(levelController) {}

  void QuitToMenu();

  void Tick() override {}
  void FixedTick() override {}
  void LateTick() override {}

 private:
  static engine::Routine ExitRoutine();
  engine::Ref<Entities::LevelController> _levelController;
};

}  // namespace Game::Systems::Level
