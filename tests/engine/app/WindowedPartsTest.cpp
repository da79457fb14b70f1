// Pieces of the windowed backend that need no display: the portable key names the
// input maps bind to, and the frame-time figures the frame report prints.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/windowed/SdlBackend.h"

using namespace engine;

namespace {

TEST(PortableKeyNameTest, KeysHaveTheNamesActionMapsUse) {
  const std::pair<SDL_Scancode, const char*> cases[] = {
      {SDL_SCANCODE_W, "w"},           {SDL_SCANCODE_A, "a"},           {SDL_SCANCODE_Z, "z"},
      {SDL_SCANCODE_1, "digit1"},      {SDL_SCANCODE_0, "digit0"},      {SDL_SCANCODE_SPACE, "space"},
      {SDL_SCANCODE_RETURN, "enter"},  {SDL_SCANCODE_ESCAPE, "escape"}, {SDL_SCANCODE_LSHIFT, "leftShift"},
      {SDL_SCANCODE_UP, "upArrow"},    {SDL_SCANCODE_LEFT, "leftArrow"}, {SDL_SCANCODE_F12, "f12"},
      {SDL_SCANCODE_KP_5, "numpad5"},  {SDL_SCANCODE_RCTRL, "rightCtrl"}, {SDL_SCANCODE_GRAVE, "backquote"},
      {SDL_SCANCODE_MUTE, ""},
  };
  for (auto [code, name] : cases) EXPECT_EQ(PortableKeyName(code), name) << SDL_GetScancodeName(code);
}

TEST(FrameTimeSummaryTest, MedianAndNinetyFifthPercentile) {
  std::vector<double> t;
  for (int i = 1; i <= 100; ++i) t.push_back(i / 1000.0);  // 1..100 ms, shuffled order does not matter
  std::swap(t[0], t[99]);
  FrameTimeSummary s = SummarizeFrameTimes(t);
  EXPECT_EQ(s.Frames, 100);
  EXPECT_NEAR(s.MedianMs, 50.5, 1e-9);
  EXPECT_NEAR(s.P95Ms, 95, 1e-9);
  EXPECT_NEAR(s.MaxMs, 100, 1e-9);
  EXPECT_EQ(SummarizeFrameTimes({}).Frames, 0);
  EXPECT_NEAR(SummarizeFrameTimes({0.016}).P95Ms, 16, 1e-9);
}

}  // namespace
