// The hub as a player meets it, through the game driver: start the game from the boot
// scene, read the top bar, play, earn, and find the money again after a restart.
#include <gtest/gtest.h>

#include "framework/boot/CloudSavingService.h"
#include "tests/content/HubDriverSupport.h"
#include "content/ConsoleSchedule.h"

namespace {

using hub_driver::HubDriverTest;

// Drives a guest's session from the boot scene and compares what the hub shows with the save
// record; a separate test checks the parser of scheduled console commands and needs no game. The
// hub tests wait with AtHub, which leaves the login popup open, so they have to dismiss it
// themselves before using the menu.
TEST_F(HubDriverTest, AGuestSeesTheRecordsMoneyAndFindsItAgainAfterARestart) {
  StartGame("Boot");
  ASSERT_TRUE(AtHub());
  EXPECT_EQ(testing_support::ReadText("Menu Canvas/Top Bar/Player Name"), "Convidado");
  EXPECT_EQ(testing_support::ReadText("Menu Canvas/Top Bar/Money"), "8000");
  EXPECT_TRUE(testing_support::Shown("Menu Canvas/Login Popup"));
  ASSERT_TRUE(testing_support::Press("Menu Canvas/Login Popup/Box/Later"));
  Frames(1);
  EXPECT_FALSE(testing_support::Shown("Menu Canvas/Login Popup"));

  ASSERT_TRUE(testing_support::Press("Menu Canvas/Main Panel/Play"));
  Frames(40);
  EXPECT_TRUE(testing_support::Shown("Menu Canvas/Game Modes"));
  EXPECT_EQ(testing_support::ReadText("Menu Canvas/Game Modes/Content/Title"), "Modos de jogo");

  // 9250 differs from the starting 8000, so reading it after the restart proves that it came from
  // the save. Save has to run before RestartFromSave.
  Game::Services::SaveService()->Data.SoftCurrency = 9250;
  Game::Services::SaveService()->Save();
  RestartFromSave();
  ASSERT_TRUE(AtHub());
  EXPECT_EQ(testing_support::ReadText("Menu Canvas/Top Bar/Money"), "9250");
}

TEST_F(HubDriverTest, TheChallengesButtonShowsTheDaysThreeChallenges) {
  StartGame("Boot");
  ASSERT_TRUE(AtHub());
  ASSERT_TRUE(testing_support::Press("Menu Canvas/Login Popup/Box/Later"));
  Frames(1);
  EXPECT_FALSE(testing_support::Shown("Menu Canvas/Daily Missions"));
  ASSERT_TRUE(testing_support::Press("Menu Canvas/Main Panel/Dailies"));
  Frames(5);
  ASSERT_TRUE(testing_support::Shown("Menu Canvas/Daily Missions"));
  auto* rows = testing_support::Find("Menu Canvas/Daily Missions/Rows");
  ASSERT_NE(rows, nullptr);
  // Only active rows count, so inactive ones under the same parent do not disturb the result.
  int shown = 0;
  for (int i = 0; i < rows->GetTransform().ChildCount(); ++i)
    if (rows->GetTransform().GetChild(i).GetSceneObject().ActiveSelf()) ++shown;
  EXPECT_EQ(shown, 3);
  ASSERT_TRUE(Game::Services::SaveService()->Data.SavedDailies.has_value());
  EXPECT_EQ(Game::Services::SaveService()->Data.SavedDailies->size(), 3u) << "the day's draw is saved";
}

}  // namespace

namespace {

TEST(ConsoleSchedule, AtFrameCommandsAreSplitFromTheRest) {
  long long frame = 0;
  std::string command;
  EXPECT_TRUE(content::ParseScheduledCommand("@120 startMission 1", frame, command));
  EXPECT_EQ(frame, 120);
  EXPECT_EQ(command, "startMission 1");
  // The bad inputs in turn: no @, no number, no command, a negative frame, letters stuck to the
  // digits, and a blank where the command belongs.
  for (const char* bad : {"startMission 1", "@ startMission", "@12", "@-3 x", "@12x y", "@7 "})
    EXPECT_FALSE(content::ParseScheduledCommand(bad, frame, command)) << bad;
}

}  // namespace
