#include "engine/ui/LayoutGroup.h"

#include "engine/ui/Axis.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
using ui_axis::At;

LayoutGroup::LayoutGroup(const LayoutGroup& o)
    : Component(o), ILayoutElement(o), ILayoutController(o), _padding(o._padding), _childAlignment(o._childAlignment) {}

RectTransform& LayoutGroup::GetRectTransform() const { return RectTransform::Ensure(GetSceneObject()); }

void LayoutGroup::SetPadding(const RectOffset& p) { SetProperty(_padding, p); }
void LayoutGroup::SetChildAlignment(TextAnchor a) { SetProperty(_childAlignment, a); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
  _rectChildren.clear();
  for (auto& ch : GetSceneObject().Children()) {
    if (!ch->ActiveSelf() || ch->IsBuilding()) continue;
    RectTransform* r = RectTransform::Of(*ch);
    if (!r || !r->Enabled() || LayoutUtility::IgnoresLayout(*r)) continue;
    _rectChildren.push_back(r);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  At(_totalMin, axis) = totalMin;
  At(_totalPreferred, axis) = totalPreferred;
  At(_totalFlexible, axis) = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  int a = static_cast<int>(_childAlignment);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
  float available = At(GetRectTransform().Size(), axis);
  float surplus = available - required;
  return (axis == 0 ? _padding.Left : _padding.Top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& rect, int axis, float pos) {
  SetChildAlongAxisWithScale(rect, axis, pos, 1.f);
}
void LayoutGroup::SetChildAlongAxis(RectTransform& rect, int axis, float pos, float size) {
  SetChildAlongAxisWithScale(rect, axis, pos, size, 1.f);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& rect, int axis, float pos, float scaleFactor) {
  SetChildAlongAxisWithScale(rect, axis, pos, At(rect.SizeDelta(), axis), scaleFactor);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& rect, int axis, float pos, float size, float scaleFactor) {
  Vec2 amin = rect.AnchorMin(), amax = rect.AnchorMax();
  At(amin, axis) = axis == 0 ? 0.f : 1.f;
  At(amax, axis) = axis == 0 ? 0.f : 1.f;
  rect.SetAnchors(amin, amax);
  Vec2 sd = rect.SizeDelta();
  At(sd, axis) = size;
  rect.SetSizeDelta(sd);
  Vec2 ap = rect.AnchoredPosition();
  Vec2 pivot = rect.Pivot();
  At(ap, axis) = axis == 0 ? pos + size * pivot.x * scaleFactor : -pos - size * (1 - pivot.y) * scaleFactor;
  rect.SetAnchoredPosition(ap);
}

void LayoutGroup::SetDirty() { UISystem::MarkLayoutDirty(); }

void LayoutGroup::Awake() { GetRectTransform(); }
void LayoutGroup::OnEnable() { UISystem::AddLayoutController(*this); }
void LayoutGroup::OnDisable() { UISystem::RemoveLayoutController(*this); }

}  // namespace engine
