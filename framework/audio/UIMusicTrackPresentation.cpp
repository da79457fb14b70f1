/*
 * Runs the now-playing card from two sides: the signal handler fills it in and starts the slide
 * in, while Update counts the time and starts the slide out. They share _time and _closed, which
 * each signal resets, so a track arriving at 2 s gives the card a full 3 s more. Both sides kill
 * the card's running tween first, or two slides would move it at once.
 */
#include "framework/audio/UIMusicTrackPresentation.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/signals/SceneBus.h"
#include "framework/audio/TrackSignals.h"

namespace Game::Audio {

void UIFakeVisualizer::Initialize(engine::Color color) {
  for (auto& bar : _bars)
    if (bar) bar->SetColor(color);
}

void UIFakeVisualizer::ResetPositions() {
  for (auto& bar : _bars) {
    if (!bar) continue;
    auto& r = *bar->GetSceneObject().GetComponent<engine::RectTransform>();
    r.SetAnchoredPosition({r.AnchoredPosition().x, -70});
  }
}

void UIFakeVisualizer::Animate() {
  ResetPositions();
  for (size_t i = 0; i < _bars.size(); ++i) {
    if (!_bars[i]) continue;
    auto& r = *_bars[i]->GetSceneObject().GetComponent<engine::RectTransform>();
    // OutBack overshoots the target a little and settles back. The delay makes a wave: bar 0
    // starts at once, bar 4 after 0.2 s. An empty slot still uses up its index.
    engine::Tweens::AnchorPosY(r, engine::Random::Range(-50.f, -10.f), 1.f)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(static_cast<float>(i) * 0.05f);
  }
}

void UIFakeVisualizer::Organize() {
  auto* panel = GetSceneObject().GetComponent<engine::RectTransform>();
  engine::Rect rect = panel ? panel->GetRect() : engine::Rect{};
  for (size_t i = 0; i < _bars.size(); ++i) {
    if (!_bars[i]) continue;
    auto& r = *_bars[i]->GetSceneObject().GetComponent<engine::RectTransform>();
    // Anchored positions count from the bar's anchor: take it off the panel's left edge.
    float anchorX = rect.X + r.AnchorMin().x * rect.Width;
    // For a panel with left edge -100 and width 200, and bars anchored at 0.5, anchorX is 0 and
    // bar 2 lands at x = -100 + 16 + 40 = -44.
    r.SetAnchoredPosition({rect.X + 16.f + 20.f * static_cast<float>(i) - anchorX, -100.f});
  }
}

void UIMusicTrackPresentation::OnEnable() {
  if (_listening) return;
  // Once subscribed, a later enable returns above, so a card caught in mid-slide does not become
  // the new home position.
  if (_card) _originalPos = _card->AnchoredPosition();
  auto* bus = Signals::SceneBus();
  if (!bus) return;
  _listening = true;
  bus->Listen<Signals::Tracks::PlayTrackSignal>(this, &UIMusicTrackPresentation::OnPlayTrack);
}

void UIMusicTrackPresentation::OnPlayTrack() {
  auto* bus = Signals::SceneBus();
  if (!bus) return;
  auto track = bus->GetOrCreate<Signals::Tracks::PlayTrackSignal>().Track;
  _time = 0;
  _closed = false;
  if (!track) return;
  if (_authorName) _authorName->SetText(track->AuthorName);
  if (_trackName) _trackName->SetText(track->TrackName);
  if (_disk) {
    _disk->SetSprite(track->DiskImage);
    _disk->SetColor(track->DiskColor);
  }
  if (_visualizer) {
    _visualizer->Initialize(track->DiskColor);
    _visualizer->Animate();
  }
  if (_card) {
    engine::Tweens::Kill(*_card);
    _card->SetAnchoredPosition(_originalPos);
    engine::Tweens::AnchorPosX(*_card, _shownX, kOpenSeconds).SetEase(engine::Ease::OutCubic);
  }
}

void UIMusicTrackPresentation::Update() {
  _time += engine::Time::DeltaTime();
  // _closed starts true, so nothing slides before the first signal. Setting it below makes the
  // slide out start once, not on every later frame.
  if (_time < kShowSeconds || _closed) return;
  _closed = true;
  if (!_card) return;
  engine::Tweens::Kill(*_card);
  engine::Tweens::AnchorPosX(*_card, _originalPos.x, kCloseSeconds);
}

}  // namespace Game::Audio
