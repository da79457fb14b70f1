// Checks the picture of a windowed story mission: `ridecity --mission 1 --console
// "missionPanel start" --input assets/rides/throttle-2s.txt --frames 45 --screenshot
// FILE` at 1280x720 (CTest runs it under a virtual X server and passes the file in
// RIDECITY_MISSION_SCREENSHOT; without it the test is skipped). The running leg's
// panel must show its countdown at the top centre and the active pickup's yellow
// (or, past it, the delivery's green one) must stand ahead on the avenue.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace {

struct Rgb {
  float r, g, b;
};

class MissionScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("RIDECITY_MISSION_SCREENSHOT");
    if (!path) GTEST_SKIP() << "no screenshot given (CTest's windowed mission test passes one)";
    int n = 0;
    unsigned char* data = stbi_load(path, &_w, &_h, &n, 4);
    ASSERT_NE(data, nullptr) << "cannot read " << path;
    _px.assign(data, data + static_cast<size_t>(_w) * _h * 4);
    stbi_image_free(data);
    ASSERT_EQ(_w, 1280);
    ASSERT_EQ(_h, 720);
  }
  Rgb At(int x, int y) const {
    const unsigned char* p = &_px[(static_cast<size_t>(y) * _w + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
  }
  template <class F>
  int Count(int x0, int y0, int x1, int y1, F&& test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
  int _w = 0, _h = 0;
  std::vector<unsigned char> _px;
};

TEST_F(MissionScreenshot, ShowsTheCountdownPanelAndTheActivePickupMarker) {
  // The running-leg panel: a dark box at the top centre with the white countdown.
  auto bright = [](const Rgb& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
  int digits = Count(590, 20, 690, 66, bright);
  EXPECT_GT(digits, 150) << "no countdown digits";
  EXPECT_LT(digits, 100 * 46 / 2) << "a solid block is not text";
  auto dark = [](const Rgb& c) { return c.r + c.g + c.b < 1.6f; };
  EXPECT_GT(Count(500, 70, 560, 80, dark), 60 * 10 * 8 / 10) << "the panel's backdrop";
  // The active marker ahead: the pickup's yellow column and pad or, once the rider
  // has collected the package (frame timing varies with the machine), the delivery's
  // green one.
  auto yellow = [](const Rgb& c) { return c.r > 0.7f && c.g > 0.5f && c.b < 0.35f; };
  auto green = [](const Rgb& c) { return c.g > 0.6f && c.r < 0.45f && c.b < 0.5f; };
  int marker = Count(400, 100, 880, 360, yellow) + Count(400, 100, 880, 360, green);
  EXPECT_GT(marker, 300) << "no active pickup or delivery marker ahead";
}

TEST_F(MissionScreenshot, ShowsTheMinimapOfTheStreetsAndTheGpsArrow) {
  // The minimap at the top left, under the toasts: light streets between the blocks.
  auto street = [](const Rgb& c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.78f; };
  auto block = [](const Rgb& c) { return std::abs(c.r - 0.45f) < 0.06f && std::abs(c.g - 0.42f) < 0.06f && std::abs(c.b - 0.4f) < 0.06f; };
  const int streets = Count(16, 200, 196, 380, street), blocks = Count(16, 200, 196, 380, block);
  EXPECT_GT(streets, 180 * 180 / 10) << "no streets on the minimap";
  EXPECT_GT(blocks, 180 * 180 / 5) << "no blocks on the minimap";
  // The GPS arrow under the countdown panel: cyan.
  auto cyan = [](const Rgb& c) { return c.b > 0.8f && c.g > 0.7f && c.r < 0.4f; };
  EXPECT_GT(Count(590, 100, 690, 240, cyan), 300) << "no GPS arrow";
}

}  // namespace
