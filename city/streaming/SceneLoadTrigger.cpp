/*
 * Turns trigger events into load and unload wishes on the world manager. Counted colliders are
 * kept in _inside, and only its change from empty to filled, or back to empty, reaches the
 * manager. Disabling ends the wish and forgets the colliders.
 */
#include "city/streaming/SceneLoadTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "framework/console/ConsoleLog.h"

namespace taWorldManager {

using taConsole::ConsoleLog;

void SceneLoadTrigger::Start() {
  if (_triggerLayers == -1) _triggerLayers = engine::LayerMask::GetMask({"Bike", "Player"});
  if (!_world) {
    ConsoleLog::Log("[Scene Load Trigger] " + GetSceneObject().Name() + " has no world manager",
                    ConsoleLog::LogType::Error);
    return;
  }
  _world->PreloadScene(_scene);
}

bool SceneLoadTrigger::Counts(const engine::Collider& other) const {
  int layer = other.GetSceneObject().Layer();
  // The range test comes first because shifting by a negative or too large count is undefined;
  // layer 5 then tests mask bit 32.
  return layer >= 0 && layer < 32 && (_triggerLayers & (1 << layer)) != 0;
}

void SceneLoadTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!_world || !Counts(other)) return;
  bool first = _inside.empty();
  _inside.insert(other.InstanceId());
  if (first) _world->LoadScene(_scene);
}

void SceneLoadTrigger::OnTriggerExit(engine::Collider& other) {
  // erase returns 0 for a collider that was never counted, so its exit can't unload the scene.
  if (!_world || !_inside.erase(other.InstanceId())) return;
  if (_inside.empty()) _world->UnloadScene(_scene);
}

void SceneLoadTrigger::OnDisable() {
  if (_world && !_inside.empty()) _world->UnloadScene(_scene);
  _inside.clear();
}

}  // namespace taWorldManager
