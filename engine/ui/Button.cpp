/*
 * Left clicks and submit keys both end in Press, which ignores them unless the button is active
 * and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  OnClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.Button != PointerButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace engine
