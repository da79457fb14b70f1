#include "content/Content.h"

#include "content/BikeTemplates.h"
#include "content/TestTrack.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterAll() {
  // The boot scene: empty until the start-up flow is built.
  engine::SceneManager::Register(kBootScene, "Scenes/Boot", "Boot", [](engine::Scene&) {});
  RegisterBikeTemplates();
  engine::SceneManager::Register(kTestTrackScene, "Scenes/Test Track", "Test Track", TestTrack::Build);
}

}  // namespace content
