/*
 * Moves the walking player, lets it use what it looks at, and hides or shows it as it gets on and
 * off the bike. The movement system owns the HumanoidInput and binds it in the container, where
 * the interaction system finds it. Button flags in it are consumed: whoever acts on one clears it.
 * The walking arithmetic sits in WalkStep, which takes all it needs as arguments and keeps its
 * memory in WalkState.
 */
#include "bike/player/PlayerSystems.h"

#include <cmath>

#include "bike/input/InputActionReaders.h"
#include "bike/seams/BikeSignals.h"
#include "bike/player/Interactables.h"
#include "bike/player/PlayerEntity.h"
#include "framework/signals/SceneBus.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"

namespace Game::Systems {

using engine::Vec3;

// ---- PlayerMovementSystem

PlayerMovementSystem::PlayerMovementSystem(Entities::PlayerEntity& entity) : _entity(entity) {
  _input = std::make_unique<HumanoidInput>();
  _inputActions = std::make_unique<InputActions>();
  _inputActions->Enable();
  taJect::Container::Bind<HumanoidInput>().To(_input.get(), entity);  // last: nothing after it throws
}

PlayerMovementSystem::~PlayerMovementSystem() = default;

void PlayerMovementSystem::Tick() {
  if (VelkoBike::Input::SystemsReadPlayerActions()) VelkoBike::Input::ReadWalkingActions(*_inputActions, *_input);
  // Copied each tick, so a change to the entity's values takes effect on the next step.
  WalkTuning tuning{_entity.Acceleration, _entity.Velocity, _entity.SprintMultiplier, _entity.CameraHorizontalSpeed,
                    _entity.CameraVerticalSpeed};
  WalkStep(tuning, _entity.Body.Get(), _entity.Head.Get(), *_input, _walk);
}

void WalkStep(const WalkTuning& tuning, engine::RigidBody* body, engine::SceneObject* head, HumanoidInput& input,
              WalkState& state, float inputScale) {
  using M = PlayerMovementSystem;
  if (input.Crouch) {
    // Cleared so that one press toggles once. The state flips even without a head to move.
    input.Crouch = false;
    state.Crouched = !state.Crouched;
    if (head)
      engine::Tweens::LocalMove(head->GetTransform(), {0, state.Crouched ? M::kCrouchHeight : M::kStandHeight, 0},
                                M::kCrouchSeconds);
  }

  if (body) {
    float speed = tuning.Velocity * (input.Sprint ? tuning.SprintMultiplier : 1.f);
    Vec3 velocity = body->Velocity();
    // In the body's own axes: x is sideways, z is forward.
    Vec3 target{input.Horizontal * speed, velocity.y, input.Vertical * speed};
    // The limit is per call, not per second. With the default values on level ground, reversing a
    // sprint from 5.4 to -5.4 is a change of 10.8 and takes three steps: 5, 5 and 0.8.
    state.Momentum = Vec3::MoveTowards(state.Momentum, target, tuning.Acceleration);
    engine::Transform& tr = body->GetTransform();
    Vec3 horizontal = tr.Forward() * state.Momentum.z + tr.Right() * state.Momentum.x;
    // The vertical speed goes back unchanged, so walking does not disturb a fall.
    body->SetVelocity({horizontal.x, velocity.y, horizontal.z});

    // Scaled by screen width: speed 10, width 1000 and an aim of 100 turn the body by 1 degree at
    // an inputScale of 1.
    float yaw = tuning.CameraHorizontalSpeed / static_cast<float>(engine::Screen::Width()) * input.HorizontalAim *
                inputScale;
    // Multiplying from the left turns about the world's up axis. The velocity above used the
    // facing before this turn.
    if (yaw != 0) tr.SetRotation(engine::Quat::AngleAxis(yaw, Vec3::Up()) * tr.Rotation());
  }

  if (head) {
    Vec3 euler = head->GetTransform().LocalEulerAngles();
    float pitch = euler.x - tuning.CameraVerticalSpeed / static_cast<float>(engine::Screen::Height()) *
                                input.VerticalAim * inputScale;
    // Brings the angle into 0 to 360, where looking up lies in the upper half. A pitch of 5
    // lowered by 15 gives -10, then 350, so it is held by kMaxLookUp and not by kMaxLookDown.
    pitch = std::fmod(pitch, 360.f);
    if (pitch < 0) pitch += 360;
    if (pitch <= 180)
      pitch = std::min(pitch, M::kMaxLookDown);
    else
      pitch = std::max(pitch, M::kMaxLookUp);
    euler.x = pitch;
    head->GetTransform().SetLocalEulerAngles(euler);
  }
}

// ---- PlayerInteractSystem

PlayerInteractSystem::PlayerInteractSystem(Entities::PlayerEntity& entity)
    : _entity(entity), _interactableLayer(entity.InteractableLayer) {
  _input = taJect::Container::Find<HumanoidInput>();
}

void PlayerInteractSystem::Tick() {
  engine::SceneObject* head = _entity.Head.Get();
  if (!head) return;
  if (_input && _input->Action) {
    // A press acts on the collider found in the previous tick, before the new ray is cast; with
    // nothing in view it is simply used up.
    _input->Action = false;
    // The remembered collider may have gone, or lost its interactable, since the ray met it.
    if (_aiming)
      if (engine::Collider* hit = _lastHit.Get())
        if (auto* interactable = hit->GetSceneObject().GetComponent<Entities::IInteractableEntity>())
          interactable->Interact();
  }

  engine::RaycastHit hit;
  engine::Transform& view = head->GetTransform();
  bool hitSomething = engine::Physics::Raycast(view.Position(), view.Forward(), hit, kReach, _interactableLayer,
                                               engine::QueryTriggerInteraction::Collide, &_entity.GetSceneObject());
  _lastHit = hitSomething ? hit.Collider : nullptr;
  // Signals mark changes only. Going straight from one collider to another raises none, though
  // _lastHit follows.
  if (hitSomething && !_aiming) {
    _aiming = true;
    Signals::TriggerOnBus<Signals::AimingAtInteractableSignal>();
  } else if (!hitSomething && _aiming) {
    _aiming = false;
    Signals::TriggerOnBus<Signals::StoppedAimingAtInteractableSignal>();
  }
}

// ---- PlayerEnterLeaveBikeSystem

PlayerEnterLeaveBikeSystem::PlayerEnterLeaveBikeSystem(Entities::PlayerEntity& entity) : _entity(entity) {
  // The handlers capture this but are tied to the entity's life, so the system has to stay alive
  // as long as the entity listens.
  Signals::ListenWhile<Signals::PlayerEnteredBikeSignal>(entity, [this] { OnEntered(); });
  Signals::ListenWhile<Signals::PlayerLeftBikeSignal>(entity, [this] { OnLeft(); });
}

void PlayerEnterLeaveBikeSystem::OnEntered() {
  _entity.OnBike = true;
  _entity.GetSceneObject().SetActive(false);
}

void PlayerEnterLeaveBikeSystem::OnLeft() {
  _entity.OnBike = false;
  // The position is read from the signal object kept by the bus, so the sender must fill it in
  // before raising the signal.
  Vec3 position = Signals::SceneBus() ? Signals::SceneBus()->GetOrCreate<Signals::PlayerLeftBikeSignal>().BikePosition
                             : _entity.GetTransform().Position();
  Vec3 offset = engine::Random::InsideUnitSphere();
  // Flattened and scaled to length 1, the offset puts the player one unit beside the bike: (0.3,
  // 0.5, 0.4) becomes (0.6, 0, 0.8).
  offset.y = 0;
  float length = offset.Magnitude();
  // A nearly vertical offset has no usable direction, and dividing by its length would blow up;
  // the bike's position is then used as it is.
  if (length > 0.00001f) position += offset / length;
  _entity.GetTransform().SetPosition(position);
  if (auto* body = _entity.Body.Get()) body->SetVelocity(Vec3::Zero());
  // Shown last, once placed and stopped, so the walker never appears at its old spot.
  _entity.GetSceneObject().SetActive(true);
}

}  // namespace Game::Systems
