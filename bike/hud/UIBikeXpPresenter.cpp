/*
 * Shows the ridden bike's progress from a record it reads but does not own, and throws up a
 * short-lived text for an XP grant. Start builds the popup pool, subscribes to the bus and then
 * hides the object; OnBikeInitialized shows it again and stores the entity and record that Update
 * polls. The popups take their own path from OnXpGained through the pool to ShowPopup, whose fade
 * switches the text off again.
 */
#include "bike/hud/UIBikeXpPresenter.h"

#include <exception>

#include "bike/player/BikeEntity.h"
#include "bike/seams/BikeSignals.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "framework/signals/SignalSystem.h"

namespace Game::Presenters {

using engine::Tweens;

void UIBikeXpPresenter::Start() {
  if (XpGainedText) {
    _pool = taPooler::Pool<engine::Text>::CreatePool(XpGainedText.Get(), &GetTransform(), kPoolSize);
    XpGainedText->GetSceneObject().SetActive(false);
  } else {
    taConsole::ConsoleLog::Log("[Bike XP] No floating-text template: XP popups are off",
                               taConsole::ConsoleLog::LogType::Error);
  }
  _signals = taJect::Container::Find<Signals::SignalSystem>();
  if (_signals) {
    // The entity takes the signal off the bus right after raising it: read it now.
    _signals->Listen<Signals::BikeInitializedSignal>([this, life = LifeToken()] {
      // The lambda holds a bare this, so the life token must be tested before any member is
      // touched, _signals included.
      if (!life->target || life->destroyed) return;
      auto* entity = _signals->GetOrCreate<Signals::BikeInitializedSignal>().Entity;
      if (entity && entity->SavedBikeData) OnBikeInitialized(*entity, *entity->SavedBikeData);
    });
    _signals->Listen<Signals::BikeXpGainedSignal>(this, &UIBikeXpPresenter::OnXpGained);
    _signals->Listen<Signals::BikeDoneLevelUpSignal>(this, &UIBikeXpPresenter::OnBikeDoneLevelUp);
  } else {
    taConsole::ConsoleLog::Log("[Bike XP] No signal bus: the bar stays hidden", taConsole::ConsoleLog::LogType::Error);
  }
  GetSceneObject().SetActive(false);
  if (auto* console = taConsole::TaConsole::Instance())
    console->SubscribeMethod("TestTriggerXP", *this, [this] { OnXpGained(); });
}

void UIBikeXpPresenter::OnBikeInitialized(const engine::Component& entity, const Code::MainMenu::SavedBike& progress) {
  GetSceneObject().SetActive(true);
  _entity.Reset(&entity);
  // Only a pointer is kept, so the record has to stay in place while the entity lives; Update asks
  // HasBike, which tests the entity too, before it follows the pointer.
  _bike = &progress;
}

void UIBikeXpPresenter::Update() {
  if (!HasBike()) return;
  const auto& bike = *_bike;
  if (LevelText) LevelText->SetText(engine::Format("{0,0}", bike.CurrentBikeLevel));
  // With 40 of 100 XP this reads "XP", a line break and "40/100", and the fill below becomes 0.4.
  if (XpText) XpText->SetText(engine::Format("XP\n{0,0}/{1,0}", bike.CurrentBikeXp, bike.BikeXpToNextLevel));
  // A threshold of 0 (a broken record) shows an empty bar rather than dividing by it.
  if (XpFillImage)
    XpFillImage->SetFillAmount(bike.BikeXpToNextLevel == 0 ? 0.f
                                                           : static_cast<float>(bike.CurrentBikeXp) /
                                                                 static_cast<float>(bike.BikeXpToNextLevel));
}

void UIBikeXpPresenter::OnXpGained() {
  const int xp = _signals ? _signals->GetOrCreate<Signals::BikeXpGainedSignal>().XpCount : 0;
  engine::Text* text = _pool.GetNext();
  if (!text) return;  // all ten are showing
  ShowPopup(*text, xp);
}

void UIBikeXpPresenter::ShowPopup(engine::Text& text, int xp) {
  auto& rect = text.GetRectTransform();
  // A pooled text can still carry tweens from its last showing, so they are stopped before
  // position, colour and scale are reset.
  Tweens::Kill(text.GetTransform());
  Tweens::Kill(text);
  text.SetText(engine::Format("{0}xp", xp));
  text.SetColor(engine::Color::White());
  rect.SetAnchoredPosition({0, 0});
  text.GetTransform().SetLocalScale({1, 1, 1});  // a punch stopped halfway leaves it off

  const int height = engine::Random::Range(50, 200);
  const float heightTime = engine::Random::Range(0.3f, 1.f);
  Tweens::AnchorPosY(rect, static_cast<float>(height), heightTime).SetEase(engine::Ease::OutCirc);
  const int offset = engine::Random::Range(-50, 50);
  const float offsetTime = engine::Random::Range(0.2f, 0.8f);
  Tweens::AnchorPosX(rect, static_cast<float>(offset), offsetTime).SetLoops(-1, engine::LoopType::Yoyo);
  const float fadeTime = engine::Random::Range(0.5f, 1.f);
  engine::Ref<engine::Text> popup(&text);
  // The fade decides how long the popup lives, 0.5 to 1 s, whatever the rise, sway or punch still
  // has left to do.
  Tweens::Fade(text, 0, fadeTime).OnComplete([popup] {
    if (!popup) return;
    Tweens::Kill(popup->GetTransform());  // the endless sway ends with the popup
    popup->GetSceneObject().SetActive(false);
  });
  // The punch is set to a full second while the fade may be over after 0.5 s, so the kill in the
  // fade's completion can stop it at an odd scale.
  Tweens::PunchScale(text.GetTransform(), {0.2f, 0.2f, 0.2f}, 1, 10, 1);
}

void UIBikeXpPresenter::OnBikeDoneLevelUp() {
  if (_sfxTrigger) _sfxTrigger->SetPathAndTriggerUiSfx(_levelUpSfx);
}

int UIBikeXpPresenter::ShownPopups() const {
  int shown = 0;
  // Counts by active state, which the fade in ShowPopup clears once a text has faded out.
  _pool.ForEach([&](engine::Text& t) { shown += t.GetSceneObject().ActiveSelf() ? 1 : 0; });
  return shown;
}

void UIBikeXpPresenter::RemapReferences(const engine::CloneMap& map) {
  map.Remap(XpFillImage);
  map.Remap(LevelText);
  map.Remap(XpText);
  map.Remap(XpGainedText);
  map.Remap(_sfxTrigger);
}

}  // namespace Game::Presenters
