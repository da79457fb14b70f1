// A system ticked by the level loop. A system with nothing to do per frame implements
// the three as empty.
#pragma once

namespace Game::Systems {

class ISystem {
 public:
  virtual ~ISystem() = default;
  virtual void Tick() = 0;       // once per rendered frame
  virtual void FixedTick() = 0;  // once per physics step
  virtual void LateTick() = 0;   // once per frame, after all frame updates
};

}  // namespace Game::Systems
