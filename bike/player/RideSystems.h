// The ride systems of the level's bike, created by BikeEntity at start. They talk to
// each other only through the scene's signal bus and the container.
//   BikeMovementSystem  rider input, wheelie time, getting off (at most 1 km/h, not in
//                       the first second after getting on), pause freeze
//   BikeRideSystem      getting on and off; puts the bike back after a crash
//   RiderToggleSystem   the rider is shown only while ridden
//   BikeMinimapSystem   adds the minimap's player marker (in its constructor)
#pragma once
#include <memory>

#include "bike/input/BikeInput.h"
#include "bike/input/InputActions.h"
#include "engine/math/Vec.h"
#include "framework/injection/ISystem.h"

namespace Game::Entities {
class BikeEntity;
}
namespace Game::Seams {
class IRider;
}

namespace Game::Systems {

class BikeMovementSystem : public ISystem {
 public:
  static constexpr float kExitLockSeconds = 1;
  static constexpr float kMaxExitKph = 1;

  explicit BikeMovementSystem(Entities::BikeEntity& entity);
  ~BikeMovementSystem() override;

  void StopBike();  // the bike body's velocity to zero
  BikeInput& Input() { return *_input; }
  bool CanExit() const { return _canExit; }

  void Tick() override;
  void FixedTick() override {}
  void LateTick() override {}

 private:
  void OnEntered();
  void OnLeft();
  void OnPaused();
  void OnResumed();

  Entities::BikeEntity& _entity;
  std::unique_ptr<InputActions> _inputActions;
  std::unique_ptr<BikeInput> _input;
  bool _canExit = true;
  float _exitTimer = 0;
  engine::Vec3 _pausedVelocity;
  bool _frozen = false;  // the body was made kinematic by a pause
};

class BikeRideSystem : public ISystem {
 public:
  explicit BikeRideSystem(Entities::BikeEntity& entity);

  void Enter();
  void Exit();

  void Tick() override {}
  void FixedTick() override {}
  void LateTick() override {}

 private:
  void ResetCrashedBike();
  Entities::BikeEntity& _entity;
};

class RiderToggleSystem : public ISystem {
 public:
  // rider may be null (no rider mount): then nothing is shown or hidden.
  RiderToggleSystem(Seams::IRider* rider, const Entities::BikeEntity& owner);

  void Tick() override {}
  void FixedTick() override {}
  void LateTick() override {}

 private:
  Seams::IRider* _rider;
};

class BikeMinimapSystem : public ISystem {
 public:
  explicit BikeMinimapSystem(Entities::BikeEntity& entity);

  void Tick() override {}
  void FixedTick() override {}
  void LateTick() override {}
};

}  // namespace Game::Systems
