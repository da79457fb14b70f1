// The player's full-screen level-up popup. Each level is announced once per device:
// the last level shown is kept in the settings-store int "showedLevelUp" (1 when
// absent), and asking for that level again does nothing. The continue button closes it.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "framework/audio/SfxTrigger.h"

namespace Game::Presenters {

class UILevelUpPresenter : public engine::Cloneable<UILevelUpPresenter> {
 public:
  static constexpr const char* kShowedLevelUpKey = "showedLevelUp";
  static constexpr float kSlashHiddenPadding = 670;  // right padding that hides the slash

  engine::Ref<engine::Image> _backgroundGraffiti;
  engine::Ref<engine::Image> _levelUpImage;
  engine::Ref<engine::RectMask2D> _slashGraffitiMask;
  engine::Ref<engine::Image> _crownGraffiti;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Button> _continueButton;
  int32_t _nextLevel = 0;
  int32_t _previousLevel = 0;
  engine::Ref<Game::Audio::UISfxTrigger> UiSfxTrigger;

  void Start() override;  // the continue button closes the popup

  void ShowLevelUp(int32_t nextLevel);
  void CloseLevelUp();

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Animate();
  void WireContinueButton();
  bool _buttonWired = false;
  engine::Sequence _sequence;
};

// Marks the player's level-up scene objects; it has no behaviour.
class UIPlayerLeveledUpPresenter : public engine::Cloneable<UIPlayerLeveledUpPresenter> {};

}  // namespace Game::Presenters
