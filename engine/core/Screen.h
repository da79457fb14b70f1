// The size of the screen the game draws to, in pixels. The windowed backend sets it
// when the window opens or is resized; headless runs keep 1280 x 720. Screen points
// everywhere in the engine (cameras, pointer, UI drawing) have their origin at the
// bottom-left corner with y going up.
#pragma once
#include "engine/math/Vec.h"

namespace engine {

class Screen {
 public:
  static int Width();
  static int Height();
  static Vec2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
  // Called by the platform layer; sizes below 1 pixel are raised to 1.
  static void SetSize(int width, int height);
};

}  // namespace engine
