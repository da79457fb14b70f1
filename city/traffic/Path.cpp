/*
 * Bakes a lane's control points into a ring of linked sub-nodes and places cars near the player.
 * Initialize bakes ordinary lanes at once, while deferred ones wait for EnsureNodes. Tick runs the
 * cooldown and reads the player's position, then TrySpawn picks a control point and asks the
 * controller for a car. Next pointers lead into _map itself, so they hold only until the ring is
 * baked again or released.
 */
#include "city/traffic/Path.h"

#include <algorithm>
#include <exception>
#include <string>

#include "city/traffic/TrafficController.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"

namespace taTraffic {

using engine::Vec3;
using taConsole::ConsoleLog;

void Path::Initialize() {
  _controller = taJect::Container::Find<TrafficController>();
  // A random starting value spreads the first tries of different lanes over time.
  _spawnCooldown = engine::Random::Range(0.f, _spawnDelay);
  if (NodesDeferred() && !_nodesBuilt) {
    _map.clear();
    _rawIndex.clear();
    return;
  }
  Bake();
}

void Path::DeferNodes(std::function<void(Path&)> build, const Vec3& min, const Vec3& max) {
  _buildNodes = std::move(build);
  _boundsMin = min;
  _boundsMax = max;
}

bool Path::EnsureNodes() {
  if (NodesBuilt()) return false;
  // Set before the build runs, so a nested EnsureNodes call returns false instead of building
  // twice.
  _nodesBuilt = true;
  _buildNodes(*this);
  Bake();
  if (!_controller) _controller = taJect::Container::Find<TrafficController>();
  // The controller is told after Bake, when the ring can already be read.
  if (_controller) _controller->NoteLaneBuilt(*this);
  return true;
}

void Path::ReleaseNodes() {
  if (!NodesDeferred() || !_nodesBuilt) return;
  _nodesBuilt = false;
  for (auto& node : Nodes)
    if (node) engine::Destroy(node->GetSceneObject());
  Nodes = {};
  _map = {};
  _rawIndex = {};
}

void Path::Bake() {
  _map.clear();
  _rawIndex.clear();
  // A deferred lane keeps the box it was given, so the lane grid stays true.
  const bool takeBox = !NodesDeferred();
  if (takeBox) {
    // The box starts inside out, so the first point sets both corners. If no point is usable it
    // stays that way, which DistanceToBounds recognises.
    _boundsMin = Vec3{1, 1, 1} * engine::Physics::Infinity;
    _boundsMax = _boundsMin * -1.f;
  }

  // Sized once: the ring holds Resolution sub-nodes per connected control point.
  size_t subNodes = 0;
  // A negative Resolution counts as 0; cast directly to size_t it would become a huge reserve.
  for (const auto& node : Nodes)
    if (node && node->Connection) subNodes += static_cast<size_t>(std::max(0, node->Resolution));
  _map.reserve(subNodes);
  _rawIndex.reserve(subNodes);
  for (int k = 0; k < static_cast<int>(Nodes.size()); ++k) {
    PathNode* node = Nodes[k].Get();
    if (!node) {
      ConsoleLog::Log("[Traffic] Lane " + GetSceneObject().Name() + ": control point " + std::to_string(k) +
                          " is missing; skipped",
                      ConsoleLog::LogType::Error);
      continue;
    }
    if (!node->Connection) {
      ConsoleLog::Log("[Traffic] Lane " + GetSceneObject().Name() + ": control point " + node->GetSceneObject().Name() +
                          " has no Connection; skipped",
                      ConsoleLog::LogType::Error);
      continue;
    }
    if (takeBox) {
      const Vec3 p = node->Position();
      _boundsMin = Vec3::Min(_boundsMin, p);
      _boundsMax = Vec3::Max(_boundsMax, p);
    }
    // The ring is the only copy of the sub-nodes (the node's own list stays empty).
    for (const Vec3& p : node->GetPoints(node->Resolution)) {
      NodeData data;
      data.Position = p;
      _map.push_back(data);
      // Pushed together with _map, so both vectors share one index.
      _rawIndex.push_back(k);
    }
  }
  if (_map.empty()) {
    ConsoleLog::Log("[Traffic] Lane " + GetSceneObject().Name() + " has no sub-nodes: it spawns no cars",
                    ConsoleLog::LogType::Error);
    return;
  }
  // Link after the ring is complete, so the pointers stay valid.
  for (size_t i = 0; i < _map.size(); ++i) {
    NodeData& cur = _map[i];
    // The modulo closes the ring: of 4 sub-nodes, number 3 leads to 0. A lone sub-node leads to
    // itself with a zero Direction.
    const NodeData& next = _map[(i + 1) % _map.size()];
    cur.Next = &next;
    // Not normalised: its length is the gap to the next sub-node.
    cur.Direction = next.Position - cur.Position;
  }
}

float Path::DistanceToBounds(const Vec3& point) const {
  // A box still inside out holds no points, so the lane is never in spawn reach.
  if (_boundsMin.x > _boundsMax.x) return engine::Physics::Infinity;
  // Each axis gives 0 within the box and the overshoot outside it: 3 m past in x and 4 m past in z
  // make a distance of 5 m.
  Vec3 gap{std::max({_boundsMin.x - point.x, 0.f, point.x - _boundsMax.x}),
           std::max({_boundsMin.y - point.y, 0.f, point.y - _boundsMax.y}),
           std::max({_boundsMin.z - point.z, 0.f, point.z - _boundsMax.z})};
  return gap.Magnitude();
}

int Path::RawIndexOf(int subNode) const {
  return subNode >= 0 && subNode < static_cast<int>(_rawIndex.size()) ? _rawIndex[subNode] : 0;
}

void Path::GetPositions(const Vec3& position, int& currentPathNode, int& currentRawPathNode) const {
  // Both results stay 0 when nothing is found, so with an empty ring 0 is not a valid sub-node;
  // check Lenght first.
  currentPathNode = 0;
  currentRawPathNode = 0;
  float best = engine::Physics::Infinity;
  for (int i = 0; i < Lenght(); ++i) {
    float d = Vec3::Distance(position, _map[i].Position);
    if (d < best) {
      best = d;
      currentPathNode = i;
    }
  }
  best = engine::Physics::Infinity;
  // Control points are searched on their own, not through RawIndexOf, so the two results can
  // belong to different segments.
  for (int k = 0; k < static_cast<int>(Nodes.size()); ++k) {
    if (!Nodes[k]) continue;
    float d = Vec3::Distance(position, Nodes[k]->Position());
    if (d < best) {
      best = d;
      currentRawPathNode = k;
    }
  }
}

void Path::Tick() {
  if (!Enabled() || _map.empty()) return;
  if (!_controller) _controller = taJect::Container::Find<TrafficController>();
  if (!_controller || !_controller->PlayerTransform()) return;

  _spawnCooldown += engine::Time::DeltaTime();
  if (_spawnCooldown < _spawnDelay) return;
  // Reset before the try, so a try that finds no place also waits the full delay.
  _spawnCooldown = 0;
  _playerPosition = _controller->PlayerTransform()->Position();
  TrySpawn();
}

void Path::TrySpawn() {
  // Serves as both the upper limit and the best distance so far. With points at 20, 80 and 50 m,
  // 20 is too close, 80 is taken, then 50 replaces it.
  _playerDistance = kMaxSpawnDistance;
  PathNode* candidate = nullptr;
  const int count = static_cast<int>(Nodes.size());
  for (int k = 0; k < count; ++k) {
    PathNode* node = Nodes[k].Get();
    if (!node || !node->Connection) continue;
    float d = Vec3::Distance(node->Position(), _playerPosition);
    if (d >= _playerDistance || d < kMinSpawnDistance) continue;
    // The physics query comes after the distance tests, so it runs only for points that would beat
    // the current candidate.
    if (!engine::Physics::OverlapSphere(node->Position(), _spawnCheckRadius, _carLayerMask,
                                        engine::QueryTriggerInteraction::Ignore)
             .empty())
      continue;
    // Adding count before the modulo keeps the index from going negative: point 0 takes the last
    // point as its predecessor.
    PathNode* previous = Nodes[(k + count - 1) % count].Get();
    Vec3 in = previous ? previous->Direction() : Vec3::Zero();
    Vec3 out = node->Direction();
    // A segment of almost no length has no usable angle, so the bend counts as 0 and the point
    // stays eligible.
    float bend = in.Magnitude() * out.Magnitude() < 1e-15f ? 0.f : Vec3::Angle(in, out);
    if (bend > kMaxSpawnBend) continue;
    candidate = node;
    _playerDistance = d;
  }
  if (!candidate) return;
  try {
    _controller->Spawn(*this, candidate->Position(), PathTopSpeed);
  } catch (const std::exception& e) {
    ConsoleLog::Log("[Traffic] Lane " + GetSceneObject().Name() + " stops spawning: " + e.what(),
                    ConsoleLog::LogType::Error);
    SetEnabled(false);
  }
}

void Path::EditorClear() {
  for (auto& node : Nodes)
    if (node) engine::Destroy(node->GetSceneObject());
  // Only Nodes is emptied; the baked ring keeps its sub-nodes until the next Bake.
  Nodes.clear();
}

}  // namespace taTraffic
