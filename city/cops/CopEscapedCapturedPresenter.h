// The chase HUD of a cop run: the captured/escaped bar (the captured fill grows to the
// left of the middle as the police close in, the escaped fill to the right as they
// fall behind; both follow the director's meter at 1 per second), the run-level stars,
// the run's money and multiplier. The bar and stars slide in at the package pickup.
// Below -0.7 the captured bar swells and "BUSTED" pulses. Bound in the container as
// CopEscapedCapturedPresenter; switched off in a level that is not a cop run.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Game::Systems {
class CopMissionSystem;
}

namespace Game::Cops {

class CopControllerEntity;

class CopEscapedCapturedPresenter : public engine::Component {
 public:
  static constexpr float kHiddenY = 100;
  static constexpr float kBarShownY = -155;
  static constexpr float kStarsShownY = -200;

  engine::Ref<engine::Image> CapturedFillImage, EscapedFillImage;
  engine::Ref<engine::Text> MoneyGained, CurrentMultiplier;
  engine::Ref<engine::RectTransform> CaptureBarParent, StarsParent;
  std::vector<engine::Ref<engine::Image>> RunLevelStars;  // five
  engine::Ref<engine::RectTransform> CapturedBarParent, EscapedBarParent, BustedText, EscapedText;

  void Show();
  void Hide();
  void UpdateMoneyGained(const std::string& text);
  void UpdateMultiplier(float multiplier);
  bool Showed() const { return _showed; }

  void Start() override;
  void Update() override;

 private:
  engine::Ref<CopControllerEntity> _controller;
  Systems::CopMissionSystem* _missionSystem = nullptr;
  bool _showed = false;
  float _lastRawEscapedCapturedMeter = 0;
  engine::Tween _bustedPulse;
};

}  // namespace Game::Cops
