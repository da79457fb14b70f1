// A traffic car: follows its lane's ring of sub-nodes, slows for the coming bend (going
// down a slope past kDownhillSlope it brakes to that speed rather than coast), brakes
// for whatever of _carLayer lies ahead, and removes itself (deactivates, freeing its pool
// slot) when far from the camera (250 m on screen, the lane's InvisibleDespawnDistance
// off it), when facing against its lane (at any distance above 10 km/h), or when stuck
// at 1 km/h or less for 3 s off screen. The controller ticks it each frame; its own
// FixedUpdate is the physics step.
#pragma once
#include "city/traffic/IActor.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec.h"
#include "engine/render/MeshRenderer.h"

namespace taTraffic {

class CarWheels;
class Path;
class TrafficController;

class PathCarActor : public engine::Component, public taComp::IActor {
 public:
  static constexpr float kVisibleDespawnDistance = 250;  // m
  static constexpr float kStuckSpeed = 1;                // km/h
  static constexpr float kStuckSeconds = 3;
  static constexpr float kAgainstLaneSpeed = 10;         // km/h
  static constexpr float kDownhillSlope = 0.03f;         // the body's forward axis this far down

  engine::Ref<CarWheels> _wheels;
  engine::Ref<engine::MeshRenderer> _mainRenderer;
  int _carLayer = 0;
  float _carSize = 1.5f;
  float _nextRawCurveAngle = 0;

  void Initialize(Path& path);
  // IActor.
  void Initialize() override;
  void Tick() override;
  int ExecutionOder() const override { return 0; }

  void OnRemovedFromPool(Path& path, const engine::Vec3& position, float topSpeed);
  void Move();
  bool Cull();  // true when the car was removed
  void Pause();
  void Resume();

  // Read-outs.
  static float LookAheadLength(float speedKph);  // 3 m at rest .. 20 m from 80 km/h
  static float ReachDistance(float carSize, float speedKph);  // carSize up to 20 km/h .. 5 m from 80
  // Target speed for a bend of angleDegrees at distance d2 from its control point.
  static float BendTargetSpeed(float pathTopSpeed, float angleDegrees, float d2);
  int CurrentPathNode() const { return _currentPathNode; }
  int CurrentRawPathNode() const { return _currentRawPathNode; }
  float TimeStuck() const { return _timeStuck; }
  bool Paused() const { return _paused; }
  bool IsVisible() const;  // the body is inside the main camera's view
  Path* Lane() const { return _path.Get(); }

  void FixedUpdate() override;

 private:
  void Remove();
  engine::Transform* CameraTransform();

  engine::Ref<Path> _path;
  int _currentPathNode = 0;
  int _currentRawPathNode = 0;
  float _invisibleDespawnDistance = 100;
  float _despawnSpeed = 3;
  float _timeStuck = 0;
  bool _paused = false;
  engine::Ref<engine::SceneObject> _cameraMain;
  engine::Ref<TrafficController> _controller;
};

}  // namespace taTraffic
