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
#include "framework/injection/ISystem.h"

namespace engine {
class Collider;
class RigidBody;
class SceneObject;
}  // namespace engine
namespace Game::Entities {
class PlayerEntity;
}

namespace Game::Systems {

// How a walker moves and looks: m/s, per-frame change of the walking velocity, and the
// look speeds (screen widths or heights of aim input per degree).
struct WalkTuning {
  float Acceleration = 5;
  float Velocity = 3;
  float SprintMultiplier = 1.8f;
  float CameraHorizontalSpeed = 10;
  float CameraVerticalSpeed = 5;
};
struct WalkState {
  engine::Vec3 Momentum;
  bool Crouched = false;
};
// One frame of walking: a crouch request toggles the head's height, the body walks (or
// sprints) towards the stick's velocity, the aim input (x inputScale) turns the body and
// tilts the head within its limits.
void WalkStep(const WalkTuning& tuning, engine::RigidBody* body, engine::SceneObject* head, HumanoidInput& input,
              WalkState& state, float inputScale = 1);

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
  bool Crouched() const { return _walk.Crouched; }
  engine::Vec3 Momentum() const { return _walk.Momentum; }

  void Tick() override;
  void FixedTick() override {}
  void LateTick() override {}

 private:
  Entities::PlayerEntity& _entity;
  std::unique_ptr<HumanoidInput> _input;
  std::unique_ptr<InputActions> _inputActions;
  WalkState _walk;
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
