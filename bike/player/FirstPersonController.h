// The older first-person walker, dormant: when created it binds its own HumanoidInput
// and itself in the container and switches its object off; nothing in the game switches
// it on. Switched on, it walks like the on-foot player (same tuning and walking step),
// casts a 2 m view ray at Interactable components on its interactable layer with the aim
// reticle open while it meets one, and on the action uses what it aims at or, within
// 2 m of the bike, switches itself off and the bike camera back on.
#pragma once
#include <memory>

#include "bike/input/HumanoidInput.h"
#include "bike/player/PlayerSystems.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class InputActions;
namespace engine {
class Collider;
class RigidBody;
class SceneObject;
}  // namespace engine
namespace VelkoBike {
class VelkoBike;
}

namespace Game::Entities {

class FirstPersonController : public engine::Component {
 public:
  static constexpr float kReach = 2;        // m, the view ray and the bike's reach
  engine::Ref<engine::RigidBody> Body;      // the walker's body
  engine::Ref<engine::SceneObject> Head;    // the view
  engine::Ref<VelkoBike::VelkoBike> Bike;   // the bike to get back on
  engine::Ref<engine::Component> AimReticule;  // an IAimReticule
  Systems::WalkTuning Tuning;
  float InputScale = 1;
  int InteractableLayer = 0;  // layer mask of the view ray

  HumanoidInput& Input() { return *_input; }
  bool Aiming() const { return _aiming; }

  void Awake() override;
  void Update() override;

 private:
  std::unique_ptr<HumanoidInput> _input;
  std::shared_ptr<InputActions> _actions;
  Systems::WalkState _walk;
  bool _aiming = false;
  engine::Ref<engine::Collider> _lastHit;
  void Use();
};

}  // namespace Game::Entities
