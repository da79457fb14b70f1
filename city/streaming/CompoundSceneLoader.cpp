/*
 * Loads every listed scene asynchronously and additively, keeping those already loaded.
 */
#include "city/streaming/CompoundSceneLoader.h"

#include "engine/core/SceneManager.h"

namespace Game::Entities {

void CompoundSceneLoader::Start() {
  for (int index : Scenes) engine::SceneManager::LoadSceneAsync(index, engine::LoadSceneMode::Additive);
}

}  // namespace Game::Entities
