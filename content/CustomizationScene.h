// The workshop (customization scene, build index 2): a lit bay with the selected owned
// bike on a turntable pivot, the overview and per-category camera poses, the sticker
// camera and cursor, and the panel tree (home, parts, paint zones, swatches, stickers,
// placer, poses) with the buy / install / no-cash buttons and the two currencies.
// Also the display templates of the trick poses ("Poses/Display/<pose name>").
#pragma once
#include "engine/core/Scene.h"

namespace content {

struct CustomizationScene {
  static constexpr int kBuildIndex = 2;
  static constexpr const char* Path = "Scenes/Customization";
  static constexpr const char* Name = "Customization";
  static void Build(engine::Scene& scene);
  static void Register();
};

}  // namespace content
