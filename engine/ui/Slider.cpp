/*
 * Turns pointer positions into a clamped value and shows that value through the anchors of the
 * fill and handle. A press or drag goes through MayDrag and UpdateDrag to SetNormalizedValue, and
 * from there to Set, which stores the value, moves the visuals and then tells listeners. The
 * offset taken at press time is used by the drags that follow it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Axis.h"
#include "engine/ui/RectTransform.h"

namespace engine {
using ui_axis::At;

int Slider::Axis() const {
  return _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft ? 0 : 1;
}
bool Slider::Reversed() const {
  return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
}

float Slider::Clamp(float v) const {
  // NaN compares false with everything and would pass through the clamp, so it becomes the minimum
  // first. The bounds are ordered here because a slider may have its minimum above its maximum.
  if (std::isnan(v)) v = _min;
  float lo = std::min(_min, _max), hi = std::max(_min, _max);
  v = std::clamp(v, lo, hi);
  if (_whole) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  if (v == _value) return;
  _value = v;
  UpdateVisuals();
  if (notify) OnValueChanged.Invoke(_value);
}

void Slider::SetMinValue(float v) {
  _min = std::isfinite(v) ? v : 0.f;
  Set(_value, true);
  // Set returns early when the value is unchanged, yet the new range still moves its position: 5
  // sits at 0.5 in 0..10 but at 0.25 in 0..20.
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  _max = std::isfinite(v) ? v : 1.f;
  Set(_value, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool w) {
  _whole = w;
  Set(_value, true);
  UpdateVisuals();
}
void Slider::SetDirection(SliderDirection d) {
  _direction = d;
  UpdateVisuals();
}
void Slider::SetFillRect(RectTransform* r) {
  _fill.Reset(r);
  UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
  _handle.Reset(r);
  UpdateVisuals();
}

float Slider::NormalizedValue() const {
  if (_max == _min) return 0;
  // Also works for a descending range: with min 10, max 0 and value 4 this is -6 / -10 = 0.6.
  return std::clamp((_value - _min) / (_max - _min), 0.f, 1.f);
}
void Slider::SetNormalizedValue(float n) {
  if (std::isnan(n)) n = 0;
  SetValue(_min + (_max - _min) * std::clamp(n, 0.f, 1.f));
}

void Slider::UpdateVisuals() {
  int a = Axis();
  float n = NormalizedValue();
  if (RectTransform* f = _fill.Get()) {
    Vec2 amin{0, 0}, amax{1, 1};
    if (Reversed())
      At(amin, a) = 1 - n;
    else
      At(amax, a) = n;
    f->SetAnchors(amin, amax);
  }
  if (RectTransform* h = _handle.Get()) {
    Vec2 amin{0, 0}, amax{1, 1};
    At(amin, a) = At(amax, a) = Reversed() ? 1 - n : n;
    h->SetAnchors(amin, amax);
  }
}

bool Slider::MayDrag(const PointerEventData& e) const {
  return IsActiveAndEnabled() && IsInteractable() && e.Button == PointerButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* track = nullptr;
  // Positions are measured in the handle's parent, or in the fill's parent when there is no
  // handle; with neither, dragging does nothing.
  if (RectTransform* h = _handle.Get()) track = h->ParentRect();
  if (!track)
    if (RectTransform* f = _fill.Get()) track = f->ParentRect();
  if (!track) return;
  Vec2 local;
  if (!track->ScreenPointToLocal(e.Position, local)) return;
  local -= _offset;
  Rect r = track->GetRect();
  int a = Axis();
  float size = At(r.Size(), a);
  if (size <= 0) return;
  float n = std::clamp((At(local, a) - At(r.Min(), a)) / size, 0.f, 1.f);
  SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!MayDrag(e)) return;
  Selectable::OnPointerDown(e);
  _offset = {};
  if (RectTransform* h = _handle.Get()) {
    Vec2 local;
    if (h->ContainsScreenPoint(e.Position) && h->ScreenPointToLocal(e.Position, local)) {
      // Grabbing the handle keeps it where it was grabbed instead of jumping.
      _offset = local - h->GetRect().Center();
      // The value stays as it is until the first drag, which subtracts the offset.
      return;
    }
  }
  UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (MayDrag(e)) UpdateDrag(e);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings the stored value into range without notifying listeners.
  _value = Clamp(_value);
  UpdateVisuals();
}

void Slider::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(_fill);
  map.Remap(_handle);
}

}  // namespace engine
