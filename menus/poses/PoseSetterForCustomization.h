// On a pose's display model: when it starts, wires the rider to the mount, strikes the
// pose and tips the bike to PoseAngle (degrees of pitch) in 0.5 s.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "bike/rider/BikeRiderSetup.h"
#include "bike/rider/VelkoPose.h"
#include "bike/rider/VelkoRagdoll.h"

namespace Code::Poses {

class PoseSetterForCustomization : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Bike;
  std::shared_ptr<Game::Scriptables::Poses::VelkoPose> Pose;
  engine::Ref<VelkoBike::BikeRiderSetup> Setup;
  engine::Ref<VelkoBike::VelkoRagdoll> Ragdoll;
  float PoseAngle = 0;

  void Start() override;
};

}  // namespace Code::Poses
