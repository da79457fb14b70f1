// The riding camera of a level: a third-person chase camera orbiting the rider's hip,
// with a heading that follows the rider (slowly at low speed, fast at speed or when far
// off) and that the player can drag sideways (it swings back 2 s after the drag while
// the bike moves), or a first-person camera at the rider's head that follows the bike's
// pitch. It freezes where it is when the bike crashes and is re-aimed behind the bike
// when the bike is reset. It applies the graphics keys (fog from the preset, far clip,
// level-of-detail bias, post-processing) when the level starts and when a bike is set up.
// Bound in the scene table as CameraController, the bike camera controller and the
// level restart's bike reset receiver.
//
// Angles in degrees, speeds in km/h, distances in metres. The heading is the yaw about
// the world's up axis (0: looking along +z).
#pragma once
#include "bike/seams/RideSeams.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "framework/loop/LevelSeams.h"

class BikeInput;
namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

namespace VelkoBike::Helpers {

// Tuning of one camera mode.
struct CameraParams {
  engine::Ref<engine::SceneObject> Target;
  engine::Vec3 PositionOffset{0, 2, -3};
  engine::Vec3 LookAtOffset{0, 1.35f, -0.1f};
  float ElevationOffsetDegrees = -0.2f;
  float Speed = 3;
  float MaxSpeed = 3;
};

}  // namespace VelkoBike::Helpers

namespace Game::Entities {

class CameraController : public engine::Component,
                         public Seams::IBikeCameraController,
                         public Systems::Level::IBikeResetReceiver {
 public:
  static constexpr float kThirdPersonFov = 70;
  static constexpr float kFirstPersonFov = 90;

  engine::Ref<engine::Camera> _camera;
  engine::Vec2 _angleSpeed{30, 180};
  engine::Vec2 _angleTurnoverSpeed{10, 60};
  VelkoBike::Helpers::CameraParams _thirdPersonParams;
  VelkoBike::Helpers::CameraParams _firstPersonParams;

  // Attaches the camera to a spawned bike and applies the graphics keys.
  void Setup(VelkoBike::VelkoBike& bike) override;
  void OnBikeReset() override;  // unfreezes and re-aims
  void Restart() { _crashed = false; }
  // Heading straight behind the bike's forward direction.
  void ResetCameraAngle();
  void Enable();   // shows the camera's object
  void Disable();  // hides it
  bool IsThirdPerson() const { return _thirdPerson; }
  void SetThirdPerson(bool thirdPerson) { _thirdPerson = thirdPerson; }
  // The rider's head for the first-person view (nothing happens in first person without one).
  void SetFirstPersonLiveTarget(engine::SceneObject* head);
  // The head the first-person view sits at: the live target when set, else the bike's
  // rider head anchor (the rider set-up puts the rider's head bone there).
  engine::SceneObject* FirstPersonHead() const;

  bool Crashed() const { return _crashed; }
  float Angle() const { return _angle; }
  float AddedAngle() const { return _addedAngle; }
  float DragGain() const { return _timeMovingCamera; }
  VelkoBike::VelkoBike* Bike() const { return _bike.Get(); }
  // The heading follow speed for a speed and a heading error (degrees per second).
  float TurnSpeed(float kph, float headingError) const;

  // Applies the graphics keys: fog from the "drawDistance" preset and the
  // post-processing volume; with farClipAndLod also the far clip and the LOD bias.
  void ApplyGraphicsSettings(bool farClipAndLod);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  bool _thirdPerson = true;
  engine::Ref<VelkoBike::VelkoBike> _bike;
  engine::Ref<engine::SceneObject> _head;
  engine::Vec3 _targetPosition;
  bool _crashed = false;
  float _angle = 90;
  float _addedAngle = 0;
  float _moveTimer = 0;
  float _timeMovingCamera = 0.2f;
  float _usedDistance = 0;
  float _zVelocity = 0;
  engine::Vec3 _lookAtVector;
  float _targetElevation = 0;
  float _targetPositionYOffset = 0;
  bool _placed = false;

  BikeInput* Input() const;
  engine::Transform& Moved() const;  // the transform the camera moves (its own object)
  void LateTickThirdPerson(BikeInput& input);
  void LateTickFirstPerson();
  static engine::SceneObject* FindHip(VelkoBike::VelkoBike& bike);
};

}  // namespace Game::Entities
