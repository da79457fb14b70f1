// The city level's minimap and GPS arrow: the map picture drawn from the level's own
// streets, blocks and water into the run's MinimapInfo (the scene set's zoom kept), the
// minimap frame at the HUD's top left with the player arrow in its middle, and the GPS
// arrow's ring of 60 sprites ("GPS/Arrow 00" .. "GPS/Arrow 59", 6 degrees apart,
// clockwise) at the top centre. Build it after the level's geometry and before the bike.
#pragma once

namespace content {

struct CityMinimap {
  static constexpr const char* kPicture = "Minimap/City";
  static constexpr int kArrowSprites = 60;
  static void Build();
  // The arrow ring (made once per run of the engine).
  static void RegisterArrowSprites();
};

}  // namespace content
