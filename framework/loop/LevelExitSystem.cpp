/*
 * Splits the exit in two: QuitToMenu runs its checks and raises the signal synchronously, then
 * ExitRoutine continues as a coroutine on the level root.
 */
#include "framework/loop/LevelExitSystem.h"

#include <exception>

#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelController.h"
#include "framework/loop/LevelSeams.h"
#include "framework/signals/LevelSignals.h"
#include "framework/signals/SignalSystem.h"

namespace Game::Systems::Level {

using taConsole::ConsoleLog;

void LevelExitSystem::QuitToMenu() {
  Signals::SignalSystem* bus = nullptr;
  try {
    bus = taJect::Container::Resolve<Signals::SignalSystem>();
  } catch (const std::exception& e) {
    ConsoleLog::Log(std::string("[Level Exit System] Could not quit to the menu: ") + e.what(),
                    ConsoleLog::LogType::Error);
    return;
  }
  bus->Trigger<Signals::Levels::ExitLevelSignal>();
  // Checked after the signal, so a root destroyed or deactivated by a listener is noticed before
  // the routine starts.
  Entities::LevelController* root = _levelController.Get();
  if (!root || !root->GetSceneObject().ActiveInHierarchy()) {
    ConsoleLog::Log("[Level Exit System] Could not quit to the menu: the level root is gone.",
                    ConsoleLog::LogType::Error);
    return;
  }
  root->StartRoutine(ExitRoutine());
}

// Static, so the coroutine holds no pointer to this system across the wait.
engine::Routine LevelExitSystem::ExitRoutine() {
  ILevelExitServices* services = nullptr;
  if (taJect::Container::TryResolvePermanent(services)) services->ResetMissionChoice();
  taJect::Container::ClearAllBindings();
  co_await engine::WaitForSeconds{kExitDelaySeconds};
  // Resolved afresh, since the service may have been destroyed during the wait; a failure is
  // logged and no scene loads.
  if (taJect::Container::TryResolvePermanent(services)) services->LoadHouseScene();
}

}  // namespace Game::Systems::Level
