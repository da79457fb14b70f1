// The test ground's camera, apart from the physics headers (their ray types clash).
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace traffic_test {

engine::SceneObject& MainCameraAt(const engine::Vec3& at, const engine::Vec3& target) {
  auto& o = engine::SceneObject::Create("Main Camera");
  o.SetTag("MainCamera");
  o.GetTransform().SetPosition(at);
  o.GetTransform().LookAt(target);
  o.AddComponent<engine::Camera>();
  return o;
}

}  // namespace traffic_test
