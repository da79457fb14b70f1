// Calibration of a level's minimap: the map picture and how much of the world it
// covers. One comes with each scene set; the loading scene copies it into the run state,
// and a level that draws its own picture writes the picture's name and extent there.
#pragma once
#include <string>

#include "engine/math/Vec.h"

namespace Game::Scriptables {

struct MinimapInfo {
  engine::Vec2 MapSize{320, 320};                    // map image, pixels
  engine::Vec2 MapRealWorldSize{2937.805f, 2981.304f};  // mapped world along x and z, metres
  engine::Vec2 MapOrigin{0, 0};                      // world (x, z) at the picture's bottom-left corner
  float MaxZoom = 17;                                // when slow
  float MinZoom = 8;                                 // when fast
  std::string Map;                                   // sprite name; empty: none
  bool operator==(const MinimapInfo&) const = default;
};

}  // namespace Game::Scriptables
