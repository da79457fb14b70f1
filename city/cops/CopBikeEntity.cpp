/*
 * Runs one police bike in two stages: Update decides, FixedUpdate drives. Update measures the
 * distance to the rider, runs the sight, stuck and far checks, reports to the director's escape or
 * capture meter, and leaves its choices in Input.Horizontal, CurrentBreadcrumb and the stop and
 * targeting flags. FixedUpdate turns these into motor, brake and steering values on the wheels.
 * The director poses a pooled bike and then calls Spawn, which resets what the last chase left
 * behind. Despawn and OnDisable both end a spawn, and _spawned makes sure it ends once.
 */
#include "city/cops/CopBikeEntity.h"

#include <algorithm>
#include <cmath>

#include "bike/seams/BikeSignals.h"
#include "bike/vehicle/VelkoBike.h"
#include "city/cops/CopControllerEntity.h"
#include "city/cops/CopSignals.h"
#include "city/entities/MinimapPointSeam.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "framework/injection/Container.h"
#include "framework/signals/SceneBus.h"

namespace Game::Cops {

using engine::Vec3;

namespace {
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
Vec3 Flat(const Vec3& v) { return {v.x, 0, v.z}; }
// Null when the reference is empty or its component is no minimap point, so callers test the
// result.
Seams::IMinimapPoint* Marker(const engine::Ref<engine::Component>& c) {
  return dynamic_cast<Seams::IMinimapPoint*>(c.Get());
}
}  // namespace

float CopBikeEntity::CurrentAirSpeedKph() const {
  auto* rb = Rigidbody.Get();
  // Velocity is in m/s, so 10 m/s reads as 36 km/h. Vertical speed counts too.
  return rb ? rb->Velocity().Magnitude() * 3.6f : 0.f;
}

float CopBikeEntity::SteerAngleForSpeed() const {
  // With the default falling curve this gives 40 degrees at a standstill, 16 + 24 * 0.5 = 28 at 40
  // km/h and 16 from 80 km/h up.
  return 16.f + 24.f * Clamp01(SteerAngleForVelocity.Evaluate(Clamp01(CurrentAirSpeedKph() / 80.f)));
}

bool CopBikeEntity::IsOnScreen(const Vec3& point) {
  auto* camera = engine::Camera::Main();
  if (!camera) return false;
  Vec3 v = camera->WorldToViewportPoint(point);
  return v.z > 0 && v.z < camera->FarClipPlane && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

CopControllerEntity* CopBikeEntity::Director() {
  // Looked up again on each call until a director is bound; callers have to handle null.
  if (!_copController) _copController = taJect::Container::Find<CopControllerEntity>();
  return _copController.Get();
}

void CopBikeEntity::Awake() {
  if (!Rigidbody) Rigidbody = GetComponent<engine::RigidBody>();
}

void CopBikeEntity::Start() {
  Signals::ListenWhile<Signals::BikeInitializedSignal>(*this, [this] {
    Target = taJect::Container::Find<VelkoBike::VelkoBike>();
  });
  Signals::ListenWhile<Signals::CopEscapedSignal>(*this, [this] { Despawn(); });
  Director();
  if (auto* rb = Rigidbody.Get()) rb->SetVelocity(GetTransform().Forward() * (TopSpeed * 0.5f / 3.6f));
  _sidewaysOffset = engine::Random::Range(-1, 2);
  _awaitingLoS = true;
  // Both lists share one index. The authored flags let SetCollidersTrigger make solid colliders
  // solid again without doing the same to those that were triggers from the start.
  _colliders.clear();
  _authoredTrigger.clear();
  for (auto* c : GetComponentsInChildren<engine::Collider>(true)) {
    _colliders.emplace_back(c);
    _authoredTrigger.push_back(c->IsTrigger());
  }
  _collidersKnown = true;
  _collidersAreTriggers = false;
}

void CopBikeEntity::Spawn() {
  _spawned = true;
  if (auto* marker = Marker(MinimapPoint)) marker->Add();
  if (auto* rb = Rigidbody.Get()) {
    // Uses the current forward axis, so the bike must have its final rotation before Spawn is
    // called. With TopSpeed 50 it starts at 12.5 km/h, about 3.5 m/s.
    rb->SetVelocity(GetTransform().Forward() * (TopSpeed * 0.25f / 3.6f));
    rb->SetAngularVelocity({});
  }
  _sidewaysOffset = engine::Random::Range(-1, 2);
  _shouldStopToCapture = false;
  _targetingPlayer = false;
  _awaitingLoS = true;
  _despawnTime = 0;
  _capturingTime = 0;
  CurrentBreadcrumb.reset();
}

void CopBikeEntity::Despawn() {
  if (!_spawned) return;
  // Cleared before the object is switched off, so that OnDisable finds the spawn already ended and
  // does not remove the marker again.
  _spawned = false;
  if (auto* marker = Marker(MinimapPoint)) marker->Remove();
  if (auto* director = Director()) director->Despawn(*this);
  GetSceneObject().SetActive(false);
}

void CopBikeEntity::OnDisable() {
  // Cleared by the director (it already let go of this bike).
  if (!_spawned) return;
  // Reached when the bike is switched off without Despawn, as in the director's Clear. The
  // director is not called back, because Clear is still looping over its list of bikes.
  _spawned = false;
  if (auto* marker = Marker(MinimapPoint)) marker->Remove();
}

void CopBikeEntity::FaceTarget(const Vec3& at) {
  Vec3 flat = Flat(at - GetTransform().Position());
  // With the target straight above or below there is no horizontal direction to look along, so the
  // rotation stays.
  if (flat.SqrMagnitude() < 1e-8f) return;
  GetTransform().SetRotation(engine::Quat::LookRotation(flat.Normalized(), Vec3::Up()));
}

void CopBikeEntity::SetCollidersTrigger(bool trigger) {
  if (!_collidersKnown || trigger == _collidersAreTriggers) return;
  _collidersAreTriggers = trigger;
  for (size_t i = 0; i < _colliders.size(); ++i)
    if (auto* c = _colliders[i].Get()) c->SetIsTrigger(trigger || _authoredTrigger[i]);
}

void CopBikeEntity::Update() {
  auto* director = Director();
  if (!Target) {
    Target = taJect::Container::Find<VelkoBike::VelkoBike>();
    return;
  }
  if (Debug) return;
  auto& t = GetTransform();
  Vec3 position = t.Position();
  Vec3 targetAt = Target->GetTransform().Position();
  float d = Vec3::Distance(position, targetAt);
  Vec3 dir = d > 0.00001f ? (targetAt - position) / d : Vec3{};
  float dt = engine::Time::DeltaTime();
  bool stuck = false;

  if (!TestBreadcrumbs) {
    if (_awaitingLoS) {
      if (d >= kLineOfSightGiveUp) Despawn();
      // The ray is only as long as the distance to the rider, so obstacles behind the rider do not
      // count. A hit keeps the bike waiting and skips the rest of the frame, meters included.
      if (engine::Physics::Raycast(position + Vec3::Up(), dir, d, LoSLayerMask,
                                   engine::QueryTriggerInteraction::Ignore, &GetSceneObject())) {
        FaceTarget(targetAt);
        return;
      }
      _awaitingLoS = false;
    }
    if (d >= kFollowPlayerDistance && CurrentAirSpeedKph() < kStuckSpeedKph) {
      FaceTarget(targetAt);
      _despawnTime += dt;
      if (_despawnTime >= kDespawnTime) Despawn();
      stuck = true;
    }
    if (d >= kFarDistance) {
      FaceTarget(CurrentBreadcrumb ? CurrentBreadcrumb->Position : targetAt);
      _despawnTime += dt;
      if (_despawnTime >= kDespawnTime) Despawn();
    } else {
      _despawnTime = 0;
    }
  }

  if (director) {
    if (d >= kFarDistance && !stuck) {
      director->AddEscapedPercent();
    } else if (d < kCaptureDistance) {
      // The report grows with the time spent in range: 2 after two seconds, 10 from ten seconds
      // on. Leaving the 5 m range starts it from 0 again.
      _capturingTime += dt;
      director->AddCapturedPercent(std::clamp(_capturingTime, 0.f, 10.f));
      _shouldStopToCapture = d < kStopToCaptureDistance && Target->CurrentAirSpeedKph() < kStopToCaptureSpeedKph;
    } else {
      _shouldStopToCapture = false;
      _capturingTime = 0;
    }
  }

  const auto& tt = Target->GetTransform();
  Vec3 aim = targetAt + tt.Forward() + tt.Right() * static_cast<float>(_sidewaysOffset);
  if (d < kFollowPlayerDistance) {
    TargetDirection = (aim - position).Normalized();
    _targetingPlayer = true;
  } else {
    _targetingPlayer = false;
    if (director) {
      // A reached point leaves the shared trail, so the director no longer offers it to other
      // bikes either. This comes before the lookup below, which could otherwise return the same
      // point.
      if (CurrentBreadcrumb && Vec3::Distance(CurrentBreadcrumb->Position, position) < kBreadcrumbReached) {
        director->RemoveBreadcrumb(CurrentBreadcrumb->Id);
        CurrentBreadcrumb.reset();
      }
      // The heading passed is the bearing to the aim point, not the way the bike faces. With an
      // empty trail TargetDirection keeps its last value.
      CurrentBreadcrumb = director->GetClosestBreadcrumb(position, aim - position);
      if (CurrentBreadcrumb) TargetDirection = (CurrentBreadcrumb->Position - position).Normalized();
    }
  }

  float a = Vec3::SignedAngle(t.Forward(), TargetDirection, Vec3::Up());
  // With SteeringAngle 30, a target 15 degrees off asks for 0.5 and one 30 degrees or more off for
  // full lock. At SteeringSpeed 5 the input needs 0.2 s from 0 to 1.
  float goal = std::clamp(a / SteeringAngle, -1.f, 1.f);
  Input.Horizontal = engine::Mathf::MoveTowards(Input.Horizontal, goal, SteeringSpeed * dt);

  SetCollidersTrigger(!IsOnScreen(RendererToTest ? RendererToTest->GetTransform().Position() : position));
}

void CopBikeEntity::FixedUpdate() {
  auto* rear = RearWheel.Wheel.Get();
  auto* front = FrontWheel.Wheel.Get();
  if (!rear || !front) return;
  auto& t = GetTransform();
  float d = 0;
  if (!Debug) {
    if (!Director() || !Target) return;
    Vec3 targetAt = Target->GetTransform().Position();
    d = Vec3::Distance(t.Position(), targetAt);
    // Compares the bike's facing with the way the rider faced at that point: 45 degrees apart
    // gives 37.5 km/h on the default curve.
    CurveSpeed = CurrentBreadcrumb ? SpeedForAngle.Evaluate(Vec3::Angle(t.Forward(), CurrentBreadcrumb->Direction)) : 60.f;
    if (_targetingPlayer) CurveSpeed = SpeedForAngle.Evaluate(Vec3::Angle(t.Forward(), targetAt - t.Position()));
  }
  if (_awaitingLoS && !Debug && !TestBreadcrumbs) {
    // Not driving before it has seen the rider: it holds still, facing the rider.
    rear->SetMotorTorque(0);
    rear->SetBrakeTorque(BrakeTorque);
    return;
  }
  float speed = CurrentAirSpeedKph();
  float steer = std::fabs(Input.Horizontal);
  if (speed >= TopSpeed) {
    rear->SetMotorTorque(0);
  } else {
    Input.Throttle = 0.5f + 0.5f * Clamp01(1 - steer);
    // Brakes only in a sharp turn taken too fast. At steer 0.8 above CurveSpeed the brake is 420 *
    // 0.8 = 336, while the throttle of 0.6 still gives a motor torque of 240.
    rear->SetBrakeTorque(steer >= 0.5f && speed > CurveSpeed ? BrakeTorque * steer : 0.f);
    rear->SetMotorTorque(Torque * Input.Throttle);
  }
  if (_shouldStopToCapture) {
    // Has to follow the block above, whose torques it replaces. The brake eases in with closeness:
    // 420 * 0.75 = 315 at 1.25 m, and full from 1 m inward.
    rear->SetMotorTorque(0);
    rear->SetBrakeTorque(d < kStopToCaptureDistance ? BrakeTorque * std::min(kStopToCaptureDistance - d, 1.f) : 0.f);
  } else if (!Debug && d < kStopToCaptureDistance) {
    // Touching the rider's bike: never drive it along (a pushed bike stays too fast to
    // be captured, and the police would shove it down the street for ever).
    rear->SetMotorTorque(0);
  }
  HandleInput();
  Vec3 e = t.LocalEulerAngles();
  // With the front wheel in the air its steering has no grip, so the bike is yawed directly, by up
  // to 1 degree per physics step.
  if (!front->IsGrounded() && rear->IsGrounded()) e.y += Input.Horizontal;
  t.SetLocalEulerAngles({e.x, e.y, -Input.Horizontal * MaxLeanAngle});
}

void CopBikeEntity::HandleInput() {
  auto* rear = RearWheel.Wheel.Get();
  auto* front = FrontWheel.Wheel.Get();
  if (!rear || !front) return;
  // Sideways slip of the rear wheel takes steering away: a slip of 0.375 halves the limit, 0.75 or
  // more leaves none.
  float limit = SteerAngleForSpeed() * (1 - Clamp01(std::fabs(rear->SidewaysSlip()) / 0.75f));
  float current = front->SteerAngle();
  // Turning further in slows down near the limit: with a limit of 40 and the wheel at 30 the step
  // is 4 * 0.25 = 1 degree. A zero limit is kept out of the division.
  float rate = limit > 0 ? 4.f * Clamp01((std::fabs(current) - limit) / (0 - limit)) : 0.f;
  if (front->IsGrounded() && !rear->IsGrounded()) limit = 0;
  float goal = limit * Input.Horizontal;
  float step = std::fabs(goal) > std::fabs(current) ? rate : 4.f;
  front->SetSteerAngle(engine::Mathf::MoveTowards(current, goal, step));
}

}  // namespace Game::Cops
