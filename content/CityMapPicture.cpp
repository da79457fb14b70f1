/*
 * Builds a flat plan of the whole city out of rectangles and has the minimap's painter turn it
 * into the world map's texture. Ensure is the way in: it paints when needed and derives the
 * calibration from the remembered result. The plan is computed from the constants of CityLevel and
 * CityDistricts and not from scene objects, so it doesn't need the level to be built.
 */
#include "content/CityMapPicture.h"

#include "city/map/MinimapPicture.h"
#include "content/CityDistricts.h"
#include "content/CityLevel.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

using engine::Vec2;
using Kind = Game::Minimap::MinimapLayout::Kind;

constexpr float kSideStreetWidth = 10;  // as the city level builds them
constexpr float kCrossStreetWidth = 10;
// CityLevel::Build writes these street widths and the 44 m building edge as values of its own, so
// a change there has to be repeated here.
constexpr float kBuildingEdge = 44;

// Shapes are stored as opposite corners. A block centred at (47, -135) with an edge of 44 becomes
// (25, -157) to (69, -113).
void Add(Game::Minimap::MinimapLayout& layout, Kind what, Vec2 centre, Vec2 size) {
  layout.Shapes.push_back({what, centre - size * 0.5f, centre + size * 0.5f});
}

constexpr float kArterialWidth = 14;

// The city seen from above (x, z): the world's ground, the districts' long avenues and
// arterials, and the first level's grid with its blocks.
Game::Minimap::MinimapLayout CityLayout() {
  using C = CityLevel;
  using D = CityDistricts;
  Game::Minimap::MinimapLayout layout;
  // The y of these vectors holds the world's z.
  const Vec2 worldMin{D::World.XMin, D::World.ZMin}, worldMax{D::World.XMax, D::World.ZMax};
  // Ground goes in first, then roads, then blocks, the same order of layers that the minimap sorts
  // its shapes into.
  Add(layout, Kind::Ground, (worldMin + worldMax) * 0.5f, worldMax - worldMin);
  for (float z : D::ArterialZ)
    Add(layout, Kind::Road, {(worldMin.x + worldMax.x) * 0.5f, z}, {worldMax.x - worldMin.x, kArterialWidth});
  Add(layout, Kind::Road, {D::BeachAvenueX, (worldMin.y + worldMax.y) * 0.5f}, {kArterialWidth, worldMax.y - worldMin.y});
  Add(layout, Kind::Road, {D::WestAvenueX, (D::Industrial.ZMin + D::Favela.ZMax) * 0.5f},
      {kArterialWidth, D::Favela.ZMax - D::Industrial.ZMin});
  // Same extents as in CityLevel::Build: z from -170 to 2400 and x from -133 to 157, where the 5
  // is half a side street.
  const float zMin = C::StartZ - C::BlockPitch * 2, zMax = C::AvenueEndZ;
  const float zMid = (zMin + zMax) * 0.5f, length = zMax - zMin;
  const float xMin = C::AvenueX - C::BlockPitch * 2 - 5, xMax = C::AvenueX + C::BlockPitch * 2 + 5;
  for (int i = -2; i <= 2; ++i)
    Add(layout, Kind::Road, {C::AvenueX + C::BlockPitch * static_cast<float>(i), zMid},
        {i == 0 ? C::AvenueWidth : kSideStreetWidth, length});
  for (float z = zMin; z <= zMax; z += C::BlockPitch)
    Add(layout, Kind::Road, {(xMin + xMax) * 0.5f, z}, {xMax - xMin, kCrossStreetWidth});
  for (float z = zMin + C::BlockPitch * 0.5f; z < zMax; z += C::BlockPitch)
    for (int i = -2; i < 2; ++i)
      Add(layout, Kind::Block, {C::AvenueX + C::BlockPitch * (static_cast<float>(i) + 0.5f), z},
          {kBuildingEdge, kBuildingEdge});
  return layout;
}

}  // namespace

Game::WorldMap::WorldMapCalibration CityMapPicture::Ensure() {
  static Game::Scriptables::MinimapInfo painted;
  // The static info outlives the call but the texture may not, so both are checked. Painting also
  // happens when the texture exists and the info doesn't name it yet, because the calibration
  // would otherwise come from an unfilled info.
  if (!engine::Textures::Find(kTexture) || painted.Map != kTexture)
    painted = Game::Minimap::MinimapPicture::Render(CityLayout(), kTexture, {}, 0);
  return Game::WorldMap::WorldMapCalibration::From(painted, Game::WorldMap::WorldMapCalibration{}.PictureSize);
}

}  // namespace content
