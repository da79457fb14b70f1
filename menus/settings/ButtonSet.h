// One row of option buttons of the settings panel: button i stands for level i. The
// canvas group greys and locks the whole row (a preset decides those options).
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace Game::Menus {

class ButtonSet : public engine::Cloneable<ButtonSet> {
 public:
  static constexpr float kLockedAlpha = 0.3f;

  std::vector<engine::Ref<engine::Button>> Buttons;
  engine::Ref<engine::CanvasGroup> _canvasGroup;

  // true: alpha 1 and the buttons answer; false: alpha 0.3 and they do not.
  void SetInteractable(bool state);
  bool Interactable() const;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game::Menus
