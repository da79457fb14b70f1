/*
 * Answers touch queries from the engine's current touch list; most go through First, which gives
 * null when the list is empty.
 */
#include "framework/util/MobileInput.h"

#include "engine/input/Devices.h"

namespace {
const engine::Touch* First() {
  const auto& touches = engine::Touchscreen::ActiveTouches();
  return touches.empty() ? nullptr : &touches.front();
}
}  // namespace

bool MobileInput::TouchedThisFrame() {
  const engine::Touch* t = First();
  // A second finger landing while the first stays at the front of the list does not count.
  return t && t->Phase == engine::TouchPhase::Began;
}

bool MobileInput::StoppedTouchingThisFrame() {
  const engine::Touch* t = First();
  return t && (t->Phase == engine::TouchPhase::Ended || t->Phase == engine::TouchPhase::Canceled);
}

bool MobileInput::IsTouching() {
  // Goes through the whole list, so a first touch that has just ended does not hide another finger
  // that is still down.
  for (const auto& t : engine::Touchscreen::ActiveTouches())
    if (t.IsActive()) return true;
  return false;
}

engine::Vec2 MobileInput::TouchDelta() {
  const engine::Touch* t = First();
  return t ? t->Delta : engine::Vec2{};
}

engine::Vec3 MobileInput::TouchPosition() {
  const engine::Touch* t = First();
  return t ? engine::Vec3{t->Position.x, t->Position.y, 0} : engine::Vec3{};
}
