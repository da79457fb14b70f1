/*
 * Sets up the traffic and runs it: the start builds the car pool, readies the lanes and sorts them
 * into a grid, then each Update ticks the lanes near the player, releases far ones and ticks the
 * cars. Spawn takes a car from the pool and counts it; the car's own removal calls Despawn to
 * uncount it. The grid stores indices into _paths, so that list must not be reordered or shortened
 * after the start.
 */
#include "city/traffic/TrafficController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"

namespace taTraffic {

using taConsole::ConsoleLog;

void TrafficController::Awake() {
  // Cars find their controller through this binding when they leave the pool.
  taJect::Container::Bind<TrafficController>().To(this);
  taJect::Container::Bind<Game::Seams::ITrafficPlayerTarget>().To(this);
}

void TrafficController::SetPlayerTransform(engine::Transform* player) {
  _player = player ? &player->GetSceneObject() : nullptr;
}

void TrafficController::Start() {
  MaxCarCount = kDefaultMaxCarCount;
  // The same traffic on every start of the level, drawing nothing from the shared stream
  // that the rest of the game's random choices come from.
  const engine::RandomGenerator::State shared = engine::Random::GetState();
  engine::Random::InitState(kSeed);
  StartTraffic();
  engine::Random::SetState(shared);
}

void TrafficController::StartTraffic() {
  std::vector<taPooler::Pool<PathCarActor>::Template> templates(_cars.begin(), _cars.end());
  _carPool = taPooler::Pool<PathCarActor>::CreatePool(templates, &GetTransform(), kPoolSize);
  _actors.clear();
  _carPool.ForEach([this](PathCarActor& car) { _actors.emplace_back(&car); });

  // Empty references go before the grid is built, since its cells hold indices and the loops below
  // dereference each lane unchecked.
  std::erase_if(_paths, [](const engine::Ref<Path>& p) { return !p; });
  if (_paths.empty()) {
    ConsoleLog::Log("[Traffic] No lanes in the level: no traffic", ConsoleLog::LogType::Error);
    return;
  }
  for (auto& path : _paths) path->Initialize();
  BuildLaneGrid();
  _paths.front()->EnsureNodes();  // the pool's cars face along it
  for (auto& car : _actors)
    if (car) car->Initialize(*_paths.front());
}

void TrafficController::BuildLaneGrid() {
  _laneCells.clear();
  _gridCountX = _gridCountZ = 0;
  const float reach = Path::kMaxSpawnDistance;
  // From these inverted infinities the first lane with bounds sets all four edges. If no lane has
  // any, x0 stays above x1, the grid stays empty and LanesNear returns null.
  float x0 = engine::Physics::Infinity, z0 = x0, x1 = -x0, z1 = -x0;
  for (auto& path : _paths) {
    if (path->BoundsMin().x > path->BoundsMax().x) continue;  // no control point to spawn at
    x0 = std::min(x0, path->BoundsMin().x - reach), z0 = std::min(z0, path->BoundsMin().z - reach);
    x1 = std::max(x1, path->BoundsMax().x + reach), z1 = std::max(z1, path->BoundsMax().z + reach);
  }
  if (x0 > x1) return;
  _gridX = x0, _gridZ = z0;
  // The + 1 covers the far edge: an extent of 600 m over 250 m cells gives 2 + 1 = 3 columns.
  _gridCountX = static_cast<int>((x1 - x0) / kLaneCellSize) + 1;
  _gridCountZ = static_cast<int>((z1 - z0) / kLaneCellSize) + 1;
  _laneCells.resize(static_cast<size_t>(_gridCountX) * _gridCountZ);
  // Visiting lanes by rising index keeps each cell's list in _paths order, which is the order
  // Update ticks them in.
  for (int p = 0; p < static_cast<int>(_paths.size()); ++p) {
    const Path& path = *_paths[p];
    if (path.BoundsMin().x > path.BoundsMax().x) continue;
    int i0 = static_cast<int>((path.BoundsMin().x - reach - _gridX) / kLaneCellSize);
    int i1 = static_cast<int>((path.BoundsMax().x + reach - _gridX) / kLaneCellSize);
    int j0 = static_cast<int>((path.BoundsMin().z - reach - _gridZ) / kLaneCellSize);
    int j1 = static_cast<int>((path.BoundsMax().z + reach - _gridZ) / kLaneCellSize);
    for (int i = std::max(i0, 0); i <= std::min(i1, _gridCountX - 1); ++i)
      for (int j = std::max(j0, 0); j <= std::min(j1, _gridCountZ - 1); ++j)
        _laneCells[static_cast<size_t>(i) * _gridCountZ + j].push_back(p);
  }
}

const std::vector<int>* TrafficController::LanesNear(const engine::Vec3& point) const {
  if (_laneCells.empty()) return nullptr;
  // floor, not a plain cast: a cast would turn -0.4 into 0 and take a point just outside the grid
  // for one in the first cell.
  int i = static_cast<int>(std::floor((point.x - _gridX) / kLaneCellSize));
  int j = static_cast<int>(std::floor((point.z - _gridZ) / kLaneCellSize));
  if (i < 0 || j < 0 || i >= _gridCountX || j >= _gridCountZ) return nullptr;
  return &_laneCells[static_cast<size_t>(i) * _gridCountZ + j];
}

void TrafficController::Update() {
  if (!PlayerTransform()) return;
  _tickedLanes = 0;
  const engine::Vec3 player = PlayerTransform()->Position();
  if (const std::vector<int>* near = LanesNear(player))
    for (int p : *near) {
      Path* path = _paths[p].Get();
      // The cell is only a coarse choice made from grown boxes; InSpawnReach has the last word.
      if (!path || !path->InSpawnReach(player)) continue;
      path->EnsureNodes();
      path->Tick();
      ++_tickedLanes;
    }
  ReleaseFarLanes(player);
  for (auto& car : _actors)
    if (car) car->Tick();
}

// Returning true drops the lane from the list, false keeps it for a later frame. A lane with an
// active car on it stays built, because that car reads the lane's nodes by index; inactive cars
// that still refer to it do not count.
void TrafficController::ReleaseFarLanes(const engine::Vec3& player) {
  std::erase_if(_builtLanes, [&](const engine::Ref<Path>& ref) {
    Path* lane = ref.Get();
    if (!lane || !lane->NodesBuilt()) return true;
    if (lane->DistanceToBounds(player) < kReleaseDistance) return false;
    for (auto& car : _actors)
      if (car && car->Lane() == lane && car->GetSceneObject().ActiveSelf()) return false;
    lane->ReleaseNodes();
    return true;
  });
}

void TrafficController::Spawn(Path& path, const engine::Vec3& position, float pathTopSpeed) {
  if (CurrentActiveCarsCount >= MaxCarCount) return;
  PathCarActor* car = _carPool.GetNext();
  if (!car) return;
  // The nodes must exist before the car is placed, since OnRemovedFromPool looks up its starting
  // node in them.
  path.EnsureNodes();
  ++CurrentActiveCarsCount;
  car->OnRemovedFromPool(path, position, pathTopSpeed);
}

void TrafficController::Despawn() {
  if (CurrentActiveCarsCount > 0) --CurrentActiveCarsCount;
}

void TrafficController::Pause() {
  for (auto& car : _actors)
    if (car) car->Pause();
}

void TrafficController::Resume() {
  for (auto& car : _actors)
    if (car) car->Resume();
}

}  // namespace taTraffic
