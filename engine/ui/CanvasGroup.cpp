/*
 * Stores one group's settings and folds the groups on and above an object into a single effect.
 * OnEnable puts the group in its RectTransform's slot, where Combined finds it; OnDisable takes it
 * out, so a disabled group has no influence.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
void CanvasGroup::SetAlpha(float a) {
  a = std::isfinite(a) ? std::clamp(a, 0.f, 1.f) : 0.f;
  _alpha = a;
}
void CanvasGroup::SetInteractable(bool v) {
  if (v == _interactable) return;
  _interactable = v;
  UISystem::MarkDirty();
}
void CanvasGroup::SetBlocksRaycasts(bool v) {
  if (v == _blocksRaycasts) return;
  _blocksRaycasts = v;
  UISystem::MarkDirty();
}
void CanvasGroup::SetIgnoreParentGroups(bool v) {
  if (v == _ignoreParentGroups) return;
  _ignoreParentGroups = v;
  UISystem::MarkDirty();
}

// Walks from obj itself to the top: alphas multiply (0.5 inside 0.5 gives 0.25), and one false
// flag is enough to switch off the result.
CanvasGroup::Effect CanvasGroup::Combined(const SceneObject& obj) {
  Effect e;
  for (const SceneObject* o = &obj; o; o = o->Parent()) {
    RectTransform* r = RectTransform::Of(*o);
    CanvasGroup* g = r ? r->AttachedComponents().group : nullptr;
    if (!g) continue;
    e.alpha *= g->_alpha;
    e.interactable = e.interactable && g->_interactable;
    e.blocksRaycasts = e.blocksRaycasts && g->_blocksRaycasts;
    // The ignoring group has already counted; only those above it are skipped.
    if (g->_ignoreParentGroups) break;
  }
  return e;
}

void CanvasGroup::Awake() { RectTransform::Ensure(GetSceneObject()); }
void CanvasGroup::OnEnable() {
  RectTransform::Ensure(GetSceneObject()).AttachedComponents().group = this;
  UISystem::MarkDirty();
}
void CanvasGroup::OnDisable() {
  if (RectTransform* r = RectTransform::Of(GetSceneObject()))
    if (r->AttachedComponents().group == this) r->AttachedComponents().group = nullptr;
  UISystem::MarkDirty();
}

}  // namespace engine
