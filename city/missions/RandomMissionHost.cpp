/*
 * Creates the random mission system and hands it to the level loop, which holds it along with this
 * host.
 */
#include "city/missions/RandomMissionHost.h"

#include "city/missions/MissionServices.h"
#include "city/missions/RandomMissionSystem.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelUpdateSystem.h"

namespace Game::Entities {

void RandomMissionControllerEntity::Start() {
  // The constructor already draws the points and builds the legs, so the host's fields must be set
  // before this.
  _system = std::make_shared<Systems::RandomMissionSystem>(*this);
  if (auto* loop = taJect::Container::Find<Systems::Level::LevelUpdateSystem>())
    loop->Subscribe(_system, *this);
  else
    taConsole::ConsoleLog::Log("[Random Mission Controller] No level loop: the random mission does not run",
                               taConsole::ConsoleLog::LogType::Error);
}

}  // namespace Game::Entities
