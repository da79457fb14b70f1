// The rider chooser scene (build index 5): the rider preview standing on a turntable,
// the riders' buttons, the name, the buy / no-cash / select / equip buttons, and the
// helmets panel with its own buy / no-cash / equip buttons and a drag area that spins
// the preview.
#pragma once

namespace engine {
class Scene;
}

namespace content {

struct RiderChooserScene {
  static constexpr int kIndex = 5;
  static constexpr const char* Path = "Scenes/Rider Chooser";
  static constexpr const char* Name = "Rider Chooser";
  static void Build(engine::Scene& scene);
};

}  // namespace content
