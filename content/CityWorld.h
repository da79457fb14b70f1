// The streamed city around the first level's grid (see CityDistricts.h): 6 x 6 chunk
// scenes of 500 m, "City Chunk i-j" (i west to east, j south to north), each holding
// its ground, streets, buildings and landmarks, its terrain on the favela hill, and
// drawn from a few static batches. The city level holds the rest: the world manager,
// one streaming volume per chunk (the chunk plus VolumeMargin on every side, so a
// chunk is in well before the rider or a traffic car spawned near the rider reaches
// it), the traffic lanes along the new arterials and district streets, and the
// respawn anchors of every district.
#pragma once
#include <string>
#include <vector>

#include "city/map/MinimapPicture.h"
#include "content/CityDistricts.h"
#include "engine/math/Vec.h"

namespace taTraffic {
class TrafficController;
}

namespace content {

struct CityWorld {
  static constexpr float VolumeMargin = 300;
  static constexpr float VolumeHeight = 400;
  // The volumes' layer: it meets the bike and the walker only (no traffic car, no
  // street), so the physics never pairs the big volumes with anything else.
  static constexpr const char* kStreamingLayer = "Streaming";
  static constexpr int kStreamingLayerIndex = 24;
  static int StreamingLayer();

  static std::string ChunkName(int i, int j);
  static Area ChunkArea(int i, int j);
  // The chunk holding a ground point (clamped to the world).
  static void ChunkAt(float x, float z, int& i, int& j);

  // The chunk scenes, registered with the scene manager.
  static void RegisterChunks();
  // The streaming part of the city level; called while it builds, after its traffic.
  static void Build();
  // The rings of the new streets' lanes, in driving order (rectangles, right turns).
  static std::vector<std::vector<engine::Vec3>> LaneCorners();
  // Builds chunk (i, j) into the scene being built.
  static void BuildChunk(int i, int j);
  // Every chunk's ground, water, streets and blocks seen from above, for the minimap,
  // without building any of them.
  static Game::Minimap::MinimapLayout MapLayout();
};

}  // namespace content
