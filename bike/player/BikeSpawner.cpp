/*
 * Spawns the level's bike once, at Start, and can seat the player on it. Start has the system
 * choose a bike code, from the override or the save record, and instantiate that catalogue entry's
 * gameplay model; a failure on the way ends in a null entity and a log line. When the player is to
 * ride at once, the entity is remembered and the seating waits for BikeInitializedSignal, whose
 * handler enters the ride and hands the bike to the camera.
 */
#include "bike/player/BikeSpawner.h"

#include "bike/camera/BikeCamera.h"
#include "bike/player/BikeEntity.h"
#include "bike/seams/BikeSignals.h"
#include "bike/player/RideSystems.h"
#include "framework/signals/SceneBus.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/state/BikeData.h"
#include "framework/state/GameData.h"
#include "framework/state/PlayerHouseCatalogue.h"

namespace Game::Entities {

using taConsole::ConsoleLog;

void BikeSpawnerEntity::Start() {
  auto system = std::make_shared<Systems::BikeSpawnerSystem>(*this);
  BikeEntity* bike = system->Initialize();
  if (SpawnPlayerOnBike && bike) {
    _bikeEntity = bike;
    // Entering needs the bike's ride system, so the seating is left to the signal and is not done
    // right after the spawn.
    Signals::ListenWhile<Signals::BikeInitializedSignal>(*this, [this] { OnBikeInitialized(); });
  }
  if (auto* loop = taJect::Container::Find<Systems::Level::LevelUpdateSystem>()) loop->Subscribe(system, *this);
}

void BikeSpawnerEntity::OnBikeInitialized() {
  BikeEntity* bike = _bikeEntity.Get();
  if (!bike || !bike->BikeRideSystem()) return;
  bike->BikeRideSystem()->Enter();
  // The camera is optional: without a level loop or a bike camera system the player is still
  // seated.
  Systems::BikeCameraSystem* camera = nullptr;
  if (auto* loop = taJect::Container::Find<Systems::Level::LevelUpdateSystem>())
    if (loop->TryGetSystem(camera) && camera && bike->Bike) camera->SetupBike(*bike->Bike);
}

}  // namespace Game::Entities

namespace Game::Systems {

using Services::SaveService;
using taConsole::ConsoleLog;

namespace {

constexpr const char* kNullBike = "[Bike Spawner System] Error loading bike, bike is NULL";

}  // namespace

Entities::BikeEntity* BikeSpawnerSystem::Initialize() {
  std::string code;
  // An override takes its code as it stands and does not touch the save, so it also works without
  // a save service.
  if (_entity.Override) {
    code = _entity.BikeIDOverride;
  } else if (auto* save = SaveService()) {
    const auto& owned = save->Data.OwnedBikes;
    int selected = save->Data.SelectedBike;
    // With 3 owned bikes the indices 0 to 2 are accepted; -1, 3 or a record without a BikeId logs
    // an error and leaves the code empty.
    if (owned && selected >= 0 && selected < static_cast<int>(owned->size()) && (*owned)[selected].BikeId)
      code = *(*owned)[selected].BikeId;
    else
      ConsoleLog::Log("[Bike Spawner System] No owned bike at SelectedBike " + std::to_string(selected),
                      ConsoleLog::LogType::Error);
  }
  // An empty code skips the spawn, so it ends in the same null result as an unknown code or a
  // missing model.
  VelkoBike::VelkoBike* bike = code.empty() ? nullptr : SpawnBike(code, _entity);
  if (!bike) {
    ConsoleLog::Log(kNullBike, ConsoleLog::LogType::Normal);
    return nullptr;
  }
  auto* entity = bike->GetComponent<Entities::BikeEntity>();
  if (!entity) {
    ConsoleLog::Log(kNullBike, ConsoleLog::LogType::Normal);
    return nullptr;
  }
  // Set once Instantiate has returned; code that runs during the instantiation still sees the
  // model's own values.
  entity->Override = _entity.Override;
  entity->OverrideRiderId = _entity.RiderIdOverride;
  return entity;
}

VelkoBike::VelkoBike* BikeSpawnerSystem::SpawnBike(const std::string& selectedBikeId,
                                                   Entities::BikeSpawnerEntity& entity) {
  Scriptables::BikeDataCatalogue* catalogue = nullptr;
  // Keeps a catalogue loaded here alive until the function returns, because data points into it.
  std::shared_ptr<const Scriptables::BikeDataCatalogue> loaded;
  if (!taJect::Container::TryResolvePermanent(catalogue) || !catalogue) {
    loaded = Scriptables::BikeDataCatalogue::Load();
  }
  const Scriptables::BikeData* data = catalogue ? catalogue->Find(selectedBikeId) : loaded->Find(selectedBikeId);
  if (!data) return nullptr;

  engine::Vec3 position = entity.GetTransform().Position();
  Code::GlobalControllers::GameData* gameData = nullptr;
  // The house position needs a save, a bound GameData and scene set 0; otherwise the spawner's own
  // position stands.
  if (auto* save = SaveService(); save && taJect::Container::TryResolvePermanent(gameData) && gameData &&
                                  gameData->SceneInfoId == 0) {
    Code::Housing::PlayerHouseCatalogue* houses = nullptr;
    taJect::Container::TryResolvePermanent(houses);
    // With 2 houses, index 2 or -1 is out of range: a warning is logged and the bike appears at
    // the spawner.
    int index = save->Data.LastEnteredHouseIndex;
    if (houses && index >= 0 && index < static_cast<int>(houses->Houses.size()))
      position = houses->Houses[index].SpawnPosition;
    else
      ConsoleLog::Log("[Bike Spawner System] No house " + std::to_string(index) + ": spawning at the spawner",
                      ConsoleLog::LogType::Warning);
  }

  const engine::Prefab* model = engine::Prefabs::Find(data->GameplayModel);
  if (!model) {
    ConsoleLog::Log("[Bike Spawner System] No gameplay model '" + data->GameplayModel + "'",
                    ConsoleLog::LogType::Error);
    return nullptr;
  }
  // The rotation passed is identity, not the spawner's.
  auto& object = engine::Instantiate(*model, position, engine::Quat::Identity(), &entity.GetTransform());
  return object.GetComponent<VelkoBike::VelkoBike>();
}

}  // namespace Game::Systems
