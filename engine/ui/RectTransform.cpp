#include "engine/ui/RectTransform.h"

#include <cmath>
#include <typeinfo>

#include "engine/core/Screen.h"
#include "engine/ui/Axis.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine {
using ui_axis::At;

Affine2 Affine2::Inverse() const {
  float det = A * D - B * C;
  if (std::fabs(det) < 1e-12f || !std::isfinite(det)) return {0, 0, 0, 0, 1e30f, 1e30f};
  float inv = 1.f / det;
  Affine2 r{D * inv, -B * inv, -C * inv, A * inv, 0, 0};
  r.Tx = -(r.A * Tx + r.C * Ty);
  r.Ty = -(r.B * Tx + r.D * Ty);
  return r;
}

RectTransform* RectTransform::Of(const SceneObject& o) {
  // The class is final and its type information is emitted once (with its first
  // out-of-line virtual), so comparing addresses is exact and avoids a name compare.
  const std::type_info& mine = typeid(RectTransform);
  for (auto& c : o.Components())
    if (&typeid(*c) == &mine && !c->EngineState().destroyed) return static_cast<RectTransform*>(c.get());
  return nullptr;
}

RectTransform& RectTransform::Ensure(SceneObject& o) {
  RectTransform* r = Of(o);
  return r ? *r : o.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
  UISystem::EnsureHooks();
  GetTransform().SetChangeWatch(UISystem::ChangeCounter());
}

void RectTransform::OnEnable() {
  GetTransform().SetChangeWatch(UISystem::ChangeCounter());
  UISystem::MarkDirty();
}

void RectTransform::OnDisable() { UISystem::MarkDirty(); }

void RectTransform::RemapReferences(const CloneMap&) {}

RectTransform* RectTransform::ParentRect() const {
  SceneObject* p = GetSceneObject().Parent();
  return p ? Of(*p) : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
  for (const RectTransform* r = this; r; r = r->ParentRect())
    if (r->_attached.value.canvas) return r->_attached.value.canvas;
  return nullptr;
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* found = nullptr;
  for (const RectTransform* r = this; r; r = r->ParentRect())
    if (r->_attached.value.canvas) found = r->_attached.value.canvas;
  return found;
}

bool RectTransform::IsCanvasRoot() const {
  Canvas* c = _attached.value.canvas;
  return c && c->IsRootCanvas();
}

Vec2 RectTransform::Size() const {
  if (IsCanvasRoot()) return _attached.value.canvas->CanvasSize();
  RectTransform* p = ParentRect();
  Vec2 ps = p ? p->Size() : Vec2{};
  return {ps.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x, ps.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

Rect RectTransform::GetRect() const {
  Vec2 s = Size();
  Vec2 pv = IsCanvasRoot() ? Vec2{0.5f, 0.5f} : _pivot;
  return {-pv.x * s.x, -pv.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
  RectTransform* p = ParentRect();
  if (!p) return {};
  Rect pr = p->GetRect();
  Vec2 a{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x, _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
  return {pr.X + pr.Width * a.x, pr.Y + pr.Height * a.y};
}

void RectTransform::Sync() const {
  if (IsCanvasRoot()) return;
  Vec3 lp = GetTransform().LocalPosition();
  if (lp == _mirror) return;
  Vec2 ref = AnchorReference();
  _anchored = {lp.x - ref.x, lp.y - ref.y};
  _z = lp.z;
  _mirror = lp;
}

void RectTransform::WriteTransform() {
  Transform& t = GetTransform();
  if (IsCanvasRoot()) {
    Canvas& c = *_attached.value.canvas;
    float sf = c.ScaleFactor();
    Vec3 centre{Screen::Width() * 0.5f, Screen::Height() * 0.5f, 0};
    if (t.Position() != centre) t.SetPosition(centre);
    Vec3 wantScale{sf, sf, sf};
    if (Transform* parent = t.Parent()) {
      Vec3 ps = parent->LossyScale();
      auto div = [](float a, float b) { return b == 0.f ? a : a / b; };
      wantScale = {div(sf, ps.x), div(sf, ps.y), div(sf, ps.z)};
    }
    if (t.LocalScale() != wantScale) t.SetLocalScale(wantScale);
    _mirror = t.LocalPosition();
    return;
  }
  Vec2 p = LocalPosition2D();
  Vec3 lp{p.x, p.y, _z};
  if (t.LocalPosition() != lp) t.SetLocalPosition(lp);
  _mirror = lp;
}

void RectTransform::Changed() {
  WriteTransform();
  UISystem::MarkDirty();
}

void RectTransform::SetAnchorMin(Vec2 v) {
  Sync();
  if (v == _anchorMin) return;
  _anchorMin = v;
  Changed();
}
void RectTransform::SetAnchorMax(Vec2 v) {
  Sync();
  if (v == _anchorMax) return;
  _anchorMax = v;
  Changed();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Sync();
  if (min == _anchorMin && max == _anchorMax) return;
  _anchorMin = min;
  _anchorMax = max;
  Changed();
}
void RectTransform::SetPivot(Vec2 v) {
  Sync();
  if (v == _pivot) return;
  _pivot = v;
  Changed();
}
Vec2 RectTransform::AnchoredPosition() const {
  Sync();
  return _anchored;
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
  Sync();
  if (v == _anchored) return;
  _anchored = v;
  Changed();
}
Vec3 RectTransform::AnchoredPosition3D() const {
  Sync();
  return {_anchored.x, _anchored.y, _z};
}
void RectTransform::SetAnchoredPosition3D(Vec3 v) {
  Sync();
  if (v.x == _anchored.x && v.y == _anchored.y && v.z == _z) return;
  _anchored = {v.x, v.y};
  _z = v.z;
  Changed();
}
void RectTransform::SetSizeDelta(Vec2 v) {
  Sync();
  if (v == _sizeDelta) return;
  _sizeDelta = v;
  Changed();
}

Vec2 RectTransform::OffsetMin() const {
  Sync();
  return {_anchored.x - _sizeDelta.x * _pivot.x, _anchored.y - _sizeDelta.y * _pivot.y};
}
Vec2 RectTransform::OffsetMax() const {
  Sync();
  return {_anchored.x + _sizeDelta.x * (1 - _pivot.x), _anchored.y + _sizeDelta.y * (1 - _pivot.y)};
}
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 d = v - OffsetMin();
  if (d == Vec2{}) return;
  _sizeDelta -= d;
  _anchored += Vec2{d.x * (1 - _pivot.x), d.y * (1 - _pivot.y)};
  Changed();
}
void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 d = v - OffsetMax();
  if (d == Vec2{}) return;
  _sizeDelta += d;
  _anchored += Vec2{d.x * _pivot.x, d.y * _pivot.y};
  Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int a = static_cast<int>(axis);
  RectTransform* p = ParentRect();
  Vec2 ps = p ? p->Size() : Vec2{};
  Vec2 sd = _sizeDelta;
  At(sd, a) = size - At(ps, a) * (At(_anchorMax, a) - At(_anchorMin, a));
  SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  Sync();
  int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float anchor = end ? 1.f : 0.f;
  Vec2 amin = _anchorMin, amax = _anchorMax, sd = _sizeDelta, ap = _anchored;
  At(amin, a) = anchor;
  At(amax, a) = anchor;
  At(sd, a) = size;
  At(ap, a) = end ? -inset - size * (1 - At(_pivot, a)) : inset + size * At(_pivot, a);
  if (amin == _anchorMin && amax == _anchorMax && sd == _sizeDelta && ap == _anchored) return;
  _anchorMin = amin;
  _anchorMax = amax;
  _sizeDelta = sd;
  _anchored = ap;
  Changed();
}

Affine2 RectTransform::WorldMatrix() const {
  if (IsCanvasRoot()) {
    float sf = _attached.value.canvas->ScaleFactor();
    return {sf, 0, 0, sf, Screen::Width() * 0.5f, Screen::Height() * 0.5f};
  }
  Sync();
  const Transform& t = GetTransform();
  Quat q = t.LocalRotation();
  Vec3 s = t.LocalScale();
  Vec3 ex = q * Vec3{1, 0, 0}, ey = q * Vec3{0, 1, 0};
  Vec2 p = LocalPosition2D();
  Affine2 local{ex.x * s.x, ex.y * s.x, ey.x * s.y, ey.y * s.y, p.x, p.y};
  RectTransform* parent = ParentRect();
  return parent ? parent->WorldMatrix() * local : local;
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  Affine2 m = WorldMatrix();
  Rect r = GetRect();
  out[0] = m.Apply({r.XMin(), r.YMin()});
  out[1] = m.Apply({r.XMin(), r.YMax()});
  out[2] = m.Apply({r.XMax(), r.YMax()});
  out[3] = m.Apply({r.XMax(), r.YMin()});
}

Rect RectTransform::ScreenRect() const {
  Vec2 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

Vec2 RectTransform::ScreenCenter() const { return WorldMatrix().Apply(GetRect().Center()); }

bool RectTransform::ScreenPointToLocal(Vec2 screenPoint, Vec2& local) const {
  Affine2 m = WorldMatrix();
  float det = m.A * m.D - m.B * m.C;
  if (std::fabs(det) < 1e-12f || !std::isfinite(det)) return false;
  local = m.Inverse().Apply(screenPoint);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
  Vec2 local;
  return ScreenPointToLocal(screenPoint, local) && GetRect().Contains(local);
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const { return WorldMatrix().Apply(local); }

}  // namespace engine
