#include "content/Content.h"

#include "content/ConsoleContent.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterAll() {
  // The boot scene: the debug console for now; the start-up flow comes with it later.
  engine::SceneManager::Register(kBootScene, "Scenes/Boot", "Boot", [](engine::Scene&) { BuildConsole(); });
}

}  // namespace content
