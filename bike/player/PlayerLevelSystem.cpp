/*
 * Adds XP to a PlayerData and turns what exceeds the threshold into levels. Both constructors
 * recompute the threshold from the current level, so a stale stored value is replaced before AddXp
 * compares against it.
 */
#include "bike/player/PlayerLevelSystem.h"

#include <memory>

#include "bike/player/LevelXp.h"
#include "framework/injection/Container.h"

namespace Game::Systems {

using Code::GlobalControllers::GameData;
using Code::GlobalControllers::PlayerData;
using Game::Services::LevelXpService;

PlayerLevelSystem::PlayerLevelSystem(PlayerData& data) : _data(&data) {
  _data->XpToNextLevel = CalculateXpToNextLevel();
}

PlayerLevelSystem::PlayerLevelSystem() {
  GameData* gameData = nullptr;
  if (taJect::Container::TryResolvePermanent(gameData) && gameData) _data = &gameData->PlayerData;
  // Without a GameData, _data still points at _own through its initializer, so this is valid
  // either way.
  _data->XpToNextLevel = CalculateXpToNextLevel();
}

void PlayerLevelSystem::BindPermanent() {
  taJect::Container::BindPermanent<PlayerLevelSystem>().To(std::make_shared<PlayerLevelSystem>());
}

int32_t PlayerLevelSystem::CalculateXpToNextLevel() const {
  return LevelXpService::CalculateXpToNextLevel(_data->CurrentLevel);
}

void PlayerLevelSystem::AddXp(int32_t xp) {
  PlayerData& d = *_data;
  d.CurrentTotalXp = LevelXpService::Add(d.CurrentTotalXp, xp);
  d.CurrentXpOnThisLevel = LevelXpService::Add(d.CurrentXpOnThisLevel, xp);
  PlayerLeveledUpFlag = false;
  // Each pass takes at least 80 XP once the threshold comes from the formula, and at
  // the int32 cap nothing is above it, so the loop ends.
  while (d.XpToNextLevel < d.CurrentXpOnThisLevel) {
    // With a threshold of 100 and 130 XP on the level, 30 carries over.
    d.CurrentXpOnThisLevel = LevelXpService::Subtract(d.CurrentXpOnThisLevel, d.XpToNextLevel);
    d.CurrentLevel = LevelXpService::Add(d.CurrentLevel, 1);
    PlayerLeveledUpFlag = true;
    // Must follow the level increase, since the formula reads CurrentLevel.
    d.XpToNextLevel = CalculateXpToNextLevel();
  }
}

}  // namespace Game::Systems
