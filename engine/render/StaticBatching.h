// Static batching: the still renderers under a root merged into a few big meshes, one
// per look (shader, texture, emission), shadow flags, layer and cell of the ground plan
// (CellSize metres square), so a streamed chunk of the city draws in a handful of
// batches and still culls by cell. Materials that differ only by colour share a batch:
// each renderer's colour is baked into its vertices (a colour changed later is not
// seen by the batch). The merged renderers are disabled and left in place without
// their meshes (their colliders stay); the batches are new children of the root. Renderers with a property
// block, a LOD mesh or a cull distance, transparent materials and anything under a
// RigidBody are left alone.
#pragma once

namespace engine {

class SceneObject;

struct StaticBatching {
  // Merges under root; returns the number of batches made.
  static int Combine(SceneObject& root, float cellSize = 125.f);
};

}  // namespace engine
