// Checks the pictures of the hub's settings popup and of the rider chooser (with the
// helmets panel and a helmet tried on), taken windowed at 1280x720 by `ridecity
// --screenshot` (CTest runs them under a virtual X server and passes the files in
// RIDECITY_SETTINGS_SCREENSHOT and RIDECITY_CHOOSER_SCREENSHOT; without them the tests
// are skipped).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/content/PictureSupport.h"

namespace {

using picture_test::Picture;
using picture_test::Rgb;

bool Dark(Rgb c) { return c.r + c.g + c.b < 0.5f; }
bool Light(Rgb c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; }
bool White(Rgb c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; }
bool Green(Rgb c) { return c.g > 0.65f && c.r < 0.45f && c.b < 0.45f; }
bool Red(Rgb c) { return c.r > 0.6f && c.g < 0.35f && c.b < 0.35f; }
bool Orange(Rgb c) { return c.r > 0.8f && c.g > 0.45f && c.g < 0.8f && c.b < 0.3f; }

Picture Shot(const char* variable) {
  Picture p;
  const char* path = std::getenv(variable);
  if (!path) return p;
  EXPECT_TRUE(p.Load(path)) << "cannot read a 1280x720 picture from " << path;
  return p;
}

TEST(SettingsScreenshot, ThePopupShowsTheRowsWithTheChosenLevelsInGreen) {
  if (!std::getenv("RIDECITY_SETTINGS_SCREENSHOT")) GTEST_SKIP() << "no screenshot given";
  Picture p = Shot("RIDECITY_SETTINGS_SCREENSHOT");
  EXPECT_GT(p.Share(80, 400, 300, 440, Dark), 0.6f) << "the panel's dark body over the hub";
  EXPECT_GT(p.Share(450, 180, 550, 205, Green), 0.6f) << "60 frames per second chosen";
  EXPECT_GT(p.Share(325, 180, 430, 205, White), 0.6f) << "30 not chosen";
  EXPECT_GT(p.Share(575, 235, 680, 260, Green), 0.6f) << "75% resolution chosen";
  EXPECT_GT(p.Share(575, 290, 680, 315, Green), 0.6f) << "preset Alta chosen";
  EXPECT_GT(p.Share(255, 120, 300, 150, Green), 0.3f) << "the sound switch on";
  EXPECT_GT(p.Share(540, 630, 725, 675, Red), 0.5f) << "the logout button";
  EXPECT_GT(p.Share(1020, 630, 1205, 675, Orange), 0.5f) << "the close button";
  EXPECT_GT(p.Share(500, 65, 780, 100, Light), 0.05f) << "the title's letters";
}

TEST(RiderChooserScreenshot, TheHelmetsPanelAndTheRiderWearingTheHelmetTriedOn) {
  if (!std::getenv("RIDECITY_CHOOSER_SCREENSHOT")) GTEST_SKIP() << "no screenshot given";
  Picture p = Shot("RIDECITY_CHOOSER_SCREENSHOT");
  EXPECT_GT(p.Share(0, 0, 1280, 60, Dark), 0.7f) << "the top bar";
  EXPECT_GT(p.Share(845, 20, 875, 45, Green), 0.4f) << "the money icon";
  EXPECT_GT(p.Share(690, 260, 770, 320, Red), 0.5f) << "the rider's red jacket in the preview";
  EXPECT_GT(p.Share(700, 190, 770, 240, Orange), 0.2f) << "the orange motocross helmet on its head";
  EXPECT_GT(p.Share(40, 600, 420, 700, Dark), 0.3f) << "the helmets panel on the left";
}

}  // namespace
