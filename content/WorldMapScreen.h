// The hub's world map screen, built on the menu canvas: the city's picture in a
// masked view that takes drags, markers of the houses (at their doors or spawn points),
// of the random deliveries (one at each pickup of the city's mission points) and of
// the fixed places, the zoom buttons, the popups and the house purchase prompt. Its
// starts go through the main menu. The panel is returned hidden.
#pragma once
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Game::Menus {
class MainMenuController;
}

namespace content {

engine::SceneObject& BuildWorldMap(engine::Canvas& canvas, Game::Menus::MainMenuController& menu);

}  // namespace content
