/*
 * Overwrites the run's level and XP from the save record, whose CurrentXpAmount becomes the total
 * XP here.
 */
#include "framework/state/GameData.h"

#include "framework/state/LocalData.h"

namespace Code::GlobalControllers {

void PlayerData::CopyFrom(const Code::MainMenu::LocalData& record) {
  CurrentLevel = record.CurrentLevel;
  CurrentTotalXp = record.CurrentXpAmount;
  CurrentXpOnThisLevel = record.CurrentXpOnThisLevel;
  XpToNextLevel = record.XpToNextLevel;
}

}  // namespace Code::GlobalControllers
