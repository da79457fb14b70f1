// Static batching: the still renderers under a root merged into a few big meshes, one
// per material, shadow flags and cell of the ground plan (CellSize metres square), so a
// streamed chunk of the city draws in a handful of batches and still culls by cell.
// The merged renderers are disabled and left in place (their colliders stay); the
// batches are new children of the root. Renderers with a property block, a LOD mesh or
// a cull distance, transparent materials and anything under a RigidBody are left alone.
#pragma once

namespace engine {

class SceneObject;

struct StaticBatching {
  // Merges under root; returns the number of batches made.
  static int Combine(SceneObject& root, float cellSize = 125.f);
};

}  // namespace engine
