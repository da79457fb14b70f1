/*
 * Keeps a value from 0 to 1 and shows it by setting the handle's anchors within its parent, which
 * serves as the track. Input and code both change the value through Set, which snaps it, moves the
 * handle and then notifies if asked. A press decides whether a following drag may move the handle:
 * OnPointerDown records the grip in _onHandle and _offset, and OnDrag relies on both.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Axis.h"
#include "engine/ui/RectTransform.h"

namespace engine {
using ui_axis::At;

int Scrollbar::Axis() const {
  return _direction == ScrollbarDirection::LeftToRight || _direction == ScrollbarDirection::RightToLeft ? 0 : 1;
}
bool Scrollbar::Reversed() const {
  return _direction == ScrollbarDirection::RightToLeft || _direction == ScrollbarDirection::TopToBottom;
}

float Scrollbar::Stepped(float v) const {
  if (std::isnan(v)) v = 0;
  v = std::clamp(v, 0.f, 1.f);
  // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. Step counts of 0 and 1 leave the value
  // continuous.
  if (_steps > 1) v = std::round(v * (_steps - 1)) / (_steps - 1);
  return v;
}

void Scrollbar::Set(float v, bool notify) {
  v = Stepped(v);
  // Compared after snapping, so dragging within one step raises no events.
  if (v == _value) return;
  _value = v;
  UpdateVisuals();
  if (notify) OnValueChanged.Invoke(_value);
}

void Scrollbar::SetSize(float s) {
  _size = std::isnan(s) ? 0.f : std::clamp(s, 0.f, 1.f);
  UpdateVisuals();
}
void Scrollbar::SetNumberOfSteps(int n) {
  _steps = std::clamp(n, 0, 11);
  // Snaps the present value to the new steps, notifying if that changes it.
  Set(_value, true);
  UpdateVisuals();
}
void Scrollbar::SetDirection(ScrollbarDirection d) {
  _direction = d;
  UpdateVisuals();
}
void Scrollbar::SetHandleRect(RectTransform* r) {
  _handle.Reset(r);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = _handle.Get();
  if (!h) return;
  int a = Axis();
  // Only the track not covered by the handle is travelled. Value 0.25 with size 0.2 gives movement
  // 0.2 and anchors 0.2 to 0.4, or 0.6 to 0.8 when reversed.
  float movement = _value * (1 - _size);
  Vec2 amin{0, 0}, amax{1, 1};
  if (Reversed()) {
    At(amin, a) = 1 - movement - _size;
    At(amax, a) = 1 - movement;
  } else {
    At(amin, a) = movement;
    At(amax, a) = movement + _size;
  }
  h->SetAnchors(amin, amax);
}

bool Scrollbar::MayDrag(const PointerEventData& e) const {
  return IsActiveAndEnabled() && IsInteractable() && e.Button == PointerButton::Left;
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
  RectTransform* h = _handle.Get();
  RectTransform* track = h ? h->ParentRect() : nullptr;
  if (!track) return;
  Vec2 local;
  if (!track->ScreenPointToLocal(e.Position, local)) return;
  int a = Axis();
  Rect r = track->GetRect();
  float remaining = At(r.Size(), a) * (1 - _size);
  // A handle that fills the track has nowhere to go, and the division below needs free length.
  if (remaining <= 0) return;
  // Where the handle's lower corner would be, as a share of the free track length.
  float handleLength = At(r.Size(), a) * _size;
  // On a track of 200 with size 0.2, a centred grip 120 from the lower end gives a corner at 100
  // and a value of 100 / 160 = 0.625.
  float corner = At(local - _offset, a) - At(r.Min(), a) - handleLength * 0.5f;
  float v = corner / remaining;
  SetValue(Reversed() ? 1 - v : v);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  if (!MayDrag(e)) return;
  Selectable::OnPointerDown(e);
  _onHandle = false;
  _offset = {};
  RectTransform* h = _handle.Get();
  if (!h) return;
  Vec2 local;
  if (h->ContainsScreenPoint(e.Position) && h->ScreenPointToLocal(e.Position, local)) {
    _onHandle = true;
    // Remembers where the handle was gripped, so it does not jump to centre itself under the
    // pointer.
    _offset = local - h->GetRect().Center();
    return;
  }
  // A press on the track pages towards it.
  RectTransform* track = h->ParentRect();
  if (!track || !track->ScreenPointToLocal(e.Position, local)) return;
  Vec2 handleCentre;
  track->ScreenPointToLocal(h->ScreenCenter(), handleCentre);
  int a = Axis();
  float dir = At(local, a) < At(handleCentre, a) ? -1.f : 1.f;
  if (Reversed()) dir = -dir;
  float step = _steps > 1 ? 1.f / (_steps - 1) : _size;
  // The minimum lets a press still move the value when the size is zero. _onHandle stays false, so
  // dragging on from here does nothing.
  SetValue(_value + dir * std::max(step, 0.01f));
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  if (!MayDrag(e) || !_onHandle) return;
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (MayDrag(e) && _onHandle) UpdateDrag(e);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Scrollbar::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(_handle);
}

}  // namespace engine
