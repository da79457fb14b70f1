// What the level's exit and restart need from parts of the game built above the
// framework. Each is a small interface that the owning class implements and binds in
// the container under the interface's type (or, for the mission systems, subscribes
// to the level loop); until one is there, the exit and restart log it and do without.
#pragma once
#include "engine/math/Vec.h"

namespace Game::Systems::Level {

// Leaving a level: the run state's mission choice and the way back to the hub.
// Bound permanently (the run state and the house loader live for the whole run).
class ILevelExitServices {
 public:
  virtual ~ILevelExitServices() = default;
  // SceneInfoId = 0 and MissionType = story in the run state.
  virtual void ResetMissionChoice() = 0;
  // Loads, as the only scene, the house the player entered last.
  virtual void LoadHouseScene() = 0;
};

// The ridden bike as the restart sees it. Bound in the scene table by the bike entity.
class IRespawnTarget {
 public:
  virtual ~IRespawnTarget() = default;
  virtual engine::Vec3 RespawnReferencePosition() const = 0;  // where the bike is now
  virtual engine::Vec3 RespawnReferenceForward() const = 0;   // where it faces now
};

// Told after the bike was put back. Bound in the scene table by the bike camera.
class IBikeResetReceiver {
 public:
  virtual ~IBikeResetReceiver() = default;
  virtual void OnBikeReset() = 0;
};

// A mission system subscribed to the level loop, as the restart sees it.
class IMissionRespawnInfo {
 public:
  enum class Kind { Story, Random };
  virtual ~IMissionRespawnInfo() = default;
  virtual Kind RespawnKind() const = 0;
  virtual bool IsOnMission() const = 0;
  virtual engine::Vec3 MissionStartingPosition() const = 0;
  // Position of the current leg's next objective (pickup or delivery point).
  virtual engine::Vec3 NextObjectivePosition() const = 0;
};

}  // namespace Game::Systems::Level
