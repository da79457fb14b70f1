// What the missions need from the mission bike adapter (the bike and rider controller
// that missions move, rotate and query), built later. It is bound in the scene table
// under this type by whoever implements it; until one is bound, the missions do
// without: the bike is not moved and never counts as crashed.
#pragma once
#include <optional>

#include "engine/math/Vec.h"

namespace Game::Seams {

class IMissionBikeController {
 public:
  virtual ~IMissionBikeController() = default;
  virtual bool Crashed() const = 0;                           // the ridden bike lies crashed
  virtual void MoveBike(const engine::Vec3& position) = 0;    // bike (and rider) there, still
  virtual void RotateBike(const engine::Vec3& eulerAngles) = 0;
  virtual engine::Vec3 BikePosition() const = 0;
  virtual void TurnOnBike() = 0;  // the engine runs again after a panel
};

// The older mission controller, as the mission bike adapter's older set-up reads it.
// Bound in the scene table under this type by the level's missions.
class IOlderMissionController {
 public:
  struct SpawnPoint {
    engine::Vec3 Position;     // world
    engine::Vec3 EulerAngles;  // local
  };
  virtual ~IOlderMissionController() = default;
  virtual bool IsFreeRoam() const = 0;
  // The spawn marker of the current set (the marker whose ID is the set's, else the
  // first); nullopt without a set or without markers.
  virtual std::optional<SpawnPoint> SetSpawnPoint() const = 0;
};

}  // namespace Game::Seams
