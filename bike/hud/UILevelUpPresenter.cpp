/*
 * Decides whether a level still has to be announced, then plays the popup as one tween sequence
 * that ends with the continue button. ShowLevelUp compares with the stored level, saves the new
 * one and calls Animate, which resets the parts, switches the object on and builds the sequence.
 * CloseLevelUp, reached from the button, kills that sequence and hides the object. The visual
 * parts are optional, and a missing one is skipped.
 */
#include "bike/hud/UILevelUpPresenter.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Game::Presenters {

using engine::Ease;
using engine::Tweens;

void UILevelUpPresenter::Start() { WireContinueButton(); }

// Also from ShowLevelUp: the popup may be asked to show before it ever ran.
void UILevelUpPresenter::WireContinueButton() {
  // The flag keeps a second call from adding a second listener; it is set only once a button
  // exists, so a later call can still wire one.
  if (_buttonWired || !_continueButton) return;
  _buttonWired = true;
  _continueButton->OnClick.AddListener([this] { CloseLevelUp(); });
}

void UILevelUpPresenter::ShowLevelUp(int32_t nextLevel) {
  // The test is for equality, not order: with nothing stored, level 1 is skipped, while level 2 is
  // shown, stored and skipped the next time.
  if (nextLevel == engine::SettingsStore::GetInt(kShowedLevelUpKey, 1)) return;
  engine::Log::Info("[Level Up] Showing Level Up");
  // Stored before the animation starts, so closing the popup early does not bring the same level
  // back.
  engine::SettingsStore::SetInt(kShowedLevelUpKey, nextLevel);
  engine::SettingsStore::Save();
  _nextLevel = nextLevel;
  _previousLevel = nextLevel - 1;
  if (UiSfxTrigger) UiSfxTrigger->TriggerUISfx();
  Animate();
}

void UILevelUpPresenter::CloseLevelUp() {
  _sequence.Kill();
  GetSceneObject().SetActive(false);
}

void UILevelUpPresenter::Animate() {
  WireContinueButton();
  auto& popup = GetSceneObject();
  popup.SetActive(false);
  _sequence.Kill();
  if (_backgroundGraffiti) _backgroundGraffiti->SetAlpha(0);
  if (_levelUpImage) {
    _levelUpImage->GetTransform().SetLocalScale({2, 2, 2});
    _levelUpImage->SetAlpha(0);
  }
  if (_slashGraffitiMask) _slashGraffitiMask->SetPadding({0, 0, kSlashHiddenPadding, 0});
  if (_crownGraffiti) _crownGraffiti->GetTransform().SetLocalScale({0, 0, 0});
  if (_levelText) _levelText->SetText("");
  if (_continueButton) _continueButton->GetSceneObject().SetActive(false);
  popup.SetActive(true);

  _sequence = Tweens::NewSequence();
  _sequence.AppendInterval(0.1f);
  if (_backgroundGraffiti) _sequence.Append(Tweens::Fade(*_backgroundGraffiti, 1, 0.3f));
  _sequence.AppendInterval(0.5f);
  if (_levelUpImage) {
    _sequence.Append(Tweens::Scale(_levelUpImage->GetTransform(), 1.f, 0.3f).SetEase(Ease::OutBack));
    _sequence.Join(Tweens::Fade(*_levelUpImage, 1, 0.1f));
  }
  _sequence.AppendInterval(0.5f);
  // The slash opens a 0.8 s step that the text and crown join with delays of 0.4 and 0.8 s;
  // without a mask an interval of the same length keeps their timing.
  if (_slashGraffitiMask)
    _sequence.Append(Tweens::Padding(*_slashGraffitiMask, {0, 0, 0, 0}, 0.8f).SetEase(Ease::InOutCirc));
  else
    _sequence.AppendInterval(0.8f);
  if (_levelText)
    _sequence.Join(Tweens::TypeText(*_levelText,
                                    engine::Format("Lv.{0,0}  ->  Lv. {1,0}", _previousLevel, _nextLevel), 0.6f)
                       .SetDelay(0.4f)
                       .SetEase(Ease::InOutSine));
  if (_crownGraffiti) _sequence.Join(Tweens::Scale(_crownGraffiti->GetTransform(), 1.f, 0.3f).SetDelay(0.8f));
  _sequence.AppendInterval(1);
  if (_continueButton) {
    engine::Ref<engine::Button> button = _continueButton;
    // The button becomes active only when the sequence gets here, so it cannot be pressed during
    // the earlier steps, and scale 0 lets it grow from nothing.
    _sequence.AppendCallback([button] {
      if (!button) return;
      button->GetSceneObject().SetActive(true);
      button->GetTransform().SetLocalScale({0, 0, 0});
    });
    _sequence.Append(Tweens::Scale(_continueButton->GetTransform(), 1.f, 0.3f).SetEase(Ease::OutBack));
  }
  _sequence.SetLink(popup);
}

void UILevelUpPresenter::RemapReferences(const engine::CloneMap& map) {
  _buttonWired = false;  // the copy wires its own button
  map.Remap(_backgroundGraffiti);
  map.Remap(_levelUpImage);
  map.Remap(_slashGraffitiMask);
  map.Remap(_crownGraffiti);
  map.Remap(_levelText);
  map.Remap(_continueButton);
  map.Remap(UiSfxTrigger);
}

}  // namespace Game::Presenters
