/*
 * Puts the player's level progress into two texts and a fill bar, and chains the level-up popup to
 * the end of the fill. Refresh writes the texts and starts the tween, whose completion lands in
 * OnFillComplete. The _filling flag, raised in Start and dropped in OnFillComplete, decides when
 * Update takes over the texts.
 */
#include "bike/hud/UIPlayerXpPresenter.h"

#include "bike/player/PlayerLevelSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"

namespace Game::Presenters {

using Code::GlobalControllers::GameData;
using Code::GlobalControllers::PlayerData;
using engine::Tweens;

void UIPlayerXpPresenter::Start() {
  taJect::Container::TryResolvePermanent(_gameData);
  // Raised before Refresh so that Update does not replace the texts at once: it writes the plain
  // threshold, where Refresh shows 82 for a threshold of 0.
  _filling = true;
  Refresh();
  if (auto* console = taConsole::TaConsole::Instance())
    console->SubscribeMethod<int>("testFillBar", *this, [this](int xp) {
      PlayerData test;
      test.CurrentLevel = 0;
      test.CurrentXpOnThisLevel = xp;
      test.XpToNextLevel = 100;
      Fill(test);
    });
}

const PlayerData& UIPlayerXpPresenter::Data() const { return _gameData ? _gameData->PlayerData : _fallback; }

float UIPlayerXpPresenter::FillRatio(const PlayerData& data) {
  // 41 XP with a threshold of 0 gives 41 / 82 = 0.5; the result is not clamped here.
  const int32_t needed = data.XpToNextLevel == 0 ? kFallbackXpToNextLevel : data.XpToNextLevel;
  return static_cast<float>(data.CurrentXpOnThisLevel) / static_cast<float>(needed);
}

void UIPlayerXpPresenter::WriteTexts(const PlayerData& data, bool substitute) {
  const int32_t needed = substitute && data.XpToNextLevel == 0 ? kFallbackXpToNextLevel : data.XpToNextLevel;
  if (_levelText) _levelText->SetText(engine::Format("Lv.{0}", data.CurrentLevel));
  if (_xpText) _xpText->SetText(engine::Format("{0}/{1}", data.CurrentXpOnThisLevel, needed));
}

void UIPlayerXpPresenter::Refresh() {
  WriteTexts(Data(), true);
  Fill(Data());
}

void UIPlayerXpPresenter::Fill(const PlayerData& record) {
  if (!_fillImage) return;
  _fill.Kill();
  _fillImage->SetFillAmount(0);
  // The callback copies the record, since the run state may change during the two seconds of delay
  // and fill, and the console's local test record is gone by then.
  _fill = Tweens::FillAmount(*_fillImage, FillRatio(record), 1)
              .SetDelay(1)
              .SetEase(engine::Ease::OutCirc)
              .SetLink(*this)
              .OnComplete([this, record] { OnFillComplete(record); });
}

void UIPlayerXpPresenter::OnFillComplete(const PlayerData& record) {
  engine::Log::Info("[Level Up] OnFill Complete");
  _filling = false;
  Game::Systems::PlayerLevelSystem* levels = nullptr;
  // The popup needs all three: a registered level system, its flag for a raised level, and an
  // assigned popup.
  if (!taJect::Container::TryResolvePermanent(levels) || !levels->PlayerLeveledUpFlag || !_levelUpPopup) return;
  _levelUpPopup->ShowLevelUp(record.CurrentLevel);
  if (_fillImage) _fillImage->SetFillAmount(FillRatio(record));
  if (_levelText) _levelText->SetText(engine::Format("Lv.{0}", record.CurrentLevel));
}

void UIPlayerXpPresenter::Update() {
  if (!_filling) WriteTexts(Data(), false);
}

void UIPlayerXpPresenter::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_levelText);
  map.Remap(_xpText);
  map.Remap(_fillImage);
  map.Remap(_levelUpPopup);
}

}  // namespace Game::Presenters
