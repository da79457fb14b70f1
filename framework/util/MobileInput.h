// The first finger on the screen, read the same way on every device: the touch
// screen's first touch, or on a machine without one the left mouse button standing
// in for a finger.
#pragma once
#include "engine/math/Vec.h"

class MobileInput {
 public:
  // A touch is down and the first one began in this frame.
  static bool TouchedThisFrame();
  // The first touch ended (or was lost) in this frame.
  static bool StoppedTouchingThisFrame();
  // At least one touch is down.
  static bool IsTouching();
  // Movement of the first touch since the last frame; zero without a touch.
  static engine::Vec2 TouchDelta();
  // Screen position of the first touch as (x, y, 0); zero without a touch.
  static engine::Vec3 TouchPosition();
};
