// One traffic lane: control points (PathNode) in driving order, baked at Initialize into
// a closed ring of sub-nodes that the lane's cars walk around. Each frame (Tick) the lane
// tries, at most once per _spawnDelay, to place a car at the nearest free control point
// between 30 m (inclusive) and 300 m (exclusive) from the player whose incoming and
// outgoing segments bend by at most 40 degrees. A control point without a Connection is
// skipped and logged; a lane that bakes no sub-node never spawns. An exception from the
// spawn disables the lane for good. Initialize also takes the box around the control
// points: a player farther than kMaxSpawnDistance from it cannot be near any of them.
// A lane can leave its control points unmade until it is needed (DeferNodes): it then
// knows its box beforehand, and the controller makes them when the player comes within
// spawn reach (EnsureNodes) and lets them go once the player is well away and no car
// drives the lane (ReleaseNodes).
#pragma once
#include <functional>
#include <vector>

#include "city/traffic/IActor.h"
#include "city/traffic/PathNode.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace taTraffic {

class TrafficController;

class Path : public engine::Component, public taComp::IActor {
 public:
  static constexpr float kMinSpawnDistance = 30;   // m, inclusive
  static constexpr float kMaxSpawnDistance = 300;  // m, exclusive
  static constexpr float kMaxSpawnBend = 40;       // degrees

  std::vector<engine::Ref<PathNode>> Nodes;
  float PathTopSpeed = 30;              // km/h
  float DespawnSpeed = 3;
  float InvisibleDespawnDistance = 100;  // m

  // IActor.
  void Initialize() override;
  void Tick() override;
  int ExecutionOder() const override { return -100; }

  bool CanSpawn() const { return _spawnCooldown >= _spawnDelay; }
  const NodeData& operator[](int key) const { return _map[key]; }
  int Lenght() const { return static_cast<int>(_map.size()); }
  // The index in Nodes of the control point whose segment holds sub-node i.
  int RawIndexOf(int subNode) const;

  // The nearest sub-node to position (first of equals) and the nearest control point.
  void GetPositions(const engine::Vec3& position, int& currentPathNode, int& currentRawPathNode) const;

  // Authoring: destroys every control point object and empties Nodes.
  void EditorClear();

  // Control points made on demand by build (which adds them to Nodes), around the box
  // min..max. Initialize then takes that box and bakes nothing until EnsureNodes.
  void DeferNodes(std::function<void(Path&)> build, const engine::Vec3& min, const engine::Vec3& max);
  bool NodesDeferred() const { return static_cast<bool>(_buildNodes); }
  bool NodesBuilt() const { return !_buildNodes || _nodesBuilt; }
  // Makes a deferred lane's control points and bakes its ring (no random draw: the spawn
  // cooldown stays as it was); true when it made them now.
  bool EnsureNodes();
  // Destroys a deferred lane's control points and empties its ring; the box stays.
  void ReleaseNodes();

  // The box around the control points (taken at Initialize), and the distance from a
  // point to it (0 inside).
  const engine::Vec3& BoundsMin() const { return _boundsMin; }
  const engine::Vec3& BoundsMax() const { return _boundsMax; }
  float DistanceToBounds(const engine::Vec3& point) const;
  // The player is close enough for a spawn from this lane to be possible.
  bool InSpawnReach(const engine::Vec3& player) const { return DistanceToBounds(player) < kMaxSpawnDistance; }

  float SpawnDelay() const { return _spawnDelay; }
  float SpawnCooldown() const { return _spawnCooldown; }
  float SpawnCheckRadius() const { return _spawnCheckRadius; }
  void SetCarLayerMask(int mask) { _carLayerMask = mask; }

 private:
  void TrySpawn();
  void Bake();

  float _spawnCooldown = 0;
  float _spawnDelay = 1.5f;
  float _spawnCheckRadius = 15;
  int _carLayerMask = 0;
  std::vector<NodeData> _map;
  std::vector<int> _rawIndex;  // per sub-node, its control point's index in Nodes
  engine::Ref<TrafficController> _controller;
  engine::Vec3 _playerPosition;
  engine::Vec3 _boundsMin, _boundsMax;
  float _playerDistance = 0;
  std::function<void(Path&)> _buildNodes;
  bool _nodesBuilt = false;
};

}  // namespace taTraffic
