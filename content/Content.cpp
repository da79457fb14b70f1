#include "content/Content.h"

#include "engine/core/SceneManager.h"

namespace content {

void RegisterAll() {
  // The boot scene: empty until the start-up flow is built.
  engine::SceneManager::Register(kBootScene, "Scenes/Boot", "Boot", [](engine::Scene&) {});
}

}  // namespace content
