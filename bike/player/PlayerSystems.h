// The on-foot player's level systems.
//   PlayerMovementSystem        walking, sprinting, crouching, turning and looking
//   PlayerInteractSystem        the 2 m view ray and the action on what it meets
//   PlayerEnterLeaveBikeSystem  hides the walker while riding; puts it 1 m beside the
//                               bike when the player gets off
#pragma once
#include <memory>

#include "bike/input/HumanoidInput.h"
#include "bike/input/InputActions.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/physics/Physics.h"
#include "framework/loop/ISystem.h"

namespace engine {
class Collider;
}
namespace Game::Entities {
class PlayerEntity;
}

namespace Game::Systems {

class PlayerMovementSystem : public ISystem {
 public:
  static constexpr float kCrouchHeight = -0.3f;
  static constexpr float kStandHeight = 0.5f;
  static constexpr float kCrouchSeconds = 0.3f;
  static constexpr float kMaxLookDown = 80;
  static constexpr float kMaxLookUp = 270;

  explicit PlayerMovementSystem(Entities::PlayerEntity& entity);
  ~PlayerMovementSystem() override;

  HumanoidInput& Input() { return *_input; }
  bool Crouched() const { return _crouched; }
  engine::Vec3 Momentum() const { return _momentum; }

  void Tick() override;
  void FixedTick() override {}
  void LateTick() override {}

 private:
  Entities::PlayerEntity& _entity;
  std::unique_ptr<HumanoidInput> _input;
  std::unique_ptr<InputActions> _inputActions;
  engine::Vec3 _momentum;
  bool _crouched = false;
};

class PlayerInteractSystem : public ISystem {
 public:
  static constexpr float kReach = 2;

  explicit PlayerInteractSystem(Entities::PlayerEntity& entity);

  bool Aiming() const { return _aiming; }

  void Tick() override;
  void FixedTick() override {}
  void LateTick() override {}

 private:
  Entities::PlayerEntity& _entity;
  int _interactableLayer;
  HumanoidInput* _input = nullptr;
  bool _aiming = false;
  engine::Ref<engine::Collider> _lastHit;  // the collider the last ray met
};

class PlayerEnterLeaveBikeSystem : public ISystem {
 public:
  explicit PlayerEnterLeaveBikeSystem(Entities::PlayerEntity& entity);

  void Tick() override {}
  void FixedTick() override {}
  void LateTick() override {}

 private:
  void OnEntered();
  void OnLeft();
  Entities::PlayerEntity& _entity;
};

}  // namespace Game::Systems
