/*
 * Gates the engine's enter callback behind a flag of its own, so showing the object again after
 * DisableTrigger does not rearm it.
 */
#include "city/entities/Trigger.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Game::Entities {

engine::Vec3 Trigger::Position() const { return GetTransform().Position(); }

void Trigger::DisableTrigger() {
  GetSceneObject().SetActive(false);
  _active = false;
}

void Trigger::OnTriggerEnter(engine::Collider& other) {
  if (_active) OnPlayerTrigger(other);
}

}  // namespace Game::Entities
