// The mission panels' keyboard and console taps (the missions' toasts go through the
// in-game HUD's notification banner).
#pragma once
#include <string>

#include "bike/seams/MissionBikeSeams.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::Presenters {
class MissionCanvas;
}

namespace content {

// The mission panels from the keyboard and the console: Enter taps the shown panel's
// main button (start, next mission), Backspace its other one (cancel, free roam).
// Console "missionPanel start|cancel|next|free|menu" taps that button of the shown
// panel, as a tap would (for scripted and captured runs).
class MissionPanelKeys : public engine::Component {
 public:
  // Taps the named button; false (logged) when no shown panel has it.
  static bool Tap(const std::string& button);

  void Start() override;
  void Update() override;

 private:
  engine::Ref<Game::Presenters::MissionCanvas> _canvas;  // on the same object
};

}  // namespace content
