/*
 * Plays one timed tween sequence over the banner, the biker and two texts, started by the level-up
 * signal or by the key polled in Update. Both paths end in OnBikeLeveledUp, which takes no
 * argument and reads the level from the bus that Start looked up. Each play first puts the parts
 * back to their hidden state and kills what is still running, so a second level-up restarts the
 * show from the beginning.
 */
#include "bike/hud/UIBikeLevelUpPresenter.h"

#include <exception>

#include "bike/seams/BikeXpSignals.h"
#include "engine/core/Format.h"
#include "engine/input/Devices.h"
#include "engine/tween/Tweens.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/signals/SignalSystem.h"

namespace Game::Presenters {

using engine::Ease;
using engine::Tweens;

void UIBikeLevelUpPresenter::Start() {
  _signals = taJect::Container::Find<Signals::SignalSystem>();
  if (_signals)
    _signals->Listen<Signals::BikeLeveledUpSignal>(this, &UIBikeLevelUpPresenter::OnBikeLeveledUp);
  else
    taConsole::ConsoleLog::Log("[Bike Level Up] No signal bus: the banner is off",
                               taConsole::ConsoleLog::LogType::Error);
  if (LevelUpRect) LevelUpRect->SetAnchoredPosition({kHiddenX, 0});
}

void UIBikeLevelUpPresenter::Update() {
  if (auto* keyboard = engine::Keyboard::Current(); keyboard && keyboard->WasPressedThisFrame(engine::Key::U))
    OnBikeLeveledUp();
}

void UIBikeLevelUpPresenter::OnBikeLeveledUp() {
  if (!LevelUpRect || !BikerImage || !LevelUpText || !LevelText) {
    taConsole::ConsoleLog::Log("[Bike Level Up] The banner is missing a part", taConsole::ConsoleLog::LogType::Error);
    return;
  }
  // The handler gets no payload, so the level comes from the signal object the bus holds; without
  // a bus the key still plays the banner, with "Level 0!".
  const int level = _signals ? _signals->GetOrCreate<Signals::BikeLeveledUpSignal>().Level : 0;
  auto& banner = *LevelUpRect;
  auto& biker = BikerImage->GetRectTransform();
  banner.SetAnchoredPosition({kHiddenX, 0});
  biker.SetAnchoredPosition({-250, -25});
  LevelUpText->GetSceneObject().SetActive(true);
  LevelText->GetSceneObject().SetActive(true);
  LevelText->SetText(engine::Format("Level {0}!", level));
  LevelUpText->SetAlpha(0);
  LevelText->SetAlpha(0);
  _sequence.Kill();
  Tweens::Kill(banner);
  Tweens::Kill(*LevelUpText);
  Tweens::Kill(*LevelText);
  Tweens::Kill(*BikerImage);
  Tweens::Kill(biker);

  _sequence = Tweens::NewSequence();
  // Appended steps run one after another: banner in by 0.3 s, biker across by 0.6, first text
  // visible by 0.8 and gone by 1.9, level text in by 2.2 and held until 5.2. Join starts the
  // banner's exit together with the level text's fade, so both finish at about 5.3 s.
  _sequence.Append(Tweens::AnchorPosX(banner, 0, 0.3f).SetEase(Ease::OutBack))
      .Append(Tweens::AnchorPosX(biker, 250, 0.3f).SetEase(Ease::Linear))
      .Append(Tweens::Fade(*LevelUpText, 1, 0.2f))
      .AppendInterval(1)
      .Append(Tweens::Fade(*LevelUpText, 0, 0.1f))
      .Append(Tweens::Fade(*LevelText, 1, 0.3f))
      .AppendInterval(3)
      .Append(Tweens::Fade(*LevelText, 0, 0.1f))
      .Join(Tweens::AnchorPosX(banner, kHiddenX, 0.1f).SetEase(Ease::InBack))
      .SetLink(*this);
}

void UIBikeLevelUpPresenter::RemapReferences(const engine::CloneMap& map) {
  map.Remap(LevelUpRect);
  map.Remap(BikerImage);
  map.Remap(LevelUpText);
  map.Remap(LevelText);
}

}  // namespace Game::Presenters
