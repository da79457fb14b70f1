/*
 * Sets the object's own rect to the minimum or preferred size that LayoutUtility reports, one axis
 * per call. It is registered as a layout controller only while enabled, and changing a mode just
 * marks the layout dirty, so the size follows when Fit next runs.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
  _horizontal = m;
  UISystem::MarkLayoutDirty();
}
void ContentSizeFitter::SetVerticalFit(FitMode m) {
  _vertical = m;
  UISystem::MarkLayoutDirty();
}

void ContentSizeFitter::Fit(int axis) {
  FitMode mode = axis == 0 ? _horizontal : _vertical;
  // The rect keeps whatever size it has on this axis.
  if (mode == FitMode::Unconstrained) return;
  RectTransform& r = RectTransform::Ensure(GetSceneObject());
  float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(r, axis) : LayoutUtility::GetPreferredSize(r, axis);
  r.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::Awake() { RectTransform::Ensure(GetSceneObject()); }
void ContentSizeFitter::OnEnable() { UISystem::AddLayoutController(*this); }
void ContentSizeFitter::OnDisable() { UISystem::RemoveLayoutController(*this); }

}  // namespace engine
