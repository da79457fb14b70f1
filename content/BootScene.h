// The boot scene (build index 0, "Scenes/Boot"): the debug console, the holders of
// the save record and the account (kept for the whole run), the boot controller and
// the login presenter with its screens: splash logo, boot message, first screen,
// login and register screens, loading screen and popup, and the three popups.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Game::Presenters {
class UIBootLoginPresenter;
}

namespace content {

struct BootScene {
  static constexpr const char* Path = "Scenes/Boot";
  static constexpr const char* Name = "Boot";
  static void Build(engine::Scene& scene);
};

// The login and register screens, the loading popup and the three popups under canvas,
// wired to presenter (the boot's or the hub's); all hidden. Returns the login screen.
engine::SceneObject& BuildLoginScreens(engine::Component& canvas, Game::Presenters::UIBootLoginPresenter& presenter);

}  // namespace content
