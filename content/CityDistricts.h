// Where the city's districts lie, for everything that places things in them (missions,
// houses, respawns, tests). The world is a 3 km square of 6 x 6 streamed chunks of
// 500 m around the first level's avenue grid (x -133..157, z -170..2400, always
// loaded). West of it the industrial zone (south) and the favela hill (north), east of
// it the house streets (south) and downtown (north), and along the east edge the beach
// avenue by the sea. East-west arterials at z = 530, 1090, 1650 and 2210 join them.
// All of it is laid out from fixed numbers and a fixed seed: the same city every run.
#pragma once
#include <vector>

#include "engine/math/Vec.h"

namespace content {

struct Area {
  float XMin, ZMin, XMax, ZMax;
  constexpr engine::Vec3 Centre() const { return {(XMin + XMax) * 0.5f, 0, (ZMin + ZMax) * 0.5f}; }
  constexpr bool Contains(float x, float z) const { return x >= XMin && x < XMax && z >= ZMin && z < ZMax; }
};

enum class District { Avenue, HouseStreets, Downtown, Beach, Industrial, Favela };
const char* ToString(District district);

struct CityDistricts {
  static constexpr unsigned Seed = 0x5eed2026u;
  static constexpr float ChunkSize = 500;
  static constexpr int ChunksX = 6, ChunksZ = 6;
  static constexpr Area World{-1488, -420, 1512, 2580};
  // The first level's grid and its ground, in the always-loaded city scene.
  static constexpr Area Avenue{-388, -300, 412, 2470};

  static constexpr Area HouseStreets{432, -380, 1272, 530};
  static constexpr Area Downtown{432, 530, 1272, 2560};
  static constexpr Area Beach{1272, -420, 1512, 2580};
  static constexpr Area Industrial{-1438, -310, -438, 1090};
  static constexpr Area Favela{-1438, 1090, -438, 2540};

  static constexpr float ArterialZ[4] = {530, 1090, 1650, 2210};
  static constexpr float BeachAvenueX = 1400;  // along z, 14 m wide; the sand east of it, then the sea
  static constexpr float SeaX = 1512;
  static constexpr float WestAvenueX = -438;   // along z from the industrial zone past the favela

  // Landmarks.
  static constexpr engine::Vec3 GasStation{-750, 0, 548};       // the forecourt, on the z = 530 arterial
  static constexpr engine::Vec3 HillTop{-938, 70, 1830};        // the favela's summit (ground height)
  static constexpr engine::Vec3 DowntownPlaza{887, 0, 1615};    // at the foot of the tall tower
  static constexpr engine::Vec3 BeachPier{1512, 0, 1370};       // where the pier leaves the sand

  static constexpr float HillRadius = 500;
  static constexpr float HillHeight = 70;
  static constexpr float FavelaPitch = 50;   // street centre to street centre
  static constexpr float FavelaStreetWidth = 5;

  // The district at a ground point.
  static District At(float x, float z);
  // The favela hill's natural ground height (0 outside the hill).
  static float Hill(float x, float z);
  // The top of the road surface of the favela streets at a point (the hill smoothed
  // between the crossings); 0 outside the favela.
  static float FavelaStreetHeight(float x, float z);
  // The ground or street height a rider stands on at a street point of any district.
  static float StreetHeight(float x, float z) { return FavelaStreetHeight(x, z); }

  // A building lot kept clear on the house streets: its middle, the door spot on the
  // pavement in front of it and the yaw (degrees) a player faces walking in.
  struct Lot {
    engine::Vec3 Centre;
    engine::Vec3 Door;
    float Yaw;
  };
  static const std::vector<Lot>& HouseLots();

  // Street spots of a district: on a lane, with the yaw a rider faces there.
  struct Spot {
    District Where;
    engine::Vec3 Position;
    float Yaw;
  };
  // Respawn anchors: a few in every district.
  static const std::vector<Spot>& RespawnSpots();
  // Mission checkpoint spots: at least two in every district.
  static const std::vector<Spot>& CheckpointSpots();
};

}  // namespace content
