/*
 * Binds the walking player in the container, then builds its three systems and hands them to the
 * level loop, which shares their ownership.
 */
#include "bike/player/PlayerEntity.h"

#include "bike/player/PlayerSystems.h"
#include "framework/signals/SceneBus.h"
#include "framework/console/ConsoleLog.h"
#include "framework/loop/LevelUpdateSystem.h"

namespace Game::Entities {

void PlayerEntity::Awake() { taJect::Container::Bind<PlayerEntity>().To(this); }

void PlayerEntity::Start() {
  // Only the loop keeps the systems alive: without it they would leave listeners behind.
  auto* loop = taJect::Container::Find<Systems::Level::LevelUpdateSystem>();
  if (!loop) {
    taConsole::ConsoleLog::Log("[Player Entity] No level loop: the player systems are not ticked",
                               taConsole::ConsoleLog::LogType::Error);
    return;
  }
  // Built first because its constructor binds the HumanoidInput that PlayerInteractSystem looks up
  // in its own; the other way round, interaction would find no input.
  auto movement = std::make_shared<Systems::PlayerMovementSystem>(*this);
  auto interact = std::make_shared<Systems::PlayerInteractSystem>(*this);
  auto enterLeave = std::make_shared<Systems::PlayerEnterLeaveBikeSystem>(*this);
  loop->Subscribe(movement, *this);
  loop->Subscribe(interact, *this);
  loop->Subscribe(enterLeave, *this);
}

}  // namespace Game::Entities
