// The now-playing card of the level music: on each PlayTrackSignal it shows the
// track's author, name and disk, colours the visualizer's bars and slides in; 3 s after
// the latest signal it slides back to where it was when first enabled, in 0.25 s.
// UIFakeVisualizer is the card's small fake spectrum of bars.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Game::Audio {

class UIFakeVisualizer : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Image>> _bars;

  void Initialize(engine::Color color);
  // Every bar at anchored y -70.
  void ResetPositions();
  // Resets, then bar i rises to a random y in -50..-10 over 1 s after i * 0.05 s.
  void Animate();
  // Lays the bars out from the panel's left edge: x = left + 16 + 20 i, y = -100.
  void Organize();
};

class UIMusicTrackPresentation : public engine::Component {
 public:
  static constexpr float kShowSeconds = 3.f;
  static constexpr float kCloseSeconds = 0.25f;
  static constexpr float kOpenSeconds = 0.4f;

  engine::Ref<UIFakeVisualizer> _visualizer;
  engine::Ref<engine::RectTransform> _card;  // slides in to _shownX, back to where it started
  float _shownX = 0;
  engine::Ref<engine::Image> _disk;
  engine::Ref<engine::Text> _authorName, _trackName;

  bool Closed() const { return _closed; }

  void OnEnable() override;
  void Update() override;

 private:
  void OnPlayTrack();

  float _time = 0;
  bool _closed = true;
  bool _listening = false;
  engine::Vec2 _originalPos;
};

}  // namespace Game::Audio
