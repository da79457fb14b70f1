/*
 * Turns touches into values that riding and camera code can poll, with events for press, move and
 * release. The pointer handlers store where a touch began and derive offsets from it, and the
 * getters scale those to -1..1. The joystick has a second mode, _requireDragging, which reports
 * the movement of the current frame in place of an offset. Moves are ignored until a press has set
 * _down.
 */
#include "bike/player/OnScreenControls.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"

namespace Game::Presenters {
namespace {

using engine::Mathf;
using engine::Vec2;

// Without an area the screen position is used as it stands.
Vec2 ToLocal(const engine::RectTransform* area, Vec2 screen) {
  Vec2 local = screen;
  if (area) area->ScreenPointToLocal(screen, local);
  return local;
}

}  // namespace

// ---- UIThrottleButton

void UIThrottleButton::OnPointerDown(engine::PointerEventData& e) {
  Pressed = true;
  PointerDown.Invoke();
  engine::Button::OnPointerDown(e);
}

void UIThrottleButton::OnPointerUp(engine::PointerEventData& e) {
  Pressed = false;
  PointerUp.Invoke();
  engine::Button::OnPointerUp(e);
}

// A button disabled while held may get no pointer up, so the flag is cleared here; PointerUp is
// not invoked.
void UIThrottleButton::OnDisable() {
  Pressed = false;
  engine::Button::OnDisable();
}

// ---- UIJoystickArea

float UIJoystickArea::Horizontal() const {
  if (_requireDragging) return _dragHorizontal;
  // Half of SIZE reads 0.5, and twice SIZE is held at 1. The dragging values above are not
  // clamped.
  return Mathf::Clamp(HorizontalDelta / static_cast<float>(SIZE), -1.f, 1.f);
}

float UIJoystickArea::Vertical() const {
  if (_requireDragging) return _dragVertical;
  return Mathf::Clamp(VerticalDelta / static_cast<float>(SIZE), -1.f, 1.f);
}

Vec2 UIJoystickArea::Local(const engine::PointerEventData& e) const {
  return ToLocal(_area ? _area.Get() : GetSceneObject().GetComponent<engine::RectTransform>(), e.Position);
}

void UIJoystickArea::OnPointerDown(engine::PointerEventData& e) { Press(Local(e)); }

void UIJoystickArea::OnDrag(engine::PointerEventData& e) {
  auto* area = _area ? _area.Get() : GetSceneObject().GetComponent<engine::RectTransform>();
  Vec2 now = Local(e);
  // Both ends of the movement are converted to local space before subtracting, so it is in the
  // same units as the position.
  Move(now, now - ToLocal(area, e.Position - e.Delta));
}

void UIJoystickArea::OnPointerUp(engine::PointerEventData&) { Release(); }

void UIJoystickArea::Press(Vec2 local) {
  _down = true;
  // Dragging mode needs no origin and shows no stick.
  if (_requireDragging) return;
  _touchDownX = local.x;
  _touchDownY = local.y;
  if (_base) _base->SetAnchoredPosition(local);
  if (_knob) _knob->SetAnchoredPosition(local);
  if (auto* group = _group.Get()) {
    // Stops a fade-out still pending from the last release, which would otherwise hide the stick
    // under the finger.
    engine::Tweens::Kill(*group);
    engine::Tweens::Fade(*group, 1, 0.1f);
  }
}

void UIJoystickArea::Move(Vec2 local, Vec2 movement) {
  if (!_down) return;
  if (_requireDragging) {
    float k = engine::Time::DeltaTime() * _sensitivity;
    _dragHorizontal = movement.x * k;
    _dragVertical = movement.y * k;
    JoystickMoved.Invoke();
    return;
  }
  Vec2 base = _base ? _base->AnchoredPosition() : Vec2{_touchDownX, _touchDownY};
  Vec2 offset = local - base;
  float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
  // Keeps the knob within a circle of radius SIZE: an offset twice as long is halved, with its
  // direction kept.
  if (length > static_cast<float>(SIZE)) offset = offset * (static_cast<float>(SIZE) / length);
  if (_knob) _knob->SetAnchoredPosition(base + offset);
  // The deltas keep the full distance from the touch; the getters do the clamping.
  HorizontalDelta = local.x - _touchDownX;
  VerticalDelta = local.y - _touchDownY;
  JoystickMoved.Invoke();
}

void UIJoystickArea::Release() {
  // Makes a second release harmless: a pointer up followed by OnDisable raises JoystickUp once.
  if (!_down) return;
  // Zeroed before JoystickUp, so its listeners read a centred stick.
  HorizontalDelta = VerticalDelta = 0;
  _down = false;
  if (_requireDragging) {
    _dragHorizontal = _dragVertical = 0;
    JoystickUp.Invoke();
    return;
  }
  if (_knob && _base) _knob->SetAnchoredPosition(_base->AnchoredPosition());
  JoystickUp.Invoke();
  if (auto* group = _group.Get()) {
    engine::Tweens::Kill(*group);
    engine::Tweens::Fade(*group, 0, 0.5f).SetDelay(0.5f);
  }
}

// A finger held still sends no drag event, so the last movement would otherwise repeat. Readers
// must poll before LateUpdate.
void UIJoystickArea::LateUpdate() { _dragHorizontal = _dragVertical = 0; }

// Ends a touch that is still down when the area is switched off.
void UIJoystickArea::OnDisable() { Release(); }

// ---- UICameraMovementArea

float UICameraMovementArea::Vertical() const {
  return Mathf::Clamp(VerticalDelta / static_cast<float>(SIZE), -1.f, 1.f);
}

void UICameraMovementArea::OnPointerDown(engine::PointerEventData& e) {
  _down = true;
  _touchDownX = e.Position.x;
  _touchDownY = e.Position.y;
}

void UICameraMovementArea::OnDrag(engine::PointerEventData& e) {
  if (!_down) return;
  // Measured from the touch-down point in screen units, not from the last event, and left
  // unscaled, unlike Vertical.
  Horizontal = e.Position.x - _touchDownX;
  VerticalDelta = e.Position.y - _touchDownY;
  JoystickMoved.Invoke();
}

void UICameraMovementArea::OnPointerUp(engine::PointerEventData&) {
  Horizontal = VerticalDelta = 0;
  _down = false;
  JoystickUp.Invoke();
}

// ---- UIThrottleArea

float UIThrottleArea::NormalizedDelta() const {
  float height = _area ? _area->SizeDelta().y : 0.f;
  // Full deflection takes 30% of the area's height: at height 400 a Delta of 60 gives 60 / 120 =
  // 0.5. No area or zero height gives 0, which avoids dividing by zero.
  return height > 0 ? Mathf::Clamp(Delta / (0.3f * height), -1.f, 1.f) : 0.f;
}

Vec2 UIThrottleArea::Local(const engine::PointerEventData& e) const { return ToLocal(_area.Get(), e.Position); }

void UIThrottleArea::OnPointerDown(engine::PointerEventData& e) {
  _down = true;
  _touchDownY = Local(e).y;
  ThrottleDown.Invoke();
}

void UIThrottleArea::OnDrag(engine::PointerEventData& e) {
  if (!_down) return;
  float y = Local(e).y;
  // Positive when the touch is at a smaller local y than where it began.
  Delta = _touchDownY - y;
  if (_handle) _handle->SetAnchoredPosition({0, y});
  ThrottleMoved.Invoke();
}

void UIThrottleArea::OnPointerUp(engine::PointerEventData&) {
  _down = false;
  // Puts the handle back at half the area's height, so at y 200 for a height of 400.
  if (_handle && _area) _handle->SetAnchoredPosition({0, _area->SizeDelta().y * 0.5f});
  ThrottleUp.Invoke();
}

}  // namespace Game::Presenters
