// The cop chase's scene pieces:
//   CopBreadcrumbDropper      on the rider's bike: drops a breadcrumb every 5 m (or 0.5 s)
//                             once the run's package is picked up; crashes the bike when
//                             the police capture it
//   CopBarrierEntity          a roadblock (inactive until the director raises it) whose
//                             standing police figures stand
//   CopRandomWallsEntity      walls a chase could raise; raising does nothing yet
//   UpdateWheelMeshColliders  mesh colliders under it ignore the given layers
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class RigidBody;
}  // namespace engine
namespace VelkoBike {
class VelkoBike;
}

namespace Game::Cops {

class CopControllerEntity;

class CopBreadcrumbDropper : public engine::Component {
 public:
  engine::Ref<VelkoBike::VelkoBike> Bike;  // the bike controller on this object
  engine::Ref<engine::RigidBody> Rigidbody;
  bool UseDistanceDrops = true;

  bool Dropping() const { return _shouldDropBreadcrumbs; }
  void OnCopCrashBike();

  void Start() override;
  void Update() override;

 private:
  engine::Ref<CopControllerEntity> _controller;
  float _time = 0;
  float _dropTimeLimit = 0.5f;
  float _distance = 0;
  float _distanceDropLimit = 5;
  bool _shouldDropBreadcrumbs = false;
};

class CopBarrierEntity : public engine::Component {
 public:
  static constexpr const char* STANDING = "Standing";
  std::vector<engine::Ref<engine::Animator>> StandingCopAnimators;

  void Start() override;
};

class CopRandomWallsEntity : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> Walls;

  void RaiseRandomWalls() {}
  void ClearWalls();
  void Start() override;

 private:
  std::vector<engine::Ref<engine::SceneObject>> _activatedWalls;
};

class UpdateWheelMeshColliders : public engine::Component {
 public:
  int ExcludeLayers = 0;  // layer mask

  void Start() override;
};

}  // namespace Game::Cops
