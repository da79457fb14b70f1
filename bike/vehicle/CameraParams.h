// The camera anchors of one bike template: where the third- and first-person cameras
// sit and look, the rider's head, and what the first-person view bends or hides.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

namespace Plugins::VelkoBike {

class CameraParams : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> CameraThirdPersonTarget;
  engine::Ref<engine::SceneObject> CameraThirdPersonLookAt;
  engine::Ref<engine::SceneObject> CameraFirstPersonTarget;
  engine::Ref<engine::SceneObject> CameraFirstPersonLookAt;
  engine::Ref<engine::SceneObject> RiderHead;
  std::vector<engine::Ref<engine::SceneObject>> FirstPersonDeformables;
  std::vector<engine::Ref<engine::SceneObject>> FirstPersonHidables;
};

}  // namespace Plugins::VelkoBike
