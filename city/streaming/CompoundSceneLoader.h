// Scene components that add scenes to the one holding them. CompoundSceneLoader starts
// an additive asynchronous load of each build index in Scenes when it starts, in order,
// without waiting between them. AsyncSceneLoader marks a scene loaded that way and has
// no behaviour of its own.
#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace Game::Entities {

class CompoundSceneLoader : public engine::Cloneable<CompoundSceneLoader> {
 public:
  std::vector<int> Scenes;
  void Start() override;
};

class AsyncSceneLoader : public engine::Cloneable<AsyncSceneLoader> {};

}  // namespace Game::Entities
