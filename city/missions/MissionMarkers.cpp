/*
 * Finds mission markers by searching the loaded objects on each call, with nothing cached.
 */
#include "city/missions/MissionMarkers.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Game::Missions {

engine::Vec3 MissionTarget::Position() const { return GetTransform().Position(); }

MissionSpawnPosition* FindSpawnPosition(int id) {
  auto markers = engine::FindObjectsOfType<MissionSpawnPosition>();
  for (auto* m : markers)
    if (m->ID == id) return m;
  // With markers 1 and 4 present, asking for 9 gives whichever the search listed first.
  return markers.empty() ? nullptr : markers.front();
}

}  // namespace Game::Missions
