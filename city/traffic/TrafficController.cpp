#include "city/traffic/TrafficController.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"

namespace taTraffic {

using taConsole::ConsoleLog;

void TrafficController::Awake() {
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

  std::erase_if(_paths, [](const engine::Ref<Path>& p) { return !p; });
  if (_paths.empty()) {
    ConsoleLog::Log("[Traffic] No lanes in the level: no traffic", ConsoleLog::LogType::Error);
    return;
  }
  for (auto& path : _paths) path->Initialize();
  for (auto& car : _actors)
    if (car) car->Initialize(*_paths.front());
}

void TrafficController::Update() {
  if (!PlayerTransform()) return;
  for (auto& path : _paths)
    if (path) path->Tick();
  for (auto& car : _actors)
    if (car) car->Tick();
}

void TrafficController::Spawn(Path& path, const engine::Vec3& position, float pathTopSpeed) {
  if (CurrentActiveCarsCount >= MaxCarCount) return;
  PathCarActor* car = _carPool.GetNext();
  if (!car) return;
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
