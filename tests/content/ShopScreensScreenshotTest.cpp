// Checks the pictures of the diamond store and the world map as `ridecity` draws them
// at 1280x720 (CTest takes them under a virtual X server and passes the files in
// RIDECITY_STORE_SCREENSHOT and RIDECITY_MAP_SCREENSHOT; without one its test is
// skipped). The store: the dark top bar, the four tabs, the selected item's white frame,
// the turning preview on the left and the grey no-diamonds button. The map: the city's
// green fields, its light street grid and grey blocks, the white house marker at the
// centre.
#include <cmath>

#include "tests/content/ScreenshotPicture.h"

namespace {

using screenshot_test::Rgb;

class ShopScreenshot : public screenshot_test::ScreenshotPicture {};

bool Dark(Rgb c) { return c.r + c.g + c.b < 0.45f; }
bool Light(Rgb c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }
bool Slate(Rgb c) { return c.b > c.r && c.r > 0.15f && c.r < 0.35f; }
// The store's purple backdrop.
bool Backdrop(Rgb c) { return c.r > 0.1f && c.r < 0.22f && c.b > 0.18f && c.b < 0.3f && c.g < 0.2f; }
bool Block(Rgb c) { return c.r > 0.35f && c.r < 0.55f && std::abs(c.r - c.g) < 0.06f && std::abs(c.g - c.b) < 0.06f; }
bool Green(Rgb c) { return c.g > c.r * 1.1f && c.g > c.b * 1.1f && c.g > 0.3f; }

TEST_F(ShopScreenshot, TheStoreShowsItsTabsTheSelectedItemAndItsPreview) {
  Load("RIDECITY_STORE_SCREENSHOT");
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_GT(Share(0, 0, 1280, 60, Dark), 0.6f) << "the top bar";
  EXPECT_GT(Share(570, 95, 720, 130, Slate), 0.5f) << "the first tab";
  EXPECT_GT(Share(575, 154, 710, 156, Light), 0.8f) << "the selected item's white frame";
  EXPECT_LT(Share(330, 270, 570, 470, Backdrop), 0.4f) << "the preview stands in front of the backdrop";
  EXPECT_GT(Share(990, 620, 1240, 690, [](Rgb c) { return c.b < 0.21f; }), 0.6f) << "the no-diamonds button";
  EXPECT_GT(Share(990, 640, 1240, 665, Light), 0.05f) << "its caption";
}

TEST_F(ShopScreenshot, TheMapShowsTheCityWithItsStreetsAndTheHouseMarker) {
  Load("RIDECITY_MAP_SCREENSHOT");
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_GT(Share(0, 0, 1280, 60, Dark), 0.6f) << "the top bar";
  EXPECT_GT(Share(40, 120, 400, 420, Green), 0.8f) << "the fields";
  EXPECT_GT(Share(560, 120, 700, 390, Light), 0.1f) << "the street grid, light as on the minimap";
  EXPECT_GT(Share(560, 120, 700, 390, Block), 0.2f) << "the building blocks";
  EXPECT_GT(Share(620, 340, 660, 380, Light), 0.2f) << "the current house's white marker at the centre";
}

}  // namespace
