// World queries and physics settings. Queries see the world as of the last physics step
// plus bodies and colliders added since (call SyncTransforms first to also see transforms
// written since). All of them take a layer mask (LayerMask.h) and say whether trigger
// colliders count; a query's optional `ignore` object excludes every collider on it, on
// its children and on the bodies they belong to, which is how a caster skips itself.
#pragma once
#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/Ray.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

enum class QueryTriggerInteraction {
  UseGlobal,  // as Physics::QueriesHitTriggers says (true by default)
  Ignore,     // triggers never count
  Collide,    // triggers always count
};

struct RaycastHit {
  Vec3 Point;                       // world point of the hit
  Vec3 Normal;                      // unit surface normal at the hit
  float Distance = 0;               // along the ray (for a sphere cast: travel of its centre)
  engine::Collider* Collider = nullptr;

  engine::RigidBody* Body() const;  // the collider's body, or nullptr
  SceneObject* Object() const;      // the collider's object, or nullptr
};

class Physics {
 public:
  static constexpr float Infinity = 1e30f;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;

  // Closest hit along the ray within maxDistance. A ray that starts inside a convex
  // collider does not hit it. Triangle meshes are hit from both sides.
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                      const SceneObject* ignore = nullptr);
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                      const SceneObject* ignore = nullptr);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                      const SceneObject* ignore = nullptr);
  // Every hit along the ray, nearest first (one per collider).
  static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                            const SceneObject* ignore = nullptr);
  // Sweeps a sphere from origin along direction; the first collider it would touch.
  // Colliders the sphere already overlaps at the start are skipped.
  static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                         const SceneObject* ignore = nullptr);
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Infinity,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                         const SceneObject* ignore = nullptr);
  // Colliders touching or inside the sphere, in a stable order (creation order).
  static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                              const SceneObject* ignore = nullptr);
  static bool CheckSphere(const Vec3& center, float radius, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Whether two colliders overlap at the given poses (collider object poses); if so,
  // direction (unit) and distance (> 0) are the shortest move of a that separates them.
  static bool ComputePenetration(const Collider& a, const Vec3& positionA, const Quat& rotationA, const Collider& b,
                                 const Vec3& positionB, const Quat& rotationB, Vec3& direction, float& distance);
  // The same at the colliders' current poses.
  static bool ComputePenetration(const Collider& a, const Collider& b, Vec3& direction, float& distance);

  // Settings.
  static Vec3 Gravity();
  static void SetGravity(const Vec3& g);  // default (0, -9.81, 0)
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);  // default true
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Layer names and collision matrix from data:
  //   { "layers": { "16": "Ramp" }, "ignore": [["Rider", "Bike"], ["Car", "Cop"]] }
  // "layers" names free layers; each "ignore" pair stops two layers colliding. Unknown
  // names and malformed entries are logged and skipped; the rest still applies.
  // Returns false when anything was skipped.
  static bool LoadLayerSettings(const std::string& jsonText);
  static bool LoadLayerSettingsFile(const std::string& path);
  // Moves bodies and colliders to their transforms now instead of at the next step.
  static void SyncTransforms();
};

}  // namespace engine
