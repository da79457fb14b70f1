// The riding HUD's bike XP bar: level, "XP\n{xp}/{needed}" and the fill of the ridden
// bike, read every frame once the bike is known; a floating "{n}xp" text from a pool
// of 10 for each grant; the level-up sound when the engine dip after a level-up ends.
// Hidden until the bike entity announces itself. Console: "TestTriggerXP" replays the
// last grant's popup.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/audio/SfxTrigger.h"
#include "framework/state/LocalData.h"
#include "framework/util/Pool.h"

namespace Game::Signals {
class SignalSystem;
}

namespace Game::Presenters {

class UIBikeXpPresenter : public engine::Cloneable<UIBikeXpPresenter> {
 public:
  static constexpr int kPoolSize = 10;

  engine::Ref<engine::Image> XpFillImage;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Text> XpText;
  engine::Ref<engine::Text> XpGainedText;  // template of the floating text
  engine::Ref<Game::Audio::SfxTrigger> _sfxTrigger;
  std::string _xpPointSfx;
  std::string _levelUpSfx;

  void Start() override;
  void Update() override;

  // The bike entity started (BikeInitializedSignal): show the bar and follow the
  // progress record that entity owns, for as long as the entity lives.
  void OnBikeInitialized(const engine::Component& entity, const Code::MainMenu::SavedBike& progress);
  // A floating text with the bus's last BikeXpGainedSignal.XpCount.
  void OnXpGained();
  void OnBikeDoneLevelUp();

  bool HasBike() const { return _entity && _bike; }
  // Floating texts now showing.
  int ShownPopups() const;
  // The pooled floating texts, in creation order.
  const taPooler::Pool<engine::Text>& Popups() const { return _pool; }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void ShowPopup(engine::Text& text, int xp);

  taPooler::Pool<engine::Text> _pool;
  engine::Ref<const engine::Component> _entity;
  const Code::MainMenu::SavedBike* _bike = nullptr;  // read only while _entity lives
  Signals::SignalSystem* _signals = nullptr;
};

}  // namespace Game::Presenters
