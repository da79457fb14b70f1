// The player of a free ride as the ride's systems see it: the ridden bike's entity and,
// in a level with one, the on-foot walker.
#pragma once
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

#include <string>

#include "engine/math/Vec.h"

namespace Game::Entities {
class BikeEntity;
class PlayerEntity;
}  // namespace Game::Entities

namespace content {

struct RidePlayer {
  engine::Ref<Game::Entities::BikeEntity> Entity;    // empty on a track without ride systems
  engine::Ref<Game::Entities::PlayerEntity> Walker;  // empty in a level without the walker

  // The entity of bike and the level's walker (when there is one).
  static RidePlayer Of(engine::SceneObject& bike);
  // A walker exists and is not on the bike.
  bool OnFoot() const;
  // On foot, with the walker in the scene: what a camera follows instead of the bike.
  bool Walking() const;

  // A walker tagged "Player": a body with its origin at the feet, the head (with its
  // view) 1.5 m up, looking for things on the "Interactable" layer, dressed.
  static Game::Entities::PlayerEntity& BuildWalker(const std::string& name, const engine::Vec3& feet,
                                                   engine::Transform* parent = nullptr);
};

}  // namespace content
