// The house scenes (the hub): a room with the garage spot and a bike on it, the menu
// camera with its main and bike-selection poses, and the main menu: top bar with the
// player's name, money and diamonds; the main panel; the game-mode, story and random
// delivery choosers; news, save history, ad cover, the guest's login invitation and
// the hub's login panel, and the quit confirmation. Every house of the catalogue
// ("Scenes/Houses/...") is built this way for now.
#pragma once
#include "engine/core/Scene.h"

namespace content {

struct HouseScene {
  static constexpr const char* kMissionSets = "missions/Mission Loader";
  static void Build(engine::Scene& scene);
};

}  // namespace content
