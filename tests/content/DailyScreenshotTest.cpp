// The windowed panel with one challenge done. CTest runs three steps: the prep test
// writes a save with three challenges, the first one complete, into the data folder
// RIDECITY_DAILIES_DATA; `ridecity --scene dailies --screenshot FILE` draws the panel
// over it; the check reads FILE (RIDECITY_DAILIES_SCREENSHOT). Without the variables
// both tests are skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "city/dailies/Daily.h"
#include "content/CityLevel.h"
#include "content/Content.h"
#include "engine/platform/SettingsStore.h"
#include "framework/services/GameInstaller.h"
#include "framework/state/SaveDateTime.h"
#include "tests/content/CityTestSupport.h"

namespace {

class DailyScreenshotPrep : public city_test::CityTest {
 protected:
  void InstallServices() override {
    Code::GlobalControllers::GameInstaller::Install(content::InstallHooks());
    content::EnsureRunServices();
  }
};

std::string Record(const std::string& id, const std::string& data) {
  Game::Dailies::SavedDailyData r;
  r.DailyId = id;
  r.Data = data;
  return r.ToJson();
}

TEST_F(DailyScreenshotPrep, WritesASaveWithOneChallengeDone) {
  const char* dir = std::getenv("RIDECITY_DAILIES_DATA");
  if (!dir) GTEST_SKIP() << "no data folder given (CTest's windowed panel test passes one)";
  engine::SettingsStore::SetDataDirectory(dir);
  GameTest::StartGame("Dailies", [&] {
    auto& d = Saves()->Data;
    d.SavedDailies = std::vector<std::string>{
        Record("TimeInSpeed", R"({"Time":20.0,"TimeTarget":20.0,"SpeedTarget":80.0})"),
        Record("CloseCalls", R"({"CloseCalls":4,"CloseCallsTarget":10})"),
        Record("WatchAds", R"({"AdsWatched":1,"AdWatchTarget":3})")};
    Saves()->Save();
  });
  Frames(2);
  Saves()->Save();
  engine::SettingsStore::SetDataDirectory(DataDir);
}

TEST(DailyScreenshot, ShowsTheFirstRowCollectableAndTheOthersInProgress) {
  const char* path = std::getenv("RIDECITY_DAILIES_SCREENSHOT");
  if (!path) GTEST_SKIP() << "no screenshot given (CTest's windowed panel test passes one)";
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path, &w, &h, &n, 4);
  ASSERT_NE(data, nullptr) << "cannot read " << path;
  std::vector<unsigned char> px(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 720);
  // The Collect button's yellow in a box (x0, y0 from the top-left).
  auto yellow = [&](int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        count += (p[0] > 220 && p[1] > 170 && p[1] < 225 && p[2] < 90) ? 1 : 0;
      }
    return count;
  };
  // Rows start at y 160, 322 and 484; the button sits 60 px down, 640 px in (x 850).
  constexpr int kRowTop[] = {160, 322, 484};
  EXPECT_GT(yellow(856, kRowTop[0] + 66, 1040, kRowTop[0] + 118), 6000) << "no Collect button on the done row";
  EXPECT_LT(yellow(856, kRowTop[1] + 66, 1040, kRowTop[1] + 118), 200) << "a Collect button on a row in progress";
  EXPECT_LT(yellow(856, kRowTop[2] + 66, 1040, kRowTop[2] + 118), 200) << "a Collect button on a row in progress";
  // The done row's bar is full; the second row's (4 of 10) is not.
  EXPECT_GT(yellow(240, kRowTop[0] + 74, 680, kRowTop[0] + 88), 5000);
  EXPECT_LT(yellow(240, kRowTop[1] + 74, 680, kRowTop[1] + 88), 3500);
}

}  // namespace
