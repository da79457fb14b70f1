// What the world map asks of the rest of the game. The city's doors come from the
// houses of the city world when they are built: a component that knows them binds
// IHouseDoorPositions in the container; without one each house stands at its spawn
// point of the house catalogue (where riding from it starts). The hub's starts (a
// random delivery, the garage, the dealership, the fun track) are handed to the map
// by the scene that builds it.
#pragma once
#include <functional>
#include <optional>

#include "engine/math/Vec.h"
#include "framework/state/MinimapInfo.h"
#include "framework/state/MissionKinds.h"

namespace Game::WorldMap {

class IHouseDoorPositions {
 public:
  virtual ~IHouseDoorPositions() = default;
  // The city position of the front door of house index (catalogue order); none when unknown.
  virtual std::optional<engine::Vec3> DoorPosition(int houseIndex) const = 0;
};

struct WorldMapHubActions {
  std::function<void(Game::Missions::MissionContentMain)> LoadRandomMission;
  std::function<void()> LoadGarage;
  std::function<void()> LoadDealership;
  std::function<void()> LoadFunTrack;
};

// The map's view of the city: which part of the world the picture covers.
struct WorldMapCalibration {
  engine::Vec2 WorldCenter{0, 1115};     // x, z in metres
  engine::Vec2 WorldSize{2700, 2700};    // metres along x and z
  engine::Vec2 PictureSize{2048, 2048};  // map picture, canvas units
  // The calibration of a painted map picture (its origin and extent) shown at pictureSize.
  static WorldMapCalibration From(const Game::Scriptables::MinimapInfo& picture, engine::Vec2 pictureSize) {
    WorldMapCalibration c;
    c.WorldSize = picture.MapRealWorldSize;
    c.WorldCenter = picture.MapOrigin + picture.MapRealWorldSize * 0.5f;
    c.PictureSize = pictureSize;
    return c;
  }
  // The picture position (from its centre) of a world position.
  engine::Vec2 ToMap(const engine::Vec3& world) const {
    return {(world.x - WorldCenter.x) / WorldSize.x * PictureSize.x,
            (world.z - WorldCenter.y) / WorldSize.y * PictureSize.y};
  }
};

// A house's place on the map: its door when known, else its catalogue spawn point.
engine::Vec3 HouseMapPosition(int houseIndex);

}  // namespace Game::WorldMap
