/*
 * Shows and hides a panel through its scene object, and takes list entries out of the tree before
 * destroying them.
 */
#include "menus/customization/UIPanel.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Code::Customization {

void UIPanel::Deselect() { GetSceneObject().SetActive(false); }

void UIPanel::Select() {
  if (_tittle) _tittle->SetText(_name);
  GetSceneObject().SetActive(true);
}

void UIPanel::ClearContent() { DestroyObjects(Content); }

void UIPanel::DestroyObjects(std::vector<engine::Ref<engine::SceneObject>>& objects) {
  for (auto& o : objects)
    if (o) {
      // Destruction waits for the end of the frame, so the object is detached and hidden now and
      // can't mix with entries made in its place.
      o->GetTransform().SetParent(nullptr, false);
      o->SetActive(false);
      engine::World::Get().Destroy(*o);
    }
  objects.clear();
}

void UIPanel::DestroyChildren(engine::SceneObject* parent) {
  if (!parent) return;
  auto& t = parent->GetTransform();
  // Detaching the child is what lowers the count and ends this loop.
  while (t.ChildCount() > 0) {
    auto& child = t.GetChild(t.ChildCount() - 1).GetSceneObject();
    child.GetTransform().SetParent(nullptr, false);
    child.SetActive(false);
    engine::World::Get().Destroy(child);
  }
}

}  // namespace Code::Customization
