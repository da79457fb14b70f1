// The loading scene (build index 6, "Scenes/Loading"): a dark screen with the progress
// bar and the bike icon riding along it, and the Loading component with the scene sets
// of asset "scenes/Scene Infos". Also the city's additive scenes the sets list: the base
// scene (sky and sun), the two detail scenes (street lamps; trees) and the random
// deliveries' two variants (parcel stacks at the depots).
#pragma once
#include "engine/core/Scene.h"

namespace content {

constexpr int kLoadingScene = 6;

struct LoadingScene {
  static constexpr const char* Path = "Scenes/Loading";
  static constexpr const char* Name = "Loading";
  static void Build(engine::Scene& scene);
  // Registers the loading scene and the city's additive scenes.
  static void Register();
};

}  // namespace content
