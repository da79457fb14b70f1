// The settings panel's tables: frame rates by level and the memory caps.
#include <gtest/gtest.h>

#include "menus/settings/SettingsPanel.h"

namespace {

TEST(SettingsLevels, FrameRateByLevel) {
  // Levels outside 0 to 2 fall back to 60, the rate of level 1.
  const std::pair<int, int> cases[] = {{0, 30}, {1, 60}, {2, 120}, {3, 60}, {-1, 60}};
  for (auto [level, rate] : cases) EXPECT_EQ(Game::Menus::FrameRateForLevel(level), rate) << level;
}

TEST(SettingsLevels, MemoryCapsAtTheBoundaries) {
  struct Case {
    int memory, detail, lod;
  };
  // The pairs sit on either side of each step: 2047 is still in the lowest tier and 2048 in the
  // middle one, which includes 3072; 3073 starts the highest.
  for (const Case& c : {Case{1536, 0, 0}, Case{2047, 0, 0}, Case{2048, 1, 2}, Case{3072, 1, 2}, Case{3073, 2, 3},
                        Case{16384, 2, 3}}) {
    const auto caps = Game::Menus::CapsForMemory(c.memory);
    EXPECT_EQ(caps.MaxDetail, c.detail) << c.memory;
    EXPECT_EQ(caps.MaxLodBias, c.lod) << c.memory;
  }
}

}  // namespace
