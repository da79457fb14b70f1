// The hub's settings popup, built in code: the sound and music switches, one row of
// buttons per graphics option, the illustration of the level just chosen, and the
// bug-report, save snapshots, logout and close buttons. Also the hub's
// post-processing volume that the panel switches.
#pragma once

namespace engine {
class Canvas;
class SceneObject;
}
namespace Game::Menus {
class MainMenuController;
class SettingsPanel;
}  // namespace Game::Menus

namespace content {

// Builds the popup under canvas (shown: it wakes, binds itself and then hides) and the
// volume under sceneRoot.
Game::Menus::SettingsPanel& BuildSettingsPanel(engine::Canvas& canvas, Game::Menus::MainMenuController& menu,
                                               engine::SceneObject& sceneRoot);

}  // namespace content
