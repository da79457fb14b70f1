// The screen (window or device display) in pixels. Headless runs keep a fixed size
// that tests and the runner set; the windowed backend sets the window's size. Screen
// points have their origin at the bottom-left corner, x right and y up.
#pragma once
#include "engine/math/Vec.h"

namespace engine {

class Screen {
 public:
  static int Width();
  static int Height();
  static Vec2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
  // Sizes below 1 pixel are raised to 1. Back to the default on an engine reset.
  static void SetSize(int width, int height);
  // Bumped on every size change, so caches that depend on the size can tell.
  static unsigned long long Version();

  // How long the display stays lit without input: seconds, or one of the two values
  // below. A desktop window keeps the display awake while it is shown in any case.
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
  static int SleepTimeout();
  static void SetSleepTimeout(int timeout);

  static constexpr int DefaultWidth = 1920;
  static constexpr int DefaultHeight = 1080;
};

}  // namespace engine
