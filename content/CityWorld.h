// The streamed city around the first level's grid (see CityDistricts.h): 6 x 6 chunk
// scenes of 500 m, "City Chunk i-j" (i west to east, j south to north), each holding
// its ground, streets, buildings and landmarks, its terrain on the favela hill, and
// drawn from a few static batches. The city level holds the rest: the world manager,
// one streaming volume per chunk (the chunk plus VolumeMargin on every side, so a
// chunk is in well before the rider or a traffic car spawned near the rider reaches
// it), the traffic lanes of every street the chunks build (both directions, on the
// right), and the respawn anchors of every district.
#pragma once
#include <string>
#include <vector>

#include "city/map/MinimapPicture.h"
#include "content/CityDistricts.h"
#include "content/CityTraffic.h"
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
  // One street the chunks build: its centre line, straight along x or z, from (X0, Z0)
  // to (X1, Z1) (X0 <= X1, Z0 <= Z1), its width and its kind: a flat street at y = 0, a
  // favela street on the hill (FavelaStreetHeight) or a flight of stairs, which no car drives.
  struct Street {
    enum class Kind { Flat, Hill, Stairs };
    float X0, Z0, X1, Z1, Width;
    Kind Type;
    bool AlongZ() const { return X0 == X1; }
    bool Drivable() const { return Type != Kind::Stairs; }
  };
  // Every street of the chunks, as they build them.
  static const std::vector<Street>& StreetPlan();
  // The steepest street a traffic car climbs (rise over run): steeper ones, high on the
  // hill's flanks, have no lanes. A car's drive holds about 18 % at a crawl.
  static constexpr float MaxCarGrade = 0.15f;
  // A street's rise over run along its centre line (0 for a flat one).
  static float Grade(const Street& street);
  // The streets the lanes run on: the plan's drivable streets no steeper than
  // MaxCarGrade, less those left leading to a dead end once the others are out (no lane
  // can turn back in a street), and the first grid's two edge streets between the outer
  // arterials, which the arterials' rings turn onto (the grid's own lanes are CityTraffic's).
  static std::vector<Street> LaneStreets();
  // The traffic lanes of LaneStreets(): one closed ring around each block (the blocks
  // on both sides of a street without lanes, such as a flight of stairs, are one), clockwise at the lane offset
  // inside it, and one ring round the outside of each street network with the outside
  // on its right, so that every street carries a lane each way on its right.
  static std::vector<CityTraffic::Lane> Lanes();
  // The lane offset from a street's centre line for a street of that width.
  static float LaneOffset(float width) { return width >= 14 ? 3.f : width >= 8 ? 2.5f : width * 0.25f; }
  // Builds chunk (i, j) into the scene being built.
  static void BuildChunk(int i, int j);
  // Every chunk's ground, water, streets and blocks seen from above, for the minimap,
  // without building any of them.
  static Game::Minimap::MinimapLayout MapLayout();
};

}  // namespace content
