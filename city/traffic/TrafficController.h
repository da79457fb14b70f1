// The level's road traffic: a fixed pool of ten cars drawn from the car templates, the
// lanes that place them, and the count of active cars against MaxCarCount (10 from the
// level start; the cop run lowers it). Bound in the scene table when created, also as
// the ride's ITrafficPlayerTarget: nothing moves until the rider's bike is given. Each
// frame it ticks the lanes within spawn reach of the player (Path::InSpawnReach, found
// through a grid of kLaneCellSize cells taken at Start; a lane out of reach keeps its
// spawn cooldown as it was), in their order, then the cars. Its random draws (templates, lane
// phases) come from a fixed seed: the same traffic on every start. A lane with deferred
// control points gets them when it is first ticked (or spawned on), and loses them again
// once the player is kReleaseDistance from its box and none of the cars drives it.
#pragma once
#include <vector>

#include "bike/seams/RideSeams.h"
#include "city/traffic/Path.h"
#include "city/traffic/PathCarActor.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec.h"
#include "framework/util/Pool.h"

namespace taTraffic {

class TrafficController : public engine::Component, public Game::Seams::ITrafficPlayerTarget {
 public:
  static constexpr int kPoolSize = 10;
  static constexpr int kDefaultMaxCarCount = 10;
  static constexpr unsigned kSeed = 0x7a4ff1c5u;  // template picks and lane phases
  static constexpr float kLaneCellSize = 250;      // m, the lane grid's cells
  static constexpr float kReleaseDistance = Path::kMaxSpawnDistance + 100;  // m

  std::vector<const engine::Prefab*> _cars;  // car templates (each carries a PathCarActor)
  std::vector<engine::Ref<Path>> _paths;
  int CurrentActiveCarsCount = 0;
  int MaxCarCount = kDefaultMaxCarCount;

  engine::Transform* PlayerTransform() const { return _player ? &_player->GetTransform() : nullptr; }
  void SetPlayerTransform(engine::Transform* player) override;

  // Places the next free car on path at position; nothing at MaxCarCount or with no
  // free car.
  void Spawn(Path& path, const engine::Vec3& position, float pathTopSpeed);
  void Despawn();  // a car left: one fewer active
  void Pause();
  void Resume();

  const std::vector<engine::Ref<PathCarActor>>& Actors() const { return _actors; }
  // How many lanes the last Update ticked.
  int TickedLaneCount() const { return _tickedLanes; }
  // A deferred lane made its control points (Path::EnsureNodes tells).
  void NoteLaneBuilt(Path& lane) { _builtLanes.emplace_back(&lane); }
  // How many deferred lanes hold their control points now.
  int BuiltLaneCount() const { return static_cast<int>(_builtLanes.size()); }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void StartTraffic();
  void BuildLaneGrid();
  void ReleaseFarLanes(const engine::Vec3& player);
  // The lanes (indices into _paths, in order) whose spawn reach may hold the point.
  const std::vector<int>* LanesNear(const engine::Vec3& point) const;

  std::vector<engine::Ref<PathCarActor>> _actors;
  taPooler::Pool<PathCarActor> _carPool;
  engine::Ref<engine::SceneObject> _player;
  // Per grid cell, the lanes whose box grown by the spawn distance meets it.
  std::vector<std::vector<int>> _laneCells;
  float _gridX = 0, _gridZ = 0;
  int _gridCountX = 0, _gridCountZ = 0;
  int _tickedLanes = 0;
  std::vector<engine::Ref<Path>> _builtLanes;  // deferred lanes holding control points
};

}  // namespace taTraffic
