// What the car sees of the camera: the main camera, else the bike camera rig's. Kept
// apart from the physics queries of PathCarActor.cpp (the camera's and the queries' ray
// headers do not meet in one file).
#include "bike/camera/BikeCamera.h"
#include "city/traffic/PathCarActor.h"
#include "city/traffic/TrafficController.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace taTraffic {

using engine::Vec3;

namespace {
engine::Camera* ViewCamera() {
  if (engine::Camera* main = engine::Camera::Main()) return main;
  static engine::Ref<Game::Entities::BikeCameraEntity> rig;  // found once per rig
  if (!rig) rig = engine::FindObjectOfType<Game::Entities::BikeCameraEntity>();
  return rig && rig->Camera && rig->Camera->IsActiveAndEnabled() ? rig->Camera.Get() : nullptr;
}
}  // namespace

engine::Transform* PathCarActor::CameraTransform() {
  if (!_cameraMain || !_cameraMain->ActiveInHierarchy())
    if (engine::Camera* camera = ViewCamera()) _cameraMain = &camera->GetSceneObject();
  if (_cameraMain) return &_cameraMain->GetTransform();
  if (_controller && _controller->PlayerTransform()) return _controller->PlayerTransform();
  return nullptr;
}

bool PathCarActor::IsVisible() const {
  engine::Camera* camera = _cameraMain ? _cameraMain->GetComponent<engine::Camera>() : nullptr;
  if (!camera || !camera->IsActiveAndEnabled() || !_mainRenderer) return false;
  Vec3 v = camera->WorldToViewportPoint(_mainRenderer->WorldBounds().Center());
  if (v.z <= 0 || v.z > camera->FarClipPlane) return false;
  const float margin = 0.15f;  // the body's size on screen
  return v.x >= -margin && v.x <= 1 + margin && v.y >= -margin && v.y <= 1 + margin;
}

}  // namespace taTraffic
