// The level's bike camera rig: the rendering camera and audio listener with the
// CameraController and its tuning for both views, and the view switch beside it.
#pragma once
#include "engine/math/Vec.h"

namespace Game::Entities {
class CameraController;
}

namespace content {

struct BikeCameraRig {
  // Builds "Bike Camera" at position. With a level loop (withEntity) the rig's entity
  // switches the view on while the player rides and hands it the bike.
  static Game::Entities::CameraController& Build(const engine::Vec3& position, bool withEntity);
};

}  // namespace content
