// The test driver itself: temporary folders that never meet and always go, and the
// game driver's start, restart, widgets and texts.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content/ConsoleContent.h"
#include "bike/hud/UIThirdPersonRpm.h"
#include "content/FreeRide.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Text.h"
#include "framework/console/ConsoleSettings.h"
#include "tests/content/RideTestSupport.h"
#include "tests/support/GameDriver.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using testing_support::TempFolder;

namespace {

// The TempFolder tests check folder names and removal against the real file system, forking real
// child processes where a process has to die. The GameDriverTest tests then start a ride or the
// console and look at it only through the testing_support helpers, which take widget paths, so a
// wrong answer from a helper shows up against the game's own values. The restart test compares a
// setting the game stored with one that was merely set.
TEST(TempFolderTest, EachFolderIsNewAndGoesWithEverythingInIt) {
  fs::path kept;
  {
    // Both folders get the same name in the same process, so something beyond name and process id
    // has to tell them apart.
    TempFolder a("driver"), b("driver");
    EXPECT_NE(a.Path(), b.Path());
    EXPECT_TRUE(fs::is_directory(a.Path()));
    EXPECT_EQ(a.Path().parent_path(), fs::temp_directory_path());
    EXPECT_NE(a.Path().filename().string().find("ridecity-driver-" + std::to_string(::getpid()) + "-"), std::string::npos);
    // A nested folder with a file in it makes removal fail unless it is recursive.
    fs::create_directories(a.Path() / "saves" / "old");
    std::ofstream(a.File("saves/old/record.json")) << "{}";
    // The path is copied out because the folder object is gone when the check after the block
    // runs.
    kept = a.Path();
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST(TempFolderTest, WhatAKilledChildWroteGoesWithTheFolder) {
  fs::path kept;
  {
    TempFolder folder("child");
    kept = folder.Path();
    std::string file = folder.File("child.txt");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child closes its stream in an inner block, so the text is written out before it pauses.
    // SIGKILL then ends it without running destructors, which leaves the removal to the parent's
    // TempFolder.
    if (child == 0) {
      { std::ofstream(file) << "written"; }
      ::pause();
      ::_exit(0);
    }
    while (!fs::exists(file)) ::usleep(1000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST(TempFolderTest, FoldersOfProcessesThatNoLongerRunAreSweptOthersKept) {
  pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  // _exit ends the child without running the test program's exit handlers. Once the parent has
  // reaped it, its id no longer names a process.
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  auto tmp = fs::temp_directory_path();
  fs::path abandoned = tmp / ("ridecity-game-" + std::to_string(gone) + "-a1B2c3");
  // The parent process outlives this test, so its id stands for an owner that is still running.
  fs::path running = tmp / ("ridecity-game-" + std::to_string(::getppid()) + "-a1B2c3");
  // This one carries the dead process's id too, so only its ending, seven characters instead of
  // six, sets it apart from the abandoned folder.
  fs::path foreign = tmp / ("ridecity-game-" + std::to_string(gone) + "-notours");
  for (auto& p : {abandoned, running, foreign}) fs::create_directories(p / "inside");
  { TempFolder fresh("sweep"); }
  EXPECT_FALSE(fs::exists(abandoned));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(foreign));
  // The two folders that the sweep leaves alone have to be removed by hand.
  fs::remove_all(running);
  fs::remove_all(foreign);
}

class GameDriverTest : public ride_test::RideTest {};

TEST_F(GameDriverTest, ReadsWhatThePlayerReadsAndFindsWidgetsByPath) {
  content::FreeRide* ride = content::FreeRide::StartOnBike(false);
  ASSERT_NE(ride, nullptr);
  Ride(2, [](BikeInput& in) { in.Throttle = 1; });
  std::string shown = testing_support::ReadText("Gauge/Speed");
  EXPECT_EQ(shown, Game::Presenters::UIThirdPersonRpm::SpeedText(Speed())) << shown;
  auto* speed = testing_support::Widget<engine::Text>("Game UI/HUD/Riding Canvas/Gauge/Speed");
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(shown, speed->PlainText());
  std::string gauge = testing_support::ReadText("Gauge");
  // rfind with position 0 matches only at the start, so this is a prefix check.
  EXPECT_EQ(gauge.rfind(shown + "\nkm/h\n", 0), 0u) << "the texts under a panel: " << gauge;

  testing_support::Find("Gauge")->SetActive(false);
  EXPECT_FALSE(testing_support::Shown("Gauge/Speed"));
  EXPECT_EQ(testing_support::ReadText("Gauge/Speed"), "") << "hidden: nothing to read";

  engine::SceneObject* nothing = nullptr;
  // Find reports a missing path as a test failure, which this macro catches and requires; Shown,
  // below, just answers false.
  EXPECT_NONFATAL_FAILURE(nothing = testing_support::Find("Gauge/No Such Panel"), "nothing at");
  EXPECT_EQ(nothing, nullptr);
  EXPECT_FALSE(testing_support::Shown("Gauge/No Such Panel"));
}

TEST_F(GameDriverTest, ARestartKeepsWhatTheGameSavedAndLosesWhatItDidNot) {
  content::BuildConsole();
  Frames(1);
  EXPECT_FALSE(testing_support::Shown("Console Button"));
  for (int i = 0; i < taConsole::EnableConsoleSetting::kTaps; ++i) EXPECT_TRUE(testing_support::Press("Version"));
  Frames(1);
  EXPECT_TRUE(testing_support::Shown("Console Button")) << "five taps show the console button (and save it)";
  // Nothing saves after this line, so the value should not survive the restart.
  engine::SettingsStore::SetInt("neverSaved", 1);

  RestartFromSave();
  EXPECT_EQ(engine::SettingsStore::GetInt(taConsole::kShowDebugConsoleKey, 0), 1);
  EXPECT_FALSE(engine::SettingsStore::HasKey("neverSaved"));
  content::BuildConsole();
  Frames(1);
  EXPECT_TRUE(testing_support::Shown("Console Button"));
}

}  // namespace
