#include "bike/player/PlayerSystems.h"

#include <cmath>

#include "bike/input/InputActionReaders.h"
#include "bike/player/BikeSignals.h"
#include "bike/player/Interactables.h"
#include "bike/player/PlayerEntity.h"
#include "bike/player/SceneBus.h"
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
  taJect::Container::Bind<HumanoidInput>().To(_input.get(), entity);
  _inputActions = std::make_unique<InputActions>();
  _inputActions->Enable();
}

PlayerMovementSystem::~PlayerMovementSystem() = default;

void PlayerMovementSystem::Tick() {
  if (VelkoBike::Input::HasRealGamepad()) VelkoBike::Input::ReadWalkingActions(*_inputActions, *_input);

  engine::SceneObject* head = _entity.Head.Get();
  if (_input->Crouch) {
    _input->Crouch = false;
    _crouched = !_crouched;
    if (head)
      engine::Tweens::LocalMove(head->GetTransform(), {0, _crouched ? kCrouchHeight : kStandHeight, 0}, kCrouchSeconds);
  }

  engine::RigidBody* body = _entity.Body.Get();
  if (body) {
    float speed = _entity.Velocity * (_input->Sprint ? _entity.SprintMultiplier : 1.f);
    Vec3 velocity = body->Velocity();
    Vec3 target{_input->Horizontal * speed, velocity.y, _input->Vertical * speed};
    _momentum = Vec3::MoveTowards(_momentum, target, _entity.Acceleration);
    engine::Transform& tr = body->GetTransform();
    Vec3 horizontal = tr.Forward() * _momentum.z + tr.Right() * _momentum.x;
    body->SetVelocity({horizontal.x, velocity.y, horizontal.z});

    float yaw = _entity.CameraHorizontalSpeed / static_cast<float>(engine::Screen::Width()) * _input->HorizontalAim;
    if (yaw != 0) tr.SetRotation(engine::Quat::AngleAxis(yaw, Vec3::Up()) * tr.Rotation());
  }

  if (head) {
    Vec3 euler = head->GetTransform().LocalEulerAngles();
    float pitch = euler.x - _entity.CameraVerticalSpeed / static_cast<float>(engine::Screen::Height()) * _input->VerticalAim;
    pitch = std::fmod(pitch, 360.f);
    if (pitch < 0) pitch += 360;
    if (pitch <= 180)
      pitch = std::min(pitch, kMaxLookDown);
    else
      pitch = std::max(pitch, kMaxLookUp);
    euler.x = pitch;
    head->GetTransform().SetLocalEulerAngles(euler);
  }
}

// ---- PlayerInteractSystem

PlayerInteractSystem::PlayerInteractSystem(Entities::PlayerEntity& entity)
    : _entity(entity), _interactableLayer(entity.InteractableLayer) {
  _input = FindBound<HumanoidInput>();
}

void PlayerInteractSystem::Tick() {
  engine::SceneObject* head = _entity.Head.Get();
  if (!head) return;
  if (_input && _input->Action) {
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
  if (hitSomething && !_aiming) {
    _aiming = true;
    TriggerOnBus<Signals::AimingAtInteractableSignal>();
  } else if (!hitSomething && _aiming) {
    _aiming = false;
    TriggerOnBus<Signals::StoppedAimingAtInteractableSignal>();
  }
}

// ---- PlayerEnterLeaveBikeSystem

PlayerEnterLeaveBikeSystem::PlayerEnterLeaveBikeSystem(Entities::PlayerEntity& entity) : _entity(entity) {
  ListenWhile<Signals::PlayerEnteredBikeSignal>(entity, [this] { OnEntered(); });
  ListenWhile<Signals::PlayerLeftBikeSignal>(entity, [this] { OnLeft(); });
}

void PlayerEnterLeaveBikeSystem::OnEntered() {
  _entity.OnBike = true;
  _entity.GetSceneObject().SetActive(false);
}

void PlayerEnterLeaveBikeSystem::OnLeft() {
  _entity.OnBike = false;
  Vec3 position = SceneBus() ? SceneBus()->GetOrCreate<Signals::PlayerLeftBikeSignal>().BikePosition
                             : _entity.GetTransform().Position();
  Vec3 offset = engine::Random::InsideUnitSphere();
  offset.y = 0;
  float length = offset.Magnitude();
  if (length > 0.00001f) position += offset / length;
  _entity.GetTransform().SetPosition(position);
  if (auto* body = _entity.Body.Get()) body->SetVelocity(Vec3::Zero());
  _entity.GetSceneObject().SetActive(true);
}

}  // namespace Game::Systems
