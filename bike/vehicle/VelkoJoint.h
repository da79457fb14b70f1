// A visual joint of a bike (a suspension arm, say) that points at a target: each frame
// it works out the pitch towards the target, each physics step it takes that pitch.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace engine {
class SceneObject;
}

namespace Plugins::VelkoBike {

class VelkoJoint : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Target;
  float AngleOffset = 0;  // degrees added to the pitch

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  engine::Vec3 TargetEuler() const { return _targetEuler; }

 private:
  engine::Transform* _transform = nullptr;
  engine::Vec3 _targetEuler{};
};

}  // namespace Plugins::VelkoBike
