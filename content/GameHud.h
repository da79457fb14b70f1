// The riding HUD of a level, built in code: the riding canvas (rev bar, speed, gear,
// frame counter, pause and camera buttons, the on-screen riding controls), the walking
// canvas with its controls, the pause panel with the gear-mode choice,
// the crash panel and the loading panel, under one GameUIController.
#pragma once

namespace Game::Presenters {
class GameUIController;
}

namespace content {

struct GameHud {
  // Builds "Game UI" and returns its controller; withControls adds the riding and
  // walking controls (touch and mouse widgets, the keyboard's "PlayerActions").
  static Game::Presenters::GameUIController& Build(bool withControls);
};

}  // namespace content
