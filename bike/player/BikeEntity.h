// The ridden bike of a city level, at the root of the spawned gameplay bike next to its
// VelkoBike. At start it configures the bike and rider, creates the ride systems
// (movement, ride, rider toggle, minimap) and subscribes the first three to the level
// loop, loads the bike's progress from the save record and raises BikeInitializedSignal
// once. Each frame it runs the bike XP step and keeps the odometer of the progress
// record. The progress (level, XP, distance) is written back to every owned bike of the
// same model code on crash, pause, level exit and level-up.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "bike/player/IKSetup.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/audio/AudioSeams.h"
#include "framework/loop/LevelSeams.h"
#include "framework/state/BikeData.h"
#include "framework/state/LocalData.h"

namespace Game::Seams {
class IRider;
}
namespace Game::Systems {
class BikeMovementSystem;
class BikeRideSystem;
class RiderToggleSystem;
class BikeMinimapSystem;
}  // namespace Game::Systems

namespace Game::Entities {

class BikeEntity : public engine::Component,
                   public Systems::Level::IRespawnTarget,
                   public Audio::IAirSpeedSource {
 public:
  engine::Ref<VelkoBike::VelkoBike> Bike;  // the controller on this object (found at wake when empty)
  Seams::IRider* Ragdoll = nullptr;        // set at start by the configuration step
  bool Riding = false;
  bool Override = false;
  std::string OverrideRiderId;
  ::Game::Entities::IKSetup IKSetup;
  std::unique_ptr<Code::MainMenu::SavedBike> SavedBikeData;  // created at start
  float WheelieTime = 0;     // s, read and reset by the mission systems
  float DistanceDriven = 0;  // km since the last XP grant

  BikeEntity();
  ~BikeEntity() override;

  Systems::BikeRideSystem* BikeRideSystem() const { return _bikeRideSystem.get(); }
  Systems::BikeMovementSystem* MovementSystem() const { return _movementSystem.get(); }
  float BikeXpMultiplier() const { return _bikeXpMultiplier; }
  void SetBikeXpMultiplier(float multiplier) { _bikeXpMultiplier = multiplier; }

  // Pose wheel: forward to the rider.
  void SetPose(int poseIndex);
  void ClearPose();

  // Writes the progress into every owned bike of this model, then saves once.
  void SaveBikeData();
  // A fresh progress record, then the progress of the owned bikes of this model.
  void LoadBikeData();
  // Next level, XP 0, the formula's threshold; signal and save.
  void BikeLevelUp();

  // IRespawnTarget
  engine::Vec3 RespawnReferencePosition() const override;
  engine::Vec3 RespawnReferenceForward() const override;
  // IAirSpeedSource (the traffic pass-by volumes)
  float AirSpeedKph() const override { return Bike ? Bike->CurrentAirSpeedKph() : 0.f; }

  // Development tools: copy the rig's IK target objects into IKSetup and back.
  void CopyIKTargetsToSetup();
  void ApplyIKSetupToTargets();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The bike XP step (distance, grants, level-up), once per frame.
  void BikeXpStep();
  void RegisterConsoleCommands();

  std::shared_ptr<Systems::BikeMovementSystem> _movementSystem;
  std::shared_ptr<Systems::BikeRideSystem> _bikeRideSystem;
  std::shared_ptr<Systems::RiderToggleSystem> _riderToggleSystem;
  std::shared_ptr<Systems::BikeMinimapSystem> _minimapSystem;
  std::optional<Game::Scriptables::BikeData> _bikeData;
  float _bikeXpMultiplier = 0;
  double _loadedDistance = 0;  // odometer of the save record at level start, km
  bool _reportedBadDistance = false;
  // Sets a distance field of the progress; a non-finite km keeps the field (logged once).
  void KeepDistance(double& field, double km);
  int _poseHandler = 0;
  int _quitHandler = 0;
};

}  // namespace Game::Entities
