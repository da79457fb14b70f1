// Checks the picture of the hub as a first start shows it: `ridecity --frames 120
// --screenshot FILE` at 1280x720 from a fresh data folder (CTest runs it under a virtual
// X server and passes the file in RIDECITY_HUB_SCREENSHOT; without it the test is
// skipped). The picture must show the dark top bar with the money in light text, the
// orange "JOGAR" button at the bottom right and the guest's invitation with its orange
// "Entrar" button in the middle.
#include "tests/content/ScreenshotPicture.h"

namespace {

using screenshot_test::Rgb;

class HubScreenshot : public screenshot_test::ScreenshotPicture {
 protected:
  void SetUp() override { Load("RIDECITY_HUB_SCREENSHOT"); }
};

bool Dark(Rgb c) { return c.r + c.g + c.b < 0.45f; }
bool Light(Rgb c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; }
// Light text behind the invitation's half-dark shade.
bool Shaded(Rgb c) { return c.r > 0.3f && c.g > 0.3f && c.b > 0.3f; }
bool Orange(Rgb c) { return c.r > 0.35f && c.r > c.g * 1.3f && c.g > c.b * 1.5f; }

TEST_F(HubScreenshot, TopBarMoneyPlayButtonAndTheGuestsInvitation) {
  EXPECT_GT(Share(0, 0, 1280, 60, Dark), 0.8f) << "the top bar";
  EXPECT_GT(Share(880, 20, 980, 55, Shaded), 0.05f) << "the money's digits (under the invitation's shade)";
  EXPECT_GT(Share(900, 590, 1230, 670, Orange), 0.6f) << "JOGAR";
  EXPECT_GT(Share(380, 435, 620, 480, Orange), 0.6f) << "the invitation's Entrar";
  EXPECT_GT(Share(470, 240, 810, 270, Light), 0.05f) << "the invitation's title";
}

}  // namespace
