// The police rider figure on a police bike. Set up once from the bike's rider mount
// (hips, hands and feet pulled to its targets by the figure's full-body IK), the pose
// is solved on the first frame and then held: the figure and the mount's targets both
// ride on the bike, so the pose stays right without solving again. Each frame the
// figure is put at the bike's position with the bike's rotation.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class FullBodyBipedIK;
}  // namespace engine
namespace VelkoBike {
class BikeRiderSetup;
}

namespace Game::Cops {

class CopBikeEntity;

class CopIk : public engine::Component {
 public:
  engine::Ref<CopBikeEntity> CopBike;
  engine::Ref<engine::FullBodyBipedIK> _ik;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<VelkoBike::BikeRiderSetup> _bikeRiderSetup;
  bool _debug = false;

  // The IK effectors to the mount's targets; the figure rides.
  void SetUp(VelkoBike::BikeRiderSetup& mount);
  bool Posed() const { return _posed; }

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  bool _posed = false;
};

}  // namespace Game::Cops
