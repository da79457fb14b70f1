/*
 * Holds the small scene parts that react to the chase. The breadcrumb dropper records the bike's
 * trail in the police controller from the package pickup until a crashed bike is reset, and turns
 * a police stop into a crash. The walls answer the same pickup signal, while the barrier and wheel
 * parts do their work once, in Start.
 */
#include "city/cops/CopSceneEntities.h"

#include "bike/seams/MissionSignals.h"
#include "bike/vehicle/VelkoBike.h"
#include "city/cops/CopControllerEntity.h"
#include "city/cops/CopSignals.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ik/Animator.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/signals/GameSignals.h"
#include "framework/signals/SceneBus.h"

namespace Game::Cops {

// ---- CopBreadcrumbDropper ----

void CopBreadcrumbDropper::Start() {
  if (!IsCopRun()) {
    SetEnabled(false);
    return;
  }
  if (!Bike) Bike = GetComponent<VelkoBike::VelkoBike>();
  if (!Rigidbody) Rigidbody = GetComponent<engine::RigidBody>();
  _controller = taJect::Container::Find<CopControllerEntity>();
  Signals::ListenWhile<Signals::CopCrashBikeSignal>(*this, [this] { OnCopCrashBike(); });
  Signals::ListenWhile<Signals::CopDeliveryPickupSignal>(*this, [this] { _shouldDropBreadcrumbs = true; });
  Signals::ListenWhile<Signals::ResetCrashedBikeSignal>(*this, [this] {
    // Dropping stops until the next pickup signal. Both counters go back to zero so that the next
    // trail starts with a full interval.
    _shouldDropBreadcrumbs = false;
    _time = 0;
    _distance = 0;
  });
}

void CopBreadcrumbDropper::Update() {
  if (!_shouldDropBreadcrumbs) return;
  if (!_controller) _controller = taJect::Container::Find<CopControllerEntity>();
  auto* controller = _controller.Get();
  auto* bike = Bike.Get();
  if (!controller || !bike) return;
  float dt = engine::Time::DeltaTime();
  bool drop = false;
  if (UseDistanceDrops) {
    auto* rb = Rigidbody.Get();
    // Distance is summed as speed times frame time: 20 units per second over 0.02 s adds 0.4.
    // Without a rigid body nothing is added, so no crumb falls in this mode.
    _distance += (rb ? rb->Velocity().Magnitude() : 0.f) * dt;
    if (_distance >= _distanceDropLimit) {
      _distance = 0;
      drop = true;
    }
  } else {
    _time += dt;
    if (_time >= _dropTimeLimit) {
      _time = 0;
      drop = true;
    }
  }
  if (!drop) return;
  const auto& t = bike->GetTransform();
  controller->AddBreadcrumb(t.Position(), t.Forward(), bike->CurrentAirSpeedKph());
}

void CopBreadcrumbDropper::OnCopCrashBike() {
  auto* bike = Bike.Get();
  // The signal alone does not stop the rider: a bike still faster than the capture speed gets
  // away, while one exactly at it is caught.
  if (!bike || bike->CurrentAirSpeedKph() > CopControllerEntity::kCaptureSpeedKph) return;
  taConsole::ConsoleLog::Log("[Cop Breadcrumb Dropper] The police stopped the bike");
  // The bike is crashed before the capture is announced, so listeners to the captured signal find
  // the crash already requested.
  bike->Crash(true, false);
  Signals::TriggerOnBus<Signals::CopBikeCapturedSignal>();
}

// ---- CopBarrierEntity ----

void CopBarrierEntity::Start() {
  for (auto& ref : StandingCopAnimators)
    if (auto* animator = ref.Get()) animator->SetBool(STANDING, true);
}

// ---- CopRandomWallsEntity ----

void CopRandomWallsEntity::Start() {
  Signals::ListenWhile<Signals::FreeRoamStartedSignal>(*this, [this] { ClearWalls(); });
  // The mission system sends this signal again for each later leg, so the walls are raised per leg
  // and not just once per run.
  Signals::ListenWhile<Signals::CopDeliveryPickupSignal>(*this, [this] { RaiseRandomWalls(); });
  Signals::ListenWhile<Signals::CopsClearSignal>(*this, [this] { RaiseRandomWalls(); });
}

void CopRandomWallsEntity::ClearWalls() {
  // Switches the walls off but leaves them in the list; clearing twice does no harm.
  for (auto& ref : _activatedWalls)
    if (auto* wall = ref.Get()) wall->SetActive(false);
}

// ---- UpdateWheelMeshColliders ----

void UpdateWheelMeshColliders::Start() {
  for (auto* mesh : GetComponentsInChildren<engine::MeshCollider>(true))
    mesh->SetExcludeLayers(engine::LayerMask(ExcludeLayers));
}

}  // namespace Game::Cops
