// The root of every gameplay scene. When created it makes the scene's level loop and
// signal bus, binds both in the container's scene table, and subscribes the two
// systems every level has: the restart, then the exit. It forwards the engine's
// frame, physics-step and late-frame callbacks to the loop. Put it on the scene's
// first object so the loop ticks before the other components of the frame.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/signals/SignalSystem.h"

namespace Game::Entities {

class LevelController : public engine::Component {
 public:
  Systems::Level::LevelUpdateSystem& LevelUpdate() { return *_levelUpdateSystem; }
  Signals::SignalSystem& Signals() { return *_signalSystem; }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  std::shared_ptr<Systems::Level::LevelUpdateSystem> _levelUpdateSystem;
  std::shared_ptr<Signals::SignalSystem> _signalSystem;
};

}  // namespace Game::Entities
