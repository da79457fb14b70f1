/*
 * Creates the run's system with this component as its host and hands it to the level loop, which
 * ticks it; without a loop an error is logged.
 */
#include "city/cops/CopMissionHost.h"

#include "city/cops/CopMissionSystem.h"
#include "city/missions/MissionServices.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelUpdateSystem.h"

namespace Game::Entities {

void CopMissionControllerEntity::Start() {
  // The constructor already draws points, builds legs and opens the start panel, so the leg
  // template must be set before this.
  _system = std::make_shared<Systems::CopMissionSystem>(*this);
  if (auto* loop = taJect::Container::Find<Systems::Level::LevelUpdateSystem>())
    loop->Subscribe(_system, *this);
  else
    taConsole::ConsoleLog::Log("[Cop Mission Controller] No level loop: the cop run does not run",
                               taConsole::ConsoleLog::LogType::Error);
}

}  // namespace Game::Entities
