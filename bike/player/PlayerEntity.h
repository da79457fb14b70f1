// The on-foot player: a physics body with a head that carries the view. When it first
// runs it creates and subscribes, in this order, the movement, interaction and
// walking/riding switch systems. Hidden while riding (OnBike).
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RigidBody;
}

namespace Game::Entities {

class PlayerEntity : public engine::Component {
 public:
  engine::Ref<engine::RigidBody> Body;     // the walker's physics body
  engine::Ref<engine::SceneObject> Head;   // the view; moved for crouching, tilted to look
  float Acceleration = 5;                  // largest change of the walking velocity per frame, m/s
  float Velocity = 3;                      // walking speed, m/s
  float SprintMultiplier = 1.8f;
  float CameraHorizontalSpeed = 10;
  float CameraVerticalSpeed = 5;
  int InteractableLayer = 0;  // layer mask the view ray tests
  bool OnBike = false;

  void Awake() override;
  void Start() override;
};

}  // namespace Game::Entities
