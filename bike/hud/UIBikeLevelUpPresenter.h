// The riding HUD's bike level-up banner: on BikeLeveledUpSignal (or the U key, where
// there is a keyboard) it slides in with the biker, shows the level-up text, then
// "Level {n}!", and slides out again.
#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Game::Signals {
class SignalSystem;
}

namespace Game::Presenters {

class UIBikeLevelUpPresenter : public engine::Cloneable<UIBikeLevelUpPresenter> {
 public:
  static constexpr float kHiddenX = -500;

  engine::Ref<engine::RectTransform> LevelUpRect;  // the banner
  engine::Ref<engine::Image> BikerImage;
  engine::Ref<engine::Text> LevelUpText;
  engine::Ref<engine::Text> LevelText;

  void Start() override;
  void Update() override;

  // Plays the banner for the bus's last BikeLeveledUpSignal.Level.
  void OnBikeLeveledUp();

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  Signals::SignalSystem* _signals = nullptr;
  engine::Sequence _sequence;
};

}  // namespace Game::Presenters
