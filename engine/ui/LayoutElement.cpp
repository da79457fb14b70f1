#include "engine/ui/LayoutElement.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
float Checked(float v) { return std::isfinite(v) ? v : -1.f; }

template <class Get>
float Query(const RectTransform& rect, float fallback, Get get) {
  float best = fallback;
  int bestPriority = -2147483647;
  for (auto& c : rect.GetSceneObject().Components()) {
    if (c->EngineState().destroyed || !c->Enabled()) continue;
    auto* e = dynamic_cast<ILayoutElement*>(c.get());
    if (!e) continue;
    float v = get(*e);
    if (v < 0 || !std::isfinite(v)) continue;
    int p = e->LayoutPriority();
    if (p > bestPriority) {
      bestPriority = p;
      best = v;
    } else if (p == bestPriority && v > best) {
      best = v;
    }
  }
  return best;
}
}  // namespace

void LayoutElement::SetMinWidth(float v) {
  _minWidth = Checked(v);
  UISystem::MarkLayoutDirty();
}
void LayoutElement::SetPreferredWidth(float v) {
  _preferredWidth = Checked(v);
  UISystem::MarkLayoutDirty();
}
void LayoutElement::SetFlexibleWidth(float v) {
  _flexibleWidth = Checked(v);
  UISystem::MarkLayoutDirty();
}
void LayoutElement::SetMinHeight(float v) {
  _minHeight = Checked(v);
  UISystem::MarkLayoutDirty();
}
void LayoutElement::SetPreferredHeight(float v) {
  _preferredHeight = Checked(v);
  UISystem::MarkLayoutDirty();
}
void LayoutElement::SetFlexibleHeight(float v) {
  _flexibleHeight = Checked(v);
  UISystem::MarkLayoutDirty();
}
void LayoutElement::SetLayoutPriority(int p) {
  _priority = p;
  UISystem::MarkLayoutDirty();
}
void LayoutElement::SetIgnoreLayout(bool v) {
  _ignore = v;
  UISystem::MarkLayoutDirty();
}
void LayoutElement::OnEnable() { UISystem::MarkLayoutDirty(); }
void LayoutElement::OnDisable() { UISystem::MarkLayoutDirty(); }

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return Query(rect, 0.f, [axis](const ILayoutElement& e) { return axis == 0 ? e.MinWidth() : e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  float pref = Query(rect, 0.f, [axis](const ILayoutElement& e) { return axis == 0 ? e.PreferredWidth() : e.PreferredHeight(); });
  return std::max(pref, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return Query(rect, 0.f, [axis](const ILayoutElement& e) { return axis == 0 ? e.FlexibleWidth() : e.FlexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  for (auto& c : rect.GetSceneObject().Components()) {
    if (c->EngineState().destroyed || !c->Enabled()) continue;
    if (auto* i = dynamic_cast<ILayoutIgnorer*>(c.get()); i && i->IgnoreLayout()) return true;
  }
  return false;
}

void LayoutRebuilder::ForceRebuild(RectTransform& root) { UISystem::RunLayout(&root); }
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform&) { UISystem::MarkLayoutDirty(); }

}  // namespace engine
