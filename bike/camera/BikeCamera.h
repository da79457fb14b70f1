// The bike camera rig of a level. BikeCameraEntity disables its camera and audio
// listener when it first runs and subscribes a BikeCameraSystem, which switches both on
// while the player rides and hands the ridden bike to the camera controller.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/injection/ISystem.h"

namespace engine {
class Camera;
class AudioListener;
}  // namespace engine
namespace VelkoBike {
class VelkoBike;
}
namespace Game::Seams {
class IBikeCameraController;
}

namespace Game::Entities {

class BikeCameraEntity : public engine::Component {
 public:
  engine::Ref<engine::Camera> Camera;
  engine::Ref<engine::AudioListener> AudioListener;
  Seams::IBikeCameraController* CameraController = nullptr;  // a component of the rig; may be empty

  void Start() override;
};

}  // namespace Game::Entities

namespace Game::Systems {

class BikeCameraSystem : public ISystem {
 public:
  BikeCameraSystem(Seams::IBikeCameraController* controller, Entities::BikeCameraEntity& entity);

  // Hands the bike to the camera controller.
  void SetupBike(VelkoBike::VelkoBike& bike);

  void Tick() override {}
  void FixedTick() override {}
  void LateTick() override {}

 private:
  void SetViewEnabled(bool enabled);

  Seams::IBikeCameraController* _controller;
  engine::Ref<Entities::BikeCameraEntity> _entity;
};

}  // namespace Game::Systems
