#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void RectMask2D::SetPadding(Vec4 p) {
  if (p == _padding) return;
  _padding = p;
  UISystem::MarkDirty();
}

Rect RectMask2D::ClipRect() const {
  RectTransform* r = RectTransform::Of(GetSceneObject());
  if (!r) return {};
  Rect local = r->GetRect();
  Rect padded = Rect::MinMax(local.XMin() + _padding.x, local.YMin() + _padding.y, local.XMax() - _padding.z,
                             local.YMax() - _padding.w);
  if (padded.Width < 0) padded.Width = 0;
  if (padded.Height < 0) padded.Height = 0;
  Affine2 m = r->WorldMatrix();
  Vec2 c[4] = {m.Apply(padded.Min()), m.Apply({padded.XMin(), padded.YMax()}), m.Apply(padded.Max()),
               m.Apply({padded.XMax(), padded.YMin()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

void RectMask2D::Awake() { RectTransform::Ensure(GetSceneObject()); }
void RectMask2D::OnEnable() {
  RectTransform::Ensure(GetSceneObject()).AttachedComponents().mask = this;
  UISystem::MarkDirty();
}
void RectMask2D::OnDisable() {
  if (RectTransform* r = RectTransform::Of(GetSceneObject()))
    if (r->AttachedComponents().mask == this) r->AttachedComponents().mask = nullptr;
  UISystem::MarkDirty();
}

}  // namespace engine
