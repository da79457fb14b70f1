/*
 * Drives one pooled car along its lane's ring of nodes. OnRemovedFromPool puts the car on a lane;
 * after that each Tick culls, casts a sphere ahead, and either brakes or lets Move steer, pick a
 * speed and step to the next node. FixedUpdate culls as well, runs the wheels and times how long
 * the car is stuck. Both work from _path, so a lane must be set before the car can move.
 */
#include "city/traffic/PathCarActor.h"

#include <algorithm>
#include <cmath>

#include "city/traffic/CarWheels.h"
#include "city/traffic/Path.h"
#include "city/traffic/TrafficController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/Physics.h"
#include "framework/injection/Container.h"

namespace taTraffic {

using engine::Vec3;

namespace {
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
// Vectors shorter than 1e-5 give exact zero instead of a division by almost nothing; Tick relies
// on that to skip its cast.
Vec3 NormalizedOrZero(const Vec3& v) {
  float m = v.Magnitude();
  return m < 1e-5f ? Vec3::Zero() : v * (1.f / m);
}
}  // namespace

// At 40 km/h this gives 3 + 17 * 0.5 = 11.5 m.
float PathCarActor::LookAheadLength(float speedKph) { return 3 + 17 * Clamp01(speedKph / 80); }

// With a carSize of 1.5 at 50 km/h: 1.5 + 3.5 * 0.5 = 3.25 m, so a faster car turns to its next
// node earlier.
float PathCarActor::ReachDistance(float carSize, float speedKph) {
  return carSize + (5 - carSize) * Clamp01((speedKph - 20) / 60);
}

// The bend counts from 30 m out and fully within 10 m; 90 degrees or more asks for 10 km/h. Top
// speed 50, 45 degrees, 20 m away: bendSpeed is 30, nearness 0.5, the result 40.
float PathCarActor::BendTargetSpeed(float pathTopSpeed, float angleDegrees, float d2) {
  float bendSpeed = 10 + (pathTopSpeed - 10) * Clamp01((90 - angleDegrees) / 90);
  float nearness = Clamp01((30 - d2) / 20);
  return pathTopSpeed + (bendSpeed - pathTopSpeed) * nearness;
}

void PathCarActor::Initialize(Path& path) {
  _path = &path;
  Initialize();
}

void PathCarActor::Initialize() {
  if (!_path || _path->Lenght() == 0) return;
  _path->GetPositions(GetTransform().Position(), _currentPathNode, _currentRawPathNode);
  Vec3 dir = (*_path)[_currentPathNode].Direction;
  if (dir.SqrMagnitude() > 1e-10f) GetTransform().SetRotation(engine::Quat::LookRotation(dir));
  CameraTransform();
}

void PathCarActor::OnRemovedFromPool(Path& path, const Vec3& position, float topSpeed) {
  _controller = taJect::Container::Find<TrafficController>();
  _path = &path;
  GetTransform().SetPosition(position);
  _path->GetPositions(position, _currentPathNode, _currentRawPathNode);
  _invisibleDespawnDistance = path.InvisibleDespawnDistance;
  _despawnSpeed = path.DespawnSpeed;
  _timeStuck = 0;
  if (path.Lenght() > 0) {
    Vec3 dir = path[_currentPathNode].Direction;
    if (dir.SqrMagnitude() > 1e-10f) GetTransform().SetRotation(engine::Quat::LookRotation(dir));
  }
  if (_wheels) {
    if (_wheels->_rigidbody) {
      // The body is sent to the pose just set on the transform, so position and rotation must be
      // settled above; spin left from an earlier use is cleared.
      _wheels->_rigidbody->SetAngularVelocity(Vec3::Zero());
      _wheels->_rigidbody->MovePosition(GetTransform().Position());
      _wheels->_rigidbody->MoveRotation(GetTransform().Rotation());
    }
    _wheels->SetTopSpeed(topSpeed);
    _wheels->GoToTopSpeed();
  }
  CameraTransform();
}

void PathCarActor::Remove() {
  GetSceneObject().SetActive(false);
  if (_controller) _controller->Despawn();
}

bool PathCarActor::Cull() {
  engine::Transform* camera = CameraTransform();
  if (!camera) return false;
  float limit = IsVisible() ? kVisibleDespawnDistance : _invisibleDespawnDistance;
  float d = Vec3::Distance(GetTransform().Position(), camera->Position());
  float c = _wheels ? _wheels->SteerToForwardCoefficient() : 1.f;
  float speed = _wheels ? _wheels->SpeedKpH() : 0.f;
  bool remove = c < 0 ? (d > limit || speed > kAgainstLaneSpeed) : d > limit;
  if (remove) Remove();
  return remove;
}

void PathCarActor::Tick() {
  if (_paused || !GetSceneObject().ActiveInHierarchy() || !_path || _path->Lenght() == 0) return;
  if (Cull()) return;
  float speed = _wheels ? _wheels->SpeedKpH() : 0.f;
  // Raised 1 m, the radius of the cast sphere, so its lowest point starts level with the car's
  // position instead of below it.
  Vec3 origin = GetTransform().Position() + Vec3::Up();
  Vec3 dir = NormalizedOrZero((*_path)[_currentPathNode].Direction);
  engine::RaycastHit hit;
  if (dir != Vec3::Zero() &&
      engine::Physics::SphereCast(origin, 1.f, dir, hit, LookAheadLength(speed), _carLayer,
                                  engine::QueryTriggerInteraction::Ignore, &GetSceneObject())) {
    if (_wheels) _wheels->Brake(1);
    return;
  }
  Move();
}

void PathCarActor::Move() {
  if (!_path || _path->Lenght() == 0 || !_wheels) return;
  float speed = _wheels->SpeedKpH();
  const NodeData& current = (*_path)[_currentPathNode];
  Vec3 position = GetTransform().Position();
  float dist = Vec3::Distance(position, current.Next->Position);
  if (dist <= ReachDistance(_carSize, speed)) {
    // The ring is closed: from the last node the index wraps to 0. New steering and throttle wait
    // for the next Tick.
    _currentPathNode = (_currentPathNode + 1) % _path->Lenght();
    // The bend look-ahead follows the car onto the segment it now drives.
    _currentRawPathNode = _path->RawIndexOf(_currentPathNode);
    return;
  }
  Vec3 desired = NormalizedOrZero(current.Next->Position - position);

  float target = _path->PathTopSpeed;
  if (_currentRawPathNode >= 0 && _currentRawPathNode < static_cast<int>(_path->Nodes.size())) {
    PathNode* raw = _path->Nodes[_currentRawPathNode].Get();
    PathNode* coming = raw ? raw->Connection.Get() : nullptr;
    if (coming) {
      // Measured from the car's own heading, so the angle shrinks, and the target rises, as the
      // car turns into the coming segment.
      _nextRawCurveAngle = Vec3::Angle(coming->Direction(), GetTransform().Forward());
      float d2 = Vec3::Distance(position, coming->Position());
      target = BendTargetSpeed(_path->PathTopSpeed, _nextRawCurveAngle, d2);
    }
  }
  _wheels->SetTopSpeed(target);
  _wheels->Steer(desired);
  if (speed < target)
    _wheels->Drive(1, 0);
  else if (GetTransform().Forward().y < -kDownhillSlope)
    _wheels->Brake(std::clamp(0.25f + (speed - target) / 5, 0.f, 1.f));  // downhill it would run on
  else
    _wheels->Drive(0, 1);
}

void PathCarActor::FixedUpdate() {
  if (_paused || !_path) return;
  if (Cull()) return;
  if (_wheels) _wheels->Tick();
  float speed = _wheels ? _wheels->SpeedKpH() : 0.f;
  if (speed <= kStuckSpeed) {
    _timeStuck += engine::Time::FixedDeltaTime();
    // The timer keeps running while the car is on screen, so one stuck for longer than the limit
    // goes in the first step it is out of view.
    if (_timeStuck >= kStuckSeconds && !IsVisible()) {
      _timeStuck = 0;
      Remove();
    }
  } else {
    _timeStuck = 0;
  }
}

void PathCarActor::Pause() {
  _paused = true;
  if (_wheels) _wheels->Pause();
}

void PathCarActor::Resume() {
  _paused = false;
  if (_wheels) _wheels->Resume();
}

}  // namespace taTraffic
