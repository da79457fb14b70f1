// A police bike of the cop chase: a rigid body on two wheel colliders with a rider
// figure, driven by its own AI. After a spawn it waits until it can see the rider (a
// clear ray from 1 m above it), then drives after the rider's bike: straight at a
// point beside the bike when closer than 20 m, along the breadcrumb trail when
// farther. Within 5 m it fills the capture meter and, when the rider has almost
// stopped, brakes to a halt beside the bike; 50 m or more away it lets the escape
// meter rise and gives up after 3 s; stuck (below 1 km/h 20 m or more away) it gives
// up too. A bike that is off screen turns its colliders into triggers and passes
// through obstacles; its wheels keep rolling on the ground. Speeds in km/h, angles
// in degrees, distances in metres.
#pragma once
#include <optional>
#include <vector>

#include "city/cops/Breadcrumb.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vec.h"

namespace engine {
class Camera;
class Collider;
class RigidBody;
class WheelCollider;
}  // namespace engine
namespace VelkoBike {
class VelkoBike;
}

namespace Game::Cops {

class CopControllerEntity;

struct CopWheel {
  engine::Ref<engine::WheelCollider> Wheel;
};

// Written by the AI each frame, read by the physics step.
struct CopInput {
  float Throttle = 0;    // 0..1
  float Horizontal = 0;  // -1..1, steering
};

class CopBikeEntity : public engine::Component {
 public:
  static constexpr float kLineOfSightGiveUp = 30;  // still waiting this far away: despawn
  static constexpr float kFollowPlayerDistance = 20;
  static constexpr float kStuckSpeedKph = 1;
  static constexpr float kFarDistance = 50;
  static constexpr float kDespawnTime = 3;
  static constexpr float kCaptureDistance = 5;
  static constexpr float kStopToCaptureDistance = 2;
  static constexpr float kStopToCaptureSpeedKph = 5;
  static constexpr float kBreadcrumbReached = 4;

  CopWheel RearWheel, FrontWheel;
  engine::Ref<engine::RigidBody> Rigidbody;
  float Torque = 400;
  float BrakeTorque = 420;
  float SteeringAngle = 30;
  float MaxLeanAngle = 30;
  engine::AnimationCurve SteerAngleForVelocity = engine::AnimationCurve::Linear(0, 1, 1, 0);
  float SteeringSpeed = 5;
  float TopSpeed = 50;
  float CurveSpeed = 20;
  engine::AnimationCurve SpeedForAngle = engine::AnimationCurve::Linear(0, 60, 90, 15);
  CopInput Input;
  engine::Vec3 TargetDirection;
  engine::Ref<VelkoBike::VelkoBike> Target;
  std::optional<Breadcrumb> CurrentBreadcrumb;
  int LoSLayerMask = 0;
  engine::Ref<engine::SceneObject> RendererToTest;  // its on-screen state switches the colliders
  engine::Ref<engine::Component> MinimapPoint;      // an IMinimapPoint, when the minimap marks police
  bool Debug = false;            // testing: no AI, drive only
  bool TestBreadcrumbs = false;  // testing: no line-of-sight, stuck and far checks

  float CurrentAirSpeedKph() const;
  float SteerAngleForSpeed() const;  // 16..40 degrees
  bool AwaitingLineOfSight() const { return _awaitingLoS; }
  bool TargetingPlayer() const { return _targetingPlayer; }
  bool ShouldStopToCapture() const { return _shouldStopToCapture; }
  int SidewaysOffset() const { return _sidewaysOffset; }
  float DespawnTimer() const { return _despawnTime; }
  bool CollidersAreTriggers() const { return _collidersAreTriggers; }
  void SetSidewaysOffset(int offset) { _sidewaysOffset = offset; }

  // Whether a point shows on the main camera's screen: in front of the camera, inside
  // its far clip and within the viewport. The same headless and windowed (the city
  // always has its bike camera); without a camera nothing is on screen.
  static bool IsOnScreen(const engine::Vec3& point);

  void Spawn();
  void Despawn();  // once per spawn; later calls do nothing

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void FaceTarget(const engine::Vec3& at);
  void HandleInput();
  void SetCollidersTrigger(bool trigger);
  CopControllerEntity* Director();

  engine::Ref<CopControllerEntity> _copController;
  float _despawnTime = 0;
  float _capturingTime = 0;
  float _capturingDelay = 1;
  bool _shouldStopToCapture = false;
  int _sidewaysOffset = 1;
  bool _targetingPlayer = false;
  bool _awaitingLoS = false;
  bool _spawned = false;
  bool _collidersAreTriggers = false;
  bool _collidersKnown = false;
  std::vector<engine::Ref<engine::Collider>> _colliders;
  std::vector<bool> _authoredTrigger;  // the colliders that are triggers anyway
};

}  // namespace Game::Cops
