// Progress in the city survives what a player can do to it: a wild console value that
// drives the bike to not-a-number, and a device save that cannot be read.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "content/ConsoleContent.h"
#include "engine/platform/SettingsStore.h"
#include "framework/console/TaConsole.h"
#include "tests/content/CityTestSupport.h"

namespace {

using city_test::CityTest;

class ProgressSafetyTest : public CityTest {
 protected:
  static std::string SettingsFileText() {
    std::ifstream in(engine::SettingsStore::FilePath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(ProgressSafetyTest, AWheelieAtAnAbsurdSpeedKeepsTheOdometerThroughASaveAndAReload) {
  // The console is there before the bike starts, as in the game, so the bike's commands exist.
  StartGame([](Code::MainMenu::LocalData&) { content::BuildConsole(); });
  ASSERT_NE(Bike(), nullptr);
  Ride(4, [](BikeInput& in) { in.Throttle = 1; });
  const double ridden = Entity()->SavedBikeData->TotalDistanceDriven;
  ASSERT_GT(ridden, 0.01) << "the ride covered some distance";

  auto* console = taConsole::TaConsole::Instance();
  ASSERT_NE(console, nullptr);
  console->SubmitCommand("updateWheelieSpeed 3e38");
  Ride(6, [](BikeInput& in) {
    in.Throttle = 1;
    in.Vertical = 1;
  });
  EXPECT_TRUE(std::isfinite(Bike()->TotalDistanceDriven));
  EXPECT_GE(Entity()->SavedBikeData->TotalDistanceDriven, ridden);

  engine::Application::Get().Quitting.Invoke();  // closing the game saves
  StartGame();
  const auto stored = StoredRecord();
  ASSERT_TRUE(stored.OwnedBikes && !stored.OwnedBikes->empty());
  const double kept = (*stored.OwnedBikes)[0].TotalDistanceDriven;
  EXPECT_TRUE(std::isfinite(kept));
  EXPECT_GE(kept, ridden) << "the distance ridden before the wheelie is still there";
  EXPECT_GE(Entity()->SavedBikeData->TotalDistanceDriven, ridden) << "and the bike starts with it";
}

TEST_F(ProgressSafetyTest, AnUnreadableDeviceSaveIsCopiedAsideOnceAStart) {
  const std::string broken = R"({"SoftCurrency":"lots")";
  engine::SettingsStore::SetString("LocalSave", broken);
  ASSERT_TRUE(engine::SettingsStore::Save());
  StartGame();
  EXPECT_TRUE(LogContains("Stored record unreadable; starting from the new player's record"));
  ASSERT_NE(Saves(), nullptr);
  Saves()->Save();  // the first save writes over the unreadable text
  Saves()->Save();
  const std::string file = SettingsFileText();
  EXPECT_EQ(Count(file, "\"LocalSave.unreadable-"), 1) << file;
  EXPECT_NE(file.find(R"({\"SoftCurrency\":\"lots\")"), std::string::npos) << "the copy holds the text";
  EXPECT_EQ(StoredRecord().CurrentLevel, 1) << "the live record is the new player's";
}

}  // namespace
