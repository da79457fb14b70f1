// The garage row and the dealership as pictures, windowed. CTest first runs the prep
// (a save with three bikes, the third selected, written to RIDECITY_GARAGE_DATA), then
// `ridecity` draws the hub with the row ("garage row" on the console) and the
// dealership showing the Furia 600, and passes the PNGs in RIDECITY_GARAGE_SCREENSHOT
// and RIDECITY_DEALERSHIP_SCREENSHOT (without them these tests are skipped).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "tests/content/PictureSupport.h"
#include "tests/content/ShopTestSupport.h"

namespace {

using picture_test::Picture;
using picture_test::Rgb;

bool Red(Rgb c) { return c.r > 0.4f && c.g < c.r * 0.35f && c.b < c.r * 0.35f; }
bool Blue(Rgb c) { return c.b > 0.3f && c.b > c.r * 2.f && c.b > c.g * 1.4f; }
bool Yellow(Rgb c) { return c.r > 0.5f && c.g > c.r * 0.7f && c.b < c.g * 0.35f; }
bool Green(Rgb c) { return c.g > 0.3f && c.g > c.r * 1.6f && c.g > c.b * 1.6f; }
bool Dark(Rgb c) { return c.r + c.g + c.b < 0.45f; }
bool Light(Rgb c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }

class GarageScreenshotPrep : public shop_test::ShopTest {};

TEST_F(GarageScreenshotPrep, WritesASaveWithThreeBikesTheThirdSelected) {
  const char* dir = std::getenv("RIDECITY_GARAGE_DATA");
  if (!dir) GTEST_SKIP() << "no data folder given (CTest's windowed garage test passes one)";
  StartGame("Boot");
  ASSERT_TRUE(AtHub());
  Record().OwnedBikes = std::vector<Code::MainMenu::SavedBike>{Bike("bike"), Bike("kp125t"), Bike("sport300")};
  Record().SelectedBike = 2;
  Save()->Save();
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(DataDir + "/settings.json", std::string(dir) + "/settings.json",
                             std::filesystem::copy_options::overwrite_existing);
}

TEST(GarageScreenshot, ShowsTheThreeBikesOfTheRowBesideTheMenu) {
  const char* path = std::getenv("RIDECITY_GARAGE_SCREENSHOT");
  if (!path) GTEST_SKIP() << "no screenshot given (CTest's windowed garage test passes one)";
  Picture p;
  ASSERT_TRUE(p.Load(path)) << "cannot read a 1280x720 picture at " << path;
  EXPECT_GT(p.Count(0, 0, 1280, 60, Dark), 50000) << "the top bar";
  // The row stands between the menu's buttons and the play button: the three tanks.
  EXPECT_GT(p.Count(320, 150, 1000, 480, Yellow), 150) << "the selected Veloce's yellow tank";
  EXPECT_GT(p.Count(320, 150, 1000, 480, Red), 80) << "the Urbana's red tank";
  EXPECT_GT(p.Count(320, 150, 1000, 480, Blue), 80) << "the KP's blue tank";
  EXPECT_LT(p.Count(400, 250, 880, 480, Dark), 20000) << "no dark popup over the row";
}

TEST(DealershipScreenshot, ShowsTheBikeOnItsStandItsStatsAndTheRowOfBikes) {
  const char* path = std::getenv("RIDECITY_DEALERSHIP_SCREENSHOT");
  if (!path) GTEST_SKIP() << "no screenshot given (CTest's windowed dealership test passes one)";
  Picture p;
  ASSERT_TRUE(p.Load(path)) << "cannot read a 1280x720 picture at " << path;
  EXPECT_GT(p.Count(0, 0, 1280, 60, Dark), 50000) << "the top bar";
  EXPECT_GT(p.Count(380, 180, 880, 520, Green), 300) << "the Furia's green tank on the stand";
  EXPECT_GT(p.Count(900, 100, 1260, 400, Light), 400) << "the name and stats in light text";
  EXPECT_GT(p.Count(20, 540, 1260, 680, Light), 1500) << "the bikes' prices and the selected frame";
}

}  // namespace
