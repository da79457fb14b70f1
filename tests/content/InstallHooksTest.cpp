// The start-up the game runs: the installer with the game's hooks.
#include <gtest/gtest.h>

#include "bike/player/PlayerLevelSystem.h"
#include "content/Content.h"
#include "framework/injection/Container.h"
#include "framework/state/GameData.h"
#include "tests/support/EngineTest.h"

namespace {

// Runs the installer with the game's own hooks and checks that the player level service is bound
// permanently and works on the shared GameData. The container has to be initialised before the
// install.
class InstallHooksTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    taJect::Container::Initialize();
  }
};

TEST_F(InstallHooksTest, StartUpBindsThePlayerLevelServiceForTheWholeRun) {
  Code::GlobalControllers::GameInstaller::Install(content::InstallHooks());
  taJect::Container::ClearAllBindings();  // leaving a scene keeps it
  Game::Systems::PlayerLevelSystem* levels = nullptr;
  ASSERT_TRUE(taJect::Container::TryResolvePermanent(levels));
  auto* gameData = taJect::Container::ResolvePermanent<Code::GlobalControllers::GameData>();
  // From a fresh start, 82 points complete level 1, so 83 gives level 2 with 1 point left over.
  levels->AddXp(83);
  EXPECT_EQ(gameData->PlayerData.CurrentLevel, 2);
  EXPECT_EQ(gameData->PlayerData.CurrentXpOnThisLevel, 1);
}

}  // namespace
