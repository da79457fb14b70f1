// One point of the trail the rider leaves for the police: where the bike was, which
// way it faced and how fast it went (km/h). The trail hands out copies; a police bike
// names the point it follows by its Id, so nothing points into the trail's storage.
#pragma once
#include <cstdint>

#include "engine/math/Vec.h"

namespace Game::Cops {

struct Breadcrumb {
  std::uint64_t Id = 0;  // unique in the level, never 0 for a dropped point
  engine::Vec3 Position;
  engine::Vec3 Direction;
  float AirSpeedKph = 0;
};

}  // namespace Game::Cops
