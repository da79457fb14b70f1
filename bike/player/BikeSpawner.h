// Places the player's bike in a level: the save record's selected bike (or an override
// for test scenes), created from its catalogue entry's gameplay model at the spawn
// point of the house the player came from (first scene set only) or at the spawner, as
// a child of the spawner. With SpawnPlayerOnBike the player is seated on it as soon as
// the bike is initialised.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/injection/ISystem.h"

namespace VelkoBike {
class VelkoBike;
}

namespace Game::Entities {

class BikeEntity;

class BikeSpawnerEntity : public engine::Component {
 public:
  bool SpawnPlayerOnBike = false;
  bool Override = false;
  std::string BikeIDOverride;
  std::string RiderIdOverride;

  BikeEntity* SpawnedBike() const { return _bikeEntity.Get(); }

  void Start() override;

 private:
  void OnBikeInitialized();
  engine::Ref<BikeEntity> _bikeEntity;
};

}  // namespace Game::Entities

namespace Game::Systems {

class BikeSpawnerSystem : public ISystem {
 public:
  explicit BikeSpawnerSystem(Entities::BikeSpawnerEntity& entity) : _entity(entity) {}

  // The spawned bike's entity, or null (logged) when no bike was created.
  Entities::BikeEntity* Initialize();
  // The controller of the created bike, or null.
  VelkoBike::VelkoBike* SpawnBike(const std::string& selectedBikeId, Entities::BikeSpawnerEntity& entity);

  void Tick() override {}
  void FixedTick() override {}
  void LateTick() override {}

 private:
  Entities::BikeSpawnerEntity& _entity;
};

}  // namespace Game::Systems
