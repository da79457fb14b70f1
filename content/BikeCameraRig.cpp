#include "content/BikeCameraRig.h"

#include "bike/camera/BikeCamera.h"
#include "bike/camera/BikeCameraChanger.h"
#include "bike/camera/CameraController.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace content {

Game::Entities::CameraController& BikeCameraRig::Build(const engine::Vec3& position, bool withEntity) {
  auto& rig = engine::SceneObject::Create("Bike Camera");
  rig.SetTag("MainCamera");
  rig.GetTransform().SetPosition(position);
  auto& camera = rig.AddComponent<engine::Camera>();
  camera.FieldOfView = Game::Entities::CameraController::kThirdPersonFov;
  camera.NearClipPlane = 0.1f;
  camera.ClearFlags = engine::CameraClearFlags::Skybox;
  auto& listener = rig.AddComponent<engine::AudioListener>();
  auto& controller = rig.AddComponent<Game::Entities::CameraController>();
  controller._camera = &camera;
  // Over the rider's hip: 1.5 m above it and 4.8 m back, looking 0.4 m above it.
  controller._thirdPersonParams.PositionOffset = {0, 1.5f, 4.8f};
  controller._thirdPersonParams.LookAtOffset = {0, 0.4f, 0};
  // At the eyes: 8 cm up and 12 cm ahead of the head, a little below the bike's pitch.
  controller._firstPersonParams.PositionOffset = {0, 0.08f, 0.12f};
  controller._firstPersonParams.ElevationOffsetDegrees = 4;
  rig.AddComponent<Game::Entities::BikeCameraChanger>();
  if (withEntity) {
    auto& entity = rig.AddComponent<Game::Entities::BikeCameraEntity>();
    entity.Camera = &camera;
    entity.AudioListener = &listener;
    entity.CameraController = &controller;
  }
  return controller;
}

}  // namespace content
