/*
 * Keeps a canvas's sorting and scaling settings and works out the scale factor and canvas size on
 * demand. Nesting is found by walking up the scene parents and reading the canvas slot of their
 * RectTransforms. OnEnable fills that slot and OnDisable empties it, so a disabled parent canvas
 * does not count and the one below it can act as root.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::SetSortingOrder(int order) {
  if (order == _sortingOrder) return;
  _sortingOrder = order;
  UISystem::MarkDirty();
}
void Canvas::SetOverrideSorting(bool v) {
  if (v == _overrideSorting) return;
  _overrideSorting = v;
  UISystem::MarkDirty();
}
void Canvas::SetScaleMode(CanvasScaleMode m) {
  _scaleMode = m;
  UISystem::MarkDirty();
}
void Canvas::SetReferenceResolution(Vec2 r) {
  // Zero and negative sizes become 1, because ScaleFactor divides by both sides.
  _referenceResolution = {std::max(r.x, 1.f), std::max(r.y, 1.f)};
  UISystem::MarkDirty();
}
void Canvas::SetMatchWidthOrHeight(float m) {
  _match = std::isfinite(m) ? std::clamp(m, 0.f, 1.f) : 0.f;
  UISystem::MarkDirty();
}
void Canvas::SetScaleFactor(float f) {
  _scaleFactor = (std::isfinite(f) && f > 1e-4f) ? f : 1.f;
  UISystem::MarkDirty();
}

float Canvas::ScaleFactor() const {
  if (!IsRootCanvas()) {
    const RectTransform* r = GetRectTransform().ParentRect();
    Canvas* root = r ? r->RootCanvas() : nullptr;
    return root ? root->ScaleFactor() : _scaleFactor;
  }
  if (_scaleMode == CanvasScaleMode::ConstantPixelSize) return _scaleFactor;
  float lw = std::log2(Screen::Width() / _referenceResolution.x);
  float lh = std::log2(Screen::Height() / _referenceResolution.y);
  // Blends in log space, so doubling and halving weigh the same: 3840x1080 against 1920x1080 gives
  // lw 1 and lh 0, and a match of 0.5 yields about 1.41.
  return std::exp2(lw + (lh - lw) * _match);
}

bool Canvas::IsRootCanvas() const {
  for (SceneObject* p = GetSceneObject().Parent(); p; p = p->Parent())
    if (RectTransform* r = RectTransform::Of(*p))
      if (r->AttachedComponents().canvas) return false;
  return true;
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  for (SceneObject* p = GetSceneObject().Parent(); p; p = p->Parent())
    if (RectTransform* r = RectTransform::Of(*p))
      if (r->AttachedComponents().canvas) root = r->AttachedComponents().canvas;
  return root;
}

Vec2 Canvas::CanvasSize() const {
  float sf = ScaleFactor();
  return {Screen::Width() / sf, Screen::Height() / sf};
}

RectTransform& Canvas::GetRectTransform() const {
  return RectTransform::Ensure(GetSceneObject());
}

void Canvas::Awake() {
  UISystem::EnsureHooks();
  GetRectTransform();
}

void Canvas::OnEnable() {
  GetRectTransform().AttachedComponents().canvas = this;
  UISystem::AddCanvas(*this);
  GetRectTransform().WriteTransform();
}

void Canvas::OnDisable() {
  // Clears the slot only while it still holds this canvas, so another canvas that took it is kept.
  if (RectTransform* r = RectTransform::Of(GetSceneObject()))
    if (r->AttachedComponents().canvas == this) r->AttachedComponents().canvas = nullptr;
  UISystem::RemoveCanvas(*this);
}

}  // namespace engine
