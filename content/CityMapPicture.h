// The world map's picture of the city: the minimap's painter (Game::Minimap::
// MinimapPicture) over the city's layout (the 3 km world's ground, the districts'
// avenues and arterials, the first level's grid and blocks), registered as the texture
// "Map/City" the first time it is asked for.
#pragma once
#include "city/map/WorldMapSeams.h"

namespace content {

struct CityMapPicture {
  static constexpr const char* kTexture = "Map/City";
  // Paints the picture unless it is there; its calibration either way.
  static Game::WorldMap::WorldMapCalibration Ensure();
};

}  // namespace content
