/*
 * Holds the colour state of a drawn element and registers the element with its RectTransform while
 * enabled. Enabling, disabling and a changed raycast target mark the UI system dirty; colour, tint
 * and material changes do not.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Graphic::SetColor(const engine::Color& c) {
  _color = c;
}
void Graphic::SetAlpha(float a) {
  engine::Color c = _color;
  c.a = a;
  SetColor(c);
}
void Graphic::SetRaycastTarget(bool v) {
  if (v == _raycastTarget) return;
  _raycastTarget = v;
  UISystem::MarkDirty();
}
void Graphic::SetMaterial(std::string name) {
  _material = std::move(name);
}
void Graphic::SetTint(const engine::Color& c) {
  _tint = c;
}

RectTransform& Graphic::GetRectTransform() const { return RectTransform::Ensure(GetSceneObject()); }
Canvas* Graphic::GetCanvas() const { return GetRectTransform().GetCanvas(); }

// Group alpha scales only the alpha: 0.8 with tint alpha 1 under groups of 0.5 gives 0.4.
engine::Color Graphic::EffectiveColor() const {
  CanvasGroup::Effect g = CanvasGroup::Combined(GetSceneObject());
  return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * g.alpha};
}

void Graphic::Awake() { GetRectTransform(); }
void Graphic::OnEnable() {
  GetRectTransform().AttachedComponents().graphic = this;
  UISystem::MarkDirty();
}
void Graphic::OnDisable() {
  // The slot is cleared only if it still holds this graphic, as another one enabled later may have
  // taken it.
  if (RectTransform* r = RectTransform::Of(GetSceneObject()))
    if (r->AttachedComponents().graphic == this) r->AttachedComponents().graphic = nullptr;
  UISystem::MarkDirty();
}

}  // namespace engine
