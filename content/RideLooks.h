// Plain looks for scenes built from colliders alone (the test track): every static
// box and mesh collider without a renderer gets one in a colour for its kind (asphalt
// on the "Road" layer, dirt for objects named so, concrete otherwise), and a bike gets
// a simple body: frame, tank, seat, fork and two wheels in its paint colour. Purely
// visual: no collider or physics setting changes. The helpers (shared box meshes,
// parts under an object, the walker's body) dress the city level too.
#pragma once
#include <memory>

#include "engine/math/Vec.h"

namespace engine {
class SceneObject;
class Mesh;
class Material;
class MeshRenderer;
}  // namespace engine

namespace content {

struct RideLooks {
  static constexpr engine::Color Asphalt{0.22f, 0.22f, 0.24f};
  static constexpr engine::Color Dirt{0.56f, 0.45f, 0.30f};
  static constexpr engine::Color Concrete{0.62f, 0.61f, 0.58f};
  static constexpr engine::Color BikePaint{0.86f, 0.12f, 0.10f};
  static constexpr engine::Color Rubber{0.06f, 0.06f, 0.06f};
  static constexpr engine::Color Clothes{0.16f, 0.30f, 0.62f};
  static constexpr engine::Color Skin{0.85f, 0.66f, 0.52f};

  // Gives the loaded scenes' bare static colliders renderers; returns how many.
  static int DressStaticColliders();
  // Adds the bike's body under it (once; a second call does nothing).
  static void DressBike(engine::SceneObject& bike, engine::Color paint = BikePaint);
  // A figure standing on the object's origin (the on-foot player), once.
  static void DressWalker(engine::SceneObject& walker, engine::Color clothes = Clothes);

  // One box mesh per size, shared while in use, so equal boxes draw in one instanced batch.
  static std::shared_ptr<engine::Mesh> BoxMesh(const engine::Vec3& size);
  // A renderer on a new child of parent (same layer) at a local pose and scale.
  static engine::MeshRenderer& AddPart(engine::SceneObject& parent, const char* name,
                                       std::shared_ptr<engine::Mesh> mesh,
                                       std::shared_ptr<engine::Material> material, const engine::Vec3& at,
                                       const engine::Vec3& euler = {}, const engine::Vec3& scale = {1, 1, 1});
};

}  // namespace content
