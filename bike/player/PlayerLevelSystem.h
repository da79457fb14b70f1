// The player's level service: bound permanently at start-up, never ticked. It works
// on the run state's PlayerData; mission and daily rewards add XP through AddXp and
// then copy the four level fields into the save record themselves.
#pragma once
#include <cstdint>

#include "framework/injection/ISystem.h"
#include "framework/state/GameData.h"

namespace Game::Systems {

class PlayerLevelSystem : public ISystem {
 public:
  // Works on data and sets its XpToNextLevel from the formula for its level.
  explicit PlayerLevelSystem(Code::GlobalControllers::PlayerData& data);
  // On the PlayerData of the permanent GameData; without one (logged) on its own.
  PlayerLevelSystem();
  PlayerLevelSystem(const PlayerLevelSystem&) = delete;
  PlayerLevelSystem& operator=(const PlayerLevelSystem&) = delete;

  // Creates the service and binds it in the container's permanent table (the
  // installer's hook).
  static void BindPermanent();

  // Adds xp to the total and to this level; while the XP on this level is more than
  // the threshold, carries the rest into the next level. Exactly the threshold stays.
  void AddXp(int32_t xp);
  // The formula for the current level.
  int32_t CalculateXpToNextLevel() const;

  int32_t CurrentLevel() const { return _data->CurrentLevel; }
  int32_t CurrentXpAmount() const { return _data->CurrentTotalXp; }
  int32_t CurrentXpOnThisLevel() const { return _data->CurrentXpOnThisLevel; }
  int32_t XpToNextLevel() const { return _data->XpToNextLevel; }
  const Code::GlobalControllers::PlayerData& Data() const { return *_data; }

  void Tick() override {}
  void FixedTick() override {}
  void LateTick() override {}

  bool PlayerLeveledUpFlag = false;  // the last AddXp raised the level at least once

 private:
  Code::GlobalControllers::PlayerData _own;  // used only without a GameData
  Code::GlobalControllers::PlayerData* _data = &_own;
};

}  // namespace Game::Systems
