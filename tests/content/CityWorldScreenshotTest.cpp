// Checks the pictures of two windowed rides in the streamed city (CTest takes them under
// a virtual X server with `--console "goTo Centro"` and `"goTo Morro"` and passes the
// files in RIDECITY_DOWNTOWN_SCREENSHOT and RIDECITY_FAVELA_SCREENSHOT; without them the
// tests are skipped): downtown, towers either side under a strip of sky with the
// traffic on the street; on the hill, the favela's painted houses all round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "content/CityLooks.h"

namespace {

struct Shot {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  engine::Color At(int x, int y) const {
    const unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1};
  }
  template <class F>
  int Count(int x0, int y0, int x1, int y1, F&& test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
};

float Distance(const engine::Color& a, const engine::Color& b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}
float Saturation(const engine::Color& c) {
  return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

bool Load(const char* variable, Shot& shot) {
  const char* path = std::getenv(variable);
  if (!path) return false;
  int n = 0;
  unsigned char* data = stbi_load(path, &shot.w, &shot.h, &n, 4);
  if (!data) return false;
  shot.px.assign(data, data + static_cast<size_t>(shot.w) * shot.h * 4);
  stbi_image_free(data);
  return true;
}

TEST(CityWorldScreenshot, DowntownTowersStandEitherSideOfTheStreetUnderTheSky) {
  Shot shot;
  if (!std::getenv("RIDECITY_DOWNTOWN_SCREENSHOT")) GTEST_SKIP() << "no downtown screenshot given";
  ASSERT_TRUE(Load("RIDECITY_DOWNTOWN_SCREENSHOT", shot));
  ASSERT_EQ(shot.w, 1280);
  auto sky = [](const engine::Color& c) { return Distance(c, content::CityLooks::Sky) < 0.15f; };
  // Some sky in the top rows, but towers take most of the upper half either side.
  EXPECT_GT(shot.Count(0, 0, 1280, 60, sky), 1000);
  EXPECT_LT(shot.Count(0, 0, 400, 300, sky), 400 * 300 / 4) << "the left side is towers";
  EXPECT_LT(shot.Count(880, 120, 1280, 300, sky), 400 * 180 / 4) << "the right side is towers";
  // The bike's red at the centre.
  auto paint = [](const engine::Color& c) { return c.r > 0.5f && c.g < 0.3f && c.b < 0.3f; };
  EXPECT_GT(shot.Count(520, 240, 760, 520, paint), 150);
}

TEST(CityWorldScreenshot, TheFavelaHillIsCoveredInPaintedHouses) {
  Shot shot;
  if (!std::getenv("RIDECITY_FAVELA_SCREENSHOT")) GTEST_SKIP() << "no favela screenshot given";
  ASSERT_TRUE(Load("RIDECITY_FAVELA_SCREENSHOT", shot));
  ASSERT_EQ(shot.w, 1280);
  // Strong colours away from the bike and the HUD: the houses' paint.
  auto painted = [](const engine::Color& c) { return Saturation(c) > 0.3f && !(c.r > 0.5f && c.g < 0.3f && c.b < 0.3f); };
  int houses = shot.Count(0, 0, 480, 400, painted) + shot.Count(800, 120, 1280, 400, painted);
  EXPECT_GT(houses, 960 * 400 / 20);
  // Several different paints, not one wall: yellow-ish, blue-ish and green-ish pixels.
  auto yellow = [](const engine::Color& c) { return c.r > 0.6f && c.g > 0.5f && c.b < 0.4f; };
  auto blue = [](const engine::Color& c) { return c.b > 0.5f && c.b > c.r + 0.2f && Distance(c, content::CityLooks::Sky) > 0.15f; };
  auto green = [](const engine::Color& c) { return c.g > 0.5f && c.g > c.r + 0.15f && c.g > c.b + 0.15f; };
  int kinds = (shot.Count(0, 0, 1280, 500, yellow) > 200) + (shot.Count(0, 0, 1280, 500, blue) > 200) +
              (shot.Count(0, 0, 1280, 500, green) > 200);
  EXPECT_GE(kinds, 2);
}

}  // namespace
