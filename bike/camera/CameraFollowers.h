// Small visual followers of the bike cameras:
//   FollowFrontWheelSteer   turns a part (the handlebar) with the front wheel's steer
//                           angle, optionally less as the speed rises
//   FollowHeadPosition      keeps its object at a target's position, after all updates
//   CameraShake             jitters its object by up to shakeAmount around where it began
//   DepthOfFieldDistanceFollowPoint  focuses the post-processing on what lies up to 5 m
//                           ahead
//   PostProcessingLoader    turns the main camera's anti-aliasing and post-processing off
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace engine {
class Camera;
class IWheel;
class PostProcessVolume;
class SceneObject;
}  // namespace engine
namespace VelkoBike {
class VelkoBike;
}

namespace Game::Entities {

enum class SteerAxis { Horizontal, Vertical };

class FollowFrontWheelSteer : public engine::Component {
 public:
  engine::IWheel* _wheel = nullptr;
  bool _invert = false;
  bool _enableCounterSteer = false;
  SteerAxis _axis = SteerAxis::Vertical;
  engine::Vec3 _positionOffset;  // not read

  // The z angle (vertical axis) for a steer angle at a speed.
  float SteerFor(float steerAngle, float kph) const;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Ref<VelkoBike::VelkoBike> _bike;
};

class FollowHeadPosition : public engine::Component {
 public:
  void Awake() override;  // bound in the scene table
  void SetFirstPersonLiveTarget(engine::SceneObject* target) { _target = target; }
  void LateUpdate() override;

 private:
  engine::Ref<engine::SceneObject> _target;
};

class CameraLiveFirstPersonTarget : public engine::Component {};

class CameraShake : public engine::Component {
 public:
  float shakeAmount = 0.08f;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Vec3 _origin;
  bool _stored = false;
};

class DepthOfFieldDistanceFollowPoint : public engine::Component {
 public:
  engine::Ref<engine::PostProcessVolume> _volume;
  void Update() override;
};

class PostProcessingLoader : public engine::Component {
 public:
  engine::Ref<engine::Camera> _mainCamera;
  void OnEnable() override;
};

}  // namespace Game::Entities
