/*
 * Carries a ride from getting on to getting off, with the pause freeze and the recovery after a
 * crash in between. The movement system fills the rider's input record when the devices are its to
 * read, and turns an accepted get-off request into a call to the ride system's Exit. Enter and
 * Exit change the flags on the entity and the bike before they raise their signals, and those
 * signals lock or release getting off and show or hide the rider. The input record is owned here
 * but shared through the container, so the on-screen controller writes to the same object.
 */
#include "bike/player/RideSystems.h"

#include "bike/input/InputActionReaders.h"
#include "bike/player/BikeEntity.h"
#include "bike/seams/BikeSignals.h"
#include "bike/seams/RideSeams.h"
#include "framework/signals/SceneBus.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "framework/console/ConsoleLog.h"
#include "framework/signals/GameSignals.h"

namespace Game::Systems {

using engine::Vec3;
using taConsole::ConsoleLog;

// ---- BikeMovementSystem

BikeMovementSystem::BikeMovementSystem(Entities::BikeEntity& entity) : _entity(entity) {
  ConsoleLog::Log("[Bike Movement System] Initializing...", ConsoleLog::LogType::Normal);
  _input = std::make_unique<BikeInput>();
  _inputActions = std::make_unique<InputActions>();
  _inputActions->Enable();
  // The handlers capture this system but are tied to the entity's life, so the system has to stay
  // alive as long as the entity does.
  Signals::ListenWhile<Signals::PlayerEnteredBikeSignal>(entity, [this] { OnEntered(); });
  Signals::ListenWhile<Signals::PlayerLeftBikeSignal>(entity, [this] { OnLeft(); });
  Signals::ListenWhile<Signals::GamePausedSignal>(entity, [this] { OnPaused(); });
  Signals::ListenWhile<Signals::GameResumedSignal>(entity, [this] { OnResumed(); });
  // Bound last: nothing after the bind may throw and leave the container holding an
  // input this half-made system would free as it unwinds.
  taJect::Container::Bind<BikeInput>().To(_input.get(), entity);
}

BikeMovementSystem::~BikeMovementSystem() = default;

void BikeMovementSystem::OnEntered() {
  _canExit = false;
  _exitTimer = 0;
}

void BikeMovementSystem::OnLeft() { _canExit = true; }

// Freezes once: a second pause keeps the velocity stored by the first.
void BikeMovementSystem::OnPaused() {
  auto* body = _entity.Bike ? _entity.Bike->Body() : nullptr;
  if (!body || _frozen) return;
  // The velocity is read while the body is still dynamic. OnResumed goes the other way round: it
  // makes the body dynamic first, then gives the velocity back.
  _pausedVelocity = body->Velocity();
  body->SetIsKinematic(true);
  _frozen = true;
}

// Restores only what a pause stored.
void BikeMovementSystem::OnResumed() {
  auto* body = _entity.Bike ? _entity.Bike->Body() : nullptr;
  if (!body || !_frozen) return;
  body->SetIsKinematic(false);
  body->SetVelocity(_pausedVelocity);
  _frozen = false;
}

void BikeMovementSystem::StopBike() {
  if (auto* body = _entity.Bike ? _entity.Bike->Body() : nullptr) body->SetVelocity(Vec3::Zero());
}

void BikeMovementSystem::Tick() {
  // Off the bike nothing here advances: neither the exit lock, the wheelie time nor the input
  // record.
  if (!_entity.Riding) return;
  float dt = engine::Time::DeltaTime();
  // OnEntered starts the lock at 0 and riding time fills it: at 0.02 s a frame it opens after
  // about 50 frames.
  if (!_canExit) {
    _exitTimer += dt;
    if (VelkoBike::ReachedSeconds(_exitTimer, kExitLockSeconds)) {
      _exitTimer = 0;
      _canExit = true;
    }
  }
  if (VelkoBike::Input::SystemsReadPlayerActions()) VelkoBike::Input::ReadRidingActions(*_inputActions, *_input);
  auto* bike = _entity.Bike.Get();
  if (bike && bike->IsWheeling()) _entity.WheelieTime += dt;
  if (_input->Action) {
    // The request is used up even when it is refused, so a press at 30 km/h does not throw the
    // rider off later, once the bike has slowed down.
    _input->Action = false;
    if (bike && bike->CurrentAirSpeedKph() <= kMaxExitKph && _canExit && _entity.BikeRideSystem())
      _entity.BikeRideSystem()->Exit();
  }
}

// ---- BikeRideSystem

BikeRideSystem::BikeRideSystem(Entities::BikeEntity& entity) : _entity(entity) {
  Signals::ListenWhile<Signals::ResetCrashedBikeSignal>(entity, [this] { ResetCrashedBike(); });
}

void BikeRideSystem::Enter() {
  _entity.Riding = true;
  if (auto* bike = _entity.Bike.Get()) {
    bike->Riding = true;
    bike->OffBike = false;
    bike->TurnOn();
  }
  Signals::TriggerOnBus<Signals::PlayerEnteredBikeSignal>();
}

void BikeRideSystem::Exit() {
  _entity.Riding = false;
  auto* bike = _entity.Bike.Get();
  if (bike) {
    bike->Riding = false;
    bike->OffBike = true;
    bike->TurnOff();
  }
  if (auto* bus = Signals::SceneBus()) {
    // The position goes into the bus's signal object before the trigger, because handlers take no
    // argument and have to read it from there. Without a bike the entity's own position stands in.
    bus->GetOrCreate<Signals::PlayerLeftBikeSignal>().BikePosition =
        bike ? bike->GetTransform().Position() : _entity.GetTransform().Position();
    bus->Trigger<Signals::PlayerLeftBikeSignal>();
  }
}

void BikeRideSystem::ResetCrashedBike() {
  auto* bus = Signals::SceneBus();
  auto* bike = _entity.Bike.Get();
  if (!bus || !bike) return;
  auto& signal = bus->GetOrCreate<Signals::ResetCrashedBikeSignal>();
  engine::Transform& tr = bike->GetTransform();
  // A signal without a position leaves the bike where it is; the steps below still run.
  if (signal.RespawnPosition) tr.SetPosition(*signal.RespawnPosition);
  // Back on its wheels: a bike put back as it lay (on its side, upside down, still
  // tumbling from a fall) would crash again at once.
  Vec3 facing = signal.RespawnDirection ? Vec3::ProjectOnPlane(*signal.RespawnDirection, Vec3::Up()) : Vec3{};
  // A direction that is missing or points straight up or down has no level part, so the bike's own
  // heading is used. If that is vertical too, the rotation stays as it is. For example (0, 0.6,
  // 0.8) flattens to (0, 0, 0.8) and is normalized to (0, 0, 1).
  if (facing.SqrMagnitude() <= 1e-8f) facing = Vec3::ProjectOnPlane(tr.Forward(), Vec3::Up());
  if (facing.SqrMagnitude() > 1e-8f) tr.SetRotation(engine::Quat::LookRotation(facing.Normalized(), Vec3::Up()));
  if (auto* rb = bike->Body()) rb->SetAngularVelocity(Vec3::Zero());
  bike->ResetBike();
  if (_entity.Ragdoll) {
    engine::SceneObject* parent = bike->GetSceneObject().Parent();
    _entity.Ragdoll->ResetRider(parent);
  }
}

// ---- RiderToggleSystem

RiderToggleSystem::RiderToggleSystem(Seams::IRider* rider, const Entities::BikeEntity& owner) : _rider(rider) {
  // Returning before the handlers are added is what lets them use the rider without a null check.
  if (!_rider) return;
  _rider->RiderObject().SetActive(false);
  Signals::ListenWhile<Signals::PlayerEnteredBikeSignal>(owner, [this] {
    _rider->RiderObject().SetActive(true);
    _rider->SetRiding();
  });
  Signals::ListenWhile<Signals::PlayerLeftBikeSignal>(owner, [this] { _rider->RiderObject().SetActive(false); });
}

// ---- BikeMinimapSystem

BikeMinimapSystem::BikeMinimapSystem(Entities::BikeEntity& entity) {
  if (!entity.Bike) return;
  if (auto* minimap = taJect::Container::Find<Seams::IMinimapPlayerFactory>())
    minimap->AddPlayerMarker(entity.GetSceneObject(), *entity.Bike);
  else
    ConsoleLog::Log("[Bike Minimap System] No minimap: the bike has no marker", ConsoleLog::LogType::Normal);
}

}  // namespace Game::Systems
