// The diamond store's scene (build index 4, "Scenes/Store", name "Store"): the item
// previews turning in front of the camera, and the store's canvas: balances, the four
// tabs, the item buttons, the selected item's name and description, the buy controls,
// the platform purchase's confirmation and "Voltar". The item icons and preview
// templates ("Store/Preview ...") are made in code.
#pragma once
#include "engine/core/Scene.h"

namespace content {

constexpr int kStoreScene = 4;

struct StoreScene {
  static constexpr const char* Path = "Scenes/Store";
  static constexpr const char* Name = "Store";
  static void Register();
  static void Build(engine::Scene& scene);
};

}  // namespace content
