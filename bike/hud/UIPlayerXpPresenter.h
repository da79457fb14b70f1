// The player's level bar on the mission end panels: "Lv.{level}", "{xp}/{needed}" and
// a fill that grows from 0 a second after each Refresh. When the fill is done and the
// last AddXp raised the level, the level-up popup is asked to show the new level.
// While no fill runs the texts follow the run state every frame. Console: "testFillBar"
// n runs the fill for n of 100 XP on a level-0 test record.
#pragma once
#include <cstdint>

#include "bike/hud/UILevelUpPresenter.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/state/GameData.h"

namespace Game::Presenters {

class UIPlayerXpPresenter : public engine::Cloneable<UIPlayerXpPresenter> {
 public:
  static constexpr int32_t kFallbackXpToNextLevel = 82;  // shown while the threshold is still 0

  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Text> _xpText;
  engine::Ref<engine::Image> _fillImage;
  engine::Ref<UILevelUpPresenter> _levelUpPopup;

  void Start() override;
  void Update() override;

  // Writes both texts from the run state and fills the bar.
  void Refresh();
  bool Filling() const { return _filling; }

  // XP over the threshold as a bar fill; a threshold of 0 counts as 82.
  static float FillRatio(const Code::GlobalControllers::PlayerData& data);

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  const Code::GlobalControllers::PlayerData& Data() const;
  void Fill(const Code::GlobalControllers::PlayerData& record);
  void OnFillComplete(const Code::GlobalControllers::PlayerData& record);
  void WriteTexts(const Code::GlobalControllers::PlayerData& data, bool substitute);

  Code::GlobalControllers::GameData* _gameData = nullptr;
  Code::GlobalControllers::PlayerData _fallback;  // without a GameData
  bool _filling = false;
  engine::Tween _fill;
};

}  // namespace Game::Presenters
