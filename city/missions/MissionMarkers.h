// Scene markers of the missions: where a set's bike is placed at its start, and the
// authoring-only target markers.
#pragma once
#include "city/missions/MissionModel.h"
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace Game::Missions {

// Where and how the bike stands at a mission start: its world position and local
// euler angles.
class MissionSpawnPosition : public engine::Cloneable<MissionSpawnPosition> {
 public:
  int ID = 0;
};

// A pickup or delivery target marker; nothing in the game reads it.
class MissionTarget : public engine::Cloneable<MissionTarget> {
 public:
  MissionTargetType TargetType = MissionTargetType::Pickup;
  engine::Vec3 Position() const;
};

// The first spawn marker with that ID among the loaded scenes, else the first marker;
// null when there is none.
MissionSpawnPosition* FindSpawnPosition(int id);

}  // namespace Game::Missions
