// A trigger volume that reacts to whatever its physics layer lets in: doors, mission
// markers and the mission pickup and delivery volumes derive from it. While active,
// an entering collider reaches OnPlayerTrigger; DisableTrigger hides the object and
// leaves the volume inactive for good.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace Game::Entities {

class Trigger : public engine::Component {
 public:
  bool Active() const { return _active; }
  engine::Vec3 Position() const;
  // Deactivates the object and clears the active flag.
  void DisableTrigger();

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  virtual void OnPlayerTrigger(engine::Collider& other) = 0;

 private:
  bool _active = true;
};

}  // namespace Game::Entities
