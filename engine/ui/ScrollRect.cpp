/*
 * Moves a content rect inside a viewport by writing its anchored position. Content and view are
 * compared as boxes in the viewport's space, and CalculateOffset gives the shift that would bring
 * the content back over the view. While a drag places the content, LateUpdate measures its speed;
 * after release LateUpdate runs the glide or the spring, then refreshes the bars and reports a
 * changed normalized position. The flag _updatingBars is shared by the bar listeners and
 * UpdateScrollbars, so a bar's own change is not written straight back to it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Axis.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {
using ui_axis::At;
namespace {

// A critically damped spring towards target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 for any positive x, so a long frame cannot make
  // the spring blow up.
  float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // A step that reaches or crosses the target ends exactly on it with no speed left, so the spring
  // does not swing to the other side.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

// Turns an overshoot into the smaller distance the content really moves past the edge, with the
// same sign. It flattens out towards viewSize: with a view of 400, an overshoot of 200 gives (1 -
// 1 / 1.275) * 400, about 86.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}
}  // namespace

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = _viewport.Get()) return v;
  return RectTransform::Of(GetSceneObject());
}

// A rate that is not finite falls back to the default. 0 stops the glide on its first frame, 1
// never slows it.
void ScrollRect::SetDecelerationRate(float d) { _deceleration = std::isfinite(d) ? std::clamp(d, 0.f, 1.f) : 0.135f; }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* v = Viewport();
  if (!v) return {};
  Rect r = v->GetRect();
  return {r.Min(), r.Max()};
}

// Maps all four corners, so rotated or scaled content yields its bounding box in the viewport's
// space. The bounds are empty when a rect is missing or the viewport is scaled to nothing.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* c = _content.Get();
  RectTransform* v = Viewport();
  if (!c || !v) return {};
  Vec2 corners[4];
  c->GetWorldCorners(corners);
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (Vec2 p : corners) {
    Vec2 local;
    if (!v->ScreenPointToLocal(p, local)) return {};
    b.min = {std::min(b.min.x, local.x), std::min(b.min.y, local.y)};
    b.max = {std::max(b.max.x, local.x), std::max(b.max.y, local.y)};
  }
  // Content smaller than the view is treated as filling it, around its pivot.
  Bounds view = ViewBounds();
  Vec2 pivot = c->Pivot();
  for (int a = 0; a < 2; ++a) {
    // A view of 400 with content of 300 and pivot 0.25 moves min down by 25 and max up by 75. The
    // sizes then match, so small content has nothing to scroll.
    float diff = At(view.Size(), a) - At(b.Size(), a);
    if (diff > 0) {
      At(b.min, a) -= diff * At(pivot, a);
      At(b.max, a) += diff * (1 - At(pivot, a));
    }
  }
  return b;
}

// The correction needed if the content were first moved by delta; zero on an axis that is switched
// off or already covers the view. Only one edge per axis is corrected, the left or the top one
// being tested first.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (_movement == ScrollMovement::Unrestricted) return offset;
  Bounds view = ViewBounds(), content = ContentBounds();
  Vec2 min = content.min + delta, max = content.max + delta;
  if (_horizontal) {
    if (min.x > view.min.x)
      offset.x = view.min.x - min.x;
    else if (max.x < view.max.x)
      offset.x = view.max.x - max.x;
  }
  if (_vertical) {
    if (max.y < view.max.y)
      offset.y = view.max.y - max.y;
    else if (min.y > view.min.y)
      offset.y = view.min.y - min.y;
  }
  return offset;
}

// Keeps the current position on a switched-off axis, so callers may pass both axes without
// checking.
void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
  RectTransform* c = _content.Get();
  if (!c) return;
  Vec2 cur = c->AnchoredPosition();
  if (!_horizontal) p.x = cur.x;
  if (!_vertical) p.y = cur.y;
  if (p != cur) c->SetAnchoredPosition(p);
}

float ScrollRect::HorizontalNormalizedPosition() const {
  Bounds view = ViewBounds(), content = ContentBounds();
  float hidden = content.Size().x - view.Size().x;
  // Nothing is hidden, so the division below would be by about zero; the answer is one end or the
  // other.
  if (hidden <= 0.001f) return view.min.x > content.min.x ? 1.f : 0.f;
  return (view.min.x - content.min.x) / hidden;
}

float ScrollRect::VerticalNormalizedPosition() const {
  Bounds view = ViewBounds(), content = ContentBounds();
  float hidden = content.Size().y - view.Size().y;
  if (hidden <= 0.001f) return view.min.y > content.min.y ? 1.f : 0.f;
  return (view.min.y - content.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalized(p.x, 0);
  SetNormalized(p.y, 1);
}

// Inverts the normalized getters. With view 400, content 1000 and value 0.25, the content's lower
// end must lie 0.25 * 600 = 150 below the view's. The position is written directly, so this also
// moves an axis switched off for dragging, and the value is not clamped. Clearing the speed keeps
// a running glide from carrying the content away again.
void ScrollRect::SetNormalized(float value, int axis) {
  RectTransform* c = _content.Get();
  if (!c || std::isnan(value)) return;
  Bounds view = ViewBounds(), content = ContentBounds();
  float hidden = At(content.Size(), axis) - At(view.Size(), axis);
  float minPosition = At(view.min, axis) - value * hidden;
  Vec2 p = c->AnchoredPosition();
  float shift = minPosition - At(content.min, axis);
  if (std::fabs(shift) > 0.01f) {
    At(p, axis) += shift;
    c->SetAnchoredPosition(p);
    At(_velocity, axis) = 0;
  }
  UpdateScrollbars();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  // A press stops the glide at once, before it is known whether a drag will follow.
  if (e.Button == PointerButton::Left) _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* v = Viewport();
  if (e.Button != PointerButton::Left || !IsActiveAndEnabled() || !_content || !v) return;
  // From where the finger went down, so the content stays under it past the drag threshold.
  if (!v->ScreenPointToLocal(e.PressPosition, _pointerStart)) return;
  _contentStart = _content->AnchoredPosition();
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* v = Viewport();
  if (!_dragging || e.Button != PointerButton::Left || !IsActiveAndEnabled() || !_content || !v) return;
  Vec2 local;
  if (!v->ScreenPointToLocal(e.Position, local)) return;
  // Measured from the start of the drag, not from the last event, so earlier edge corrections do
  // not add up.
  Vec2 position = _contentStart + (local - _pointerStart);
  Vec2 offset = CalculateOffset(position - _content->AnchoredPosition());
  // This puts the content exactly on the edge; Elastic then gives back a damped part. An offset of
  // -200 in a view of 400 leaves it about 86 past the edge.
  position += offset;
  if (_movement == ScrollMovement::Elastic) {
    Bounds view = ViewBounds();
    for (int a = 0; a < 2; ++a)
      if (At(offset, a) != 0) At(position, a) -= RubberDelta(At(offset, a), At(view.Size(), a));
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.Button == PointerButton::Left) _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!IsActiveAndEnabled() || !_content) return;
  Vec2 delta = e.ScrollDelta;
  // Lets a plain vertical wheel move a view that scrolls only sideways.
  if (_horizontal && !_vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta = {delta.y, 0};
  Vec2 position = _content->AnchoredPosition() + Vec2{delta.x, -delta.y} * _sensitivity;
  // Elastic may overshoot here; LateUpdate springs it back.
  if (_movement == ScrollMovement::Clamped) position += CalculateOffset(position - _content->AnchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateScrollbars();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = _content.Get();
  if (!c) return;
  float dt = Time::UnscaledDeltaTime();
  Vec2 offset = CalculateOffset({});
  // A non-zero offset alone is enough to run this, so content left off the edge by a resize
  // returns without any speed.
  if (!_dragging && dt > 0 && (offset != Vec2{} || _velocity != Vec2{})) {
    Vec2 position = c->AnchoredPosition();
    for (int a = 0; a < 2; ++a) {
      float& vel = At(_velocity, a);
      if (_movement == ScrollMovement::Elastic && At(offset, a) != 0) {
        float p = At(position, a);
        // The spring takes over the glide's speed, so content running past an edge slows and turns
        // back without a jerk.
        At(position, a) = SmoothDamp(p, p + At(offset, a), vel, _elasticity, dt);
        if (std::fabs(vel) < 1) vel = 0;
      } else if (_inertia) {
        // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, a
        // speed of 1000 drops to 135 after one second. Below 1 it is cut to zero, or the glide
        // would creep on.
        vel *= std::pow(_deceleration, dt);
        if (std::fabs(vel) < 1) vel = 0;
        At(position, a) += vel * dt;
      } else {
        vel = 0;
      }
    }
    if (_movement == ScrollMovement::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (_dragging && _inertia && dt > 0) {
    Vec2 now = c->AnchoredPosition();
    Vec2 v = (now - _prevPosition) / dt;
    // Blends in the newest speed, about 16% at a dt of 0.016, so one uneven frame does not decide
    // the glide, while holding still before release lets it fade.
    _velocity = Vec2::Lerp(_velocity, v, std::min(1.f, dt * 10));
  }
  _prevPosition = c->AnchoredPosition();
  UpdateScrollbars();
  Vec2 n = NormalizedPosition();
  if (n != _lastNormalized) {
    // The first pass only records the position; listeners hear of later changes.
    bool first = _lastNormalized == Vec2{-1, -1};
    _lastNormalized = n;
    if (!first) OnValueChanged.Invoke(n);
  }
}

void ScrollRect::UpdateScrollbars() {
  if (_updatingBars) return;
  _updatingBars = true;
  Bounds view = ViewBounds(), content = ContentBounds();
  Vec2 offset = CalculateOffset({});
  if (Scrollbar* h = _hBar.Get()) {
    // The handle shrinks while the content is stretched past an edge: view 400 and content 1000
    // give 0.4, but 0.3 when 100 past it.
    float size = content.Size().x > 0 ? (view.Size().x - std::fabs(offset.x)) / content.Size().x : 1.f;
    h->SetSize(size);
    h->SetValueWithoutNotify(HorizontalNormalizedPosition());
  }
  if (Scrollbar* v = _vBar.Get()) {
    float size = content.Size().y > 0 ? (view.Size().y - std::fabs(offset.y)) / content.Size().y : 1.f;
    v->SetSize(size);
    v->SetValueWithoutNotify(VerticalNormalizedPosition());
  }
  _updatingBars = false;
}

// Replaces the bar in a slot and moves the listener along with it. The listener holds a Ref and
// checks it, since the bar may outlive this object.
void ScrollRect::Bind(Ref<Scrollbar>& slot, int& listener, Scrollbar* bar, int axis) {
  if (Scrollbar* old = slot.Get()) old->OnValueChanged.RemoveListener(listener);
  listener = 0;
  slot.Reset(bar);
  if (!bar) return;
  Ref<ScrollRect> self(this);
  listener = bar->OnValueChanged.AddListener([self, axis](float v) {
    if (ScrollRect* s = self.Get())
      if (!s->_updatingBars) {
        // Makes the UpdateScrollbars call inside SetNormalized return at once, so the bar being
        // moved is not rewritten in the middle of its own event.
        s->_updatingBars = true;
        s->SetNormalized(v, axis);
        s->_updatingBars = false;
      }
  });
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) { Bind(_hBar, _hListener, s, 0); }
void ScrollRect::SetVerticalScrollbar(Scrollbar* s) { Bind(_vBar, _vListener, s, 1); }

void ScrollRect::OnDisable() {
  _dragging = false;
  _velocity = {};
}

void ScrollRect::OnDestroy() {
  // The bars may belong to other objects, so they must not keep these listeners.
  if (Scrollbar* h = _hBar.Get()) h->OnValueChanged.RemoveListener(_hListener);
  if (Scrollbar* v = _vBar.Get()) v->OnValueChanged.RemoveListener(_vListener);
}

void ScrollRect::RemapReferences(const CloneMap& map) {
  map.Remap(_content);
  map.Remap(_viewport);
  // Remapped in locals, because Bind starts by removing the slot's listener, and the copied slots
  // and numbers must be cleared before that.
  Ref<Scrollbar> h = _hBar, v = _vBar;
  map.Remap(h);
  map.Remap(v);
  // The copy's listeners are its own; the original's stay with the original.
  _hBar = nullptr;
  _vBar = nullptr;
  _hListener = _vListener = 0;
  SetHorizontalScrollbar(h.Get());
  SetVerticalScrollbar(v.Get());
}

}  // namespace engine
