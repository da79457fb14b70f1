#include "framework/loop/LevelController.h"

#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelExitSystem.h"
#include "framework/loop/LevelRestartSystem.h"

namespace Game::Entities {

using Systems::Level::LevelExitSystem;
using Systems::Level::LevelRestartSystem;
using Systems::Level::LevelUpdateSystem;

void LevelController::Awake() {
  // Bound with this root's life: once the level is gone they resolve as missing.
  _levelUpdateSystem = std::make_shared<LevelUpdateSystem>();
  taJect::Container::Bind<LevelUpdateSystem>().To(_levelUpdateSystem.get(), *this);
  _signalSystem = std::make_shared<Signals::SignalSystem>();
  taJect::Container::Bind<Signals::SignalSystem>().To(_signalSystem.get(), *this);
  _levelUpdateSystem->Subscribe(std::make_shared<LevelRestartSystem>(), *this);
  auto exit = std::make_shared<LevelExitSystem>(this);
  _levelUpdateSystem->Subscribe(exit, *this);
  // "quitToMenu": leave the level for the hub, as the pause panel's quit does.
  if (auto* console = taConsole::TaConsole::Instance())
    console->SubscribeMethod("quitToMenu", *this, [weak = std::weak_ptr<LevelExitSystem>(exit)] {
      if (auto system = weak.lock()) system->QuitToMenu();
    });
}

void LevelController::Update() { _levelUpdateSystem->Tick(); }
void LevelController::FixedUpdate() { _levelUpdateSystem->FixedTick(); }
void LevelController::LateUpdate() { _levelUpdateSystem->LateTick(); }

}  // namespace Game::Entities
