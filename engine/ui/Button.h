// A push button. A click (press and release over it) or a submit key while it is
// selected runs OnClick, when the button is active and interactable. Derived buttons
// (hold buttons) override OnPointerDown / OnPointerUp and call the base.
#pragma once
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler, public ISubmitHandler {
 public:
  UIEvent<> OnClick;

  // Runs OnClick as a click would (only when active and interactable).
  void Press();

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
};

}  // namespace engine
