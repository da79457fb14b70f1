/*
 * Shows or hides an object by whether the helmet pivot has children.
 */
#include "bike/rider/Helmets.h"

#include "engine/core/SceneObject.h"

namespace Game::Entities {

void HideWhenUsingHelmets::Refresh() {
  // Without a pivot the active state stays unchanged.
  if (!_pivot) return;
  GetSceneObject().SetActive(_pivot->GetSceneObject().Children().empty());
}

void HideWhenUsingHelmets::RemapReferences(const engine::CloneMap& map) { map.Remap(_pivot); }

}  // namespace Game::Entities
