// Rider mount targets kept with a bike: local positions (and, for hands and feet,
// local Euler angles) of the rig's IK targets.
#pragma once
#include "engine/math/Vec.h"

namespace Game::Entities {

struct IKSetup {
  engine::Vec3 HipPosition;
  engine::Vec3 LeftHandPosition;
  engine::Vec3 LeftHandEuler;
  engine::Vec3 RightHandPosition;
  engine::Vec3 RightHandEuler;
  engine::Vec3 LeftArmPolePosition;
  engine::Vec3 RightArmPolePosition;
  engine::Vec3 LeftFootPosition;
  engine::Vec3 LeftFootEuler;
  engine::Vec3 RightFootPosition;
  engine::Vec3 RightFootEuler;
  int HipDirection = 1;
};

}  // namespace Game::Entities
