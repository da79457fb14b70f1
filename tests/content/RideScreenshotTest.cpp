// Checks the picture of a windowed free ride: `ridecity --scene testtrack --input
// assets/rides/throttle-2s.txt --screenshot FILE` at 1280x720 (CTest runs it under a
// virtual X server and passes the file in RIDECITY_RIDE_SCREENSHOT; without it the
// test is skipped). The picture must show sky over ground, the red bike near the
// centre and the HUD's gauge (speed digits, rev bar) in its dark panel. The same checks run on the
// city ride (RIDECITY_CITY_SCREENSHOT, `--scene city`): sky over the avenue between the
// buildings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "content/CityLooks.h"
#include "content/TestTrack.h"
#include "content/RideLooks.h"

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  engine::Color At(int x, int y) const {  // y from the top
    const unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1};
  }
};

float Distance(const engine::Color& a, const engine::Color& b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

class RideScreenshot : public ::testing::Test {
 protected:
  virtual const char* Variable() const { return "RIDECITY_RIDE_SCREENSHOT"; }
  void SetUp() override {
    const char* path = std::getenv(Variable());
    if (!path) GTEST_SKIP() << "no screenshot given (CTest's windowed ride test passes one)";
    int n = 0;
    unsigned char* data = stbi_load(path, &_pic.w, &_pic.h, &n, 4);
    ASSERT_NE(data, nullptr) << "cannot read " << path;
    _pic.px.assign(data, data + static_cast<size_t>(_pic.w) * _pic.h * 4);
    stbi_image_free(data);
    ASSERT_EQ(_pic.w, 1280);
    ASSERT_EQ(_pic.h, 720);
  }
  // How many pixels of a box (x0, y0 from the top-left) pass a test.
  template <class F>
  int Count(int x0, int y0, int x1, int y1, F&& test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(_pic.At(x, y)) ? 1 : 0;
    return n;
  }
  // The HUD's gauge in the bottom-right corner, (926, 546)-(1256, 696): the speed's
  // digits in white, a dark gap under them, and the rev bar filled from its left end.
  void ExpectGauge() const {
    auto bright = [](const engine::Color& c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
    auto dark = [](const engine::Color& c) { return c.r + c.g + c.b < 0.9f; };
    int speedInk = Count(942, 562, 1092, 632, bright);
    EXPECT_GT(speedInk, 600) << "the speed digits are not drawn";
    EXPECT_LT(speedInk, 150 * 70 / 2) << "a solid block is not text";
    EXPECT_GT(Count(944, 640, 1170, 650, dark), 226 * 10 * 9 / 10) << "the gauge's dark panel";
    // Near the limiter the bar blinks red, so its lit left end is white or red.
    auto lit = [&](const engine::Color& c) { return bright(c) || (c.r > 0.8f && c.g < 0.2f && c.b < 0.2f); };
    EXPECT_EQ(Count(944, 658, 964, 676, lit), 20 * 18) << "the rev bar is never empty";
  }
  Picture _pic;
};

TEST_F(RideScreenshot, ShowsSkyOverGroundTheBikeAtTheCentreAndTheGauge) {
  // Not blank: far from one flat colour.
  engine::Color first = _pic.At(0, 0);
  int differing = Count(0, 0, 1280, 720, [&](const engine::Color& c) { return Distance(c, first) > 0.1f; });
  EXPECT_GT(differing, 1280 * 720 / 10);

  // Sky above the horizon, ground below it, and they differ.
  engine::Color sky = _pic.At(900, 120), ground = _pic.At(900, 680);
  EXPECT_LT(Distance(sky, content::TestTrack::Day.Sky), 0.15f) << sky.r << " " << sky.g << " " << sky.b;
  EXPECT_GT(Distance(sky, ground), 0.4f);

  // The bike's paint near the centre of the picture.
  auto paint = [](const engine::Color& c) { return c.r > 0.5f && c.g < 0.3f && c.b < 0.3f; };
  EXPECT_GT(Count(520, 240, 760, 520, paint), 150) << "no bike-red pixels near the centre";
  EXPECT_EQ(Count(0, 0, 300, 200, paint), 0);

  ExpectGauge();
}

class CityScreenshot : public RideScreenshot {
 protected:
  const char* Variable() const override { return "RIDECITY_CITY_SCREENSHOT"; }
};

TEST_F(CityScreenshot, ShowsSkyOverTheAvenueTheBikeAtTheCentreAndTheGauge) {
  engine::Color first = _pic.At(0, 0);
  int differing = Count(0, 0, 1280, 720, [&](const engine::Color& c) { return Distance(c, first) > 0.1f; });
  EXPECT_GT(differing, 1280 * 720 / 10);

  // The sky down the avenue between the buildings, the asphalt at the bottom.
  engine::Color sky = _pic.At(640, 30), road = _pic.At(640, 680);
  EXPECT_LT(Distance(sky, content::CityLooks::Sky), 0.15f) << sky.r << " " << sky.g << " " << sky.b;
  EXPECT_GT(Distance(sky, road), 0.4f);
  // Buildings either side differ from the sky.
  EXPECT_GT(Distance(_pic.At(200, 120), sky), 0.15f);
  EXPECT_GT(Distance(_pic.At(1100, 120), sky), 0.15f);

  auto paint = [](const engine::Color& c) { return c.r > 0.5f && c.g < 0.3f && c.b < 0.3f; };
  EXPECT_GT(Count(520, 240, 760, 520, paint), 150) << "no bike-red pixels near the centre";

  ExpectGauge();
}

}  // namespace