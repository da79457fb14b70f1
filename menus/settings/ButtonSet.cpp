/*
 * Locks or unlocks a set of buttons through one canvas group; without a group, SetInteractable
 * does nothing and Interactable reports true.
 */
#include "menus/settings/ButtonSet.h"

namespace Game::Menus {

void ButtonSet::SetInteractable(bool state) {
  if (!_canvasGroup) return;
  _canvasGroup->SetAlpha(state ? 1.f : kLockedAlpha);
  _canvasGroup->SetInteractable(state);
}

bool ButtonSet::Interactable() const { return !_canvasGroup || _canvasGroup->Interactable(); }

void ButtonSet::RemapReferences(const engine::CloneMap& map) {
  for (auto& b : Buttons) map.Remap(b);
  map.Remap(_canvasGroup);
}

}  // namespace Game::Menus
