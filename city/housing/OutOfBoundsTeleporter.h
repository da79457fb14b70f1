// A trigger volume outside the playable area (under the city, past its edges). A bike
// that stays inside it for RestartAfter seconds is put back by the level restart (the
// nearest respawn anchor), and again after every further such stay; a bike leaving
// the volume starts the count again. A level without a restart system ignores it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::Entities {

class OutOfBoundsTeleporter : public engine::Cloneable<OutOfBoundsTeleporter> {
 public:
  static constexpr float RestartAfter = 1;  // seconds inside

  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  float _time = 0;
};

}  // namespace Game::Entities
