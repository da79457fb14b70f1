// A trigger volume that streams one scene: at start it preloads the scene once (loaded
// and dropped again), while the rider is inside it the scene is wanted, and when the
// rider has left it the scene is let go. Only colliders on _triggerLayers count (the
// bike and the walker by default): a traffic car driving out of the volume must not
// unload the street the rider is on. Each counted collider is tracked, so the scene is
// wanted from the first one in until the last one is out.
#pragma once
#include <set>

#include "city/streaming/SceneField.h"
#include "city/streaming/WorldManager.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace taWorldManager {

class SceneLoadTrigger : public engine::Cloneable<SceneLoadTrigger> {
 public:
  engine::Ref<WorldManager> _world;
  SceneField _scene;
  int _triggerLayers = -1;  // layer mask; -1: the "Bike" and "Player" layers

  bool RiderInside() const { return !_inside.empty(); }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisable() override;

 private:
  bool Counts(const engine::Collider& other) const;
  std::set<long long> _inside;
};

}  // namespace taWorldManager
