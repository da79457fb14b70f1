// Puts a crashed or lost bike back. RestartLevel picks the respawn point into the
// bus's ResetCrashedBikeSignal (which may already hold the last checkpoint), raises
// it (the ride system moves the bike there), then tells the bike camera.
//   story mission running     keep a stored point and face the next objective, or
//                             start at the mission's starting position
//   random delivery running   a stored point dropped to the ground (+1 m) facing the
//                             next objective, or the mission's starting position
//   otherwise                 the nearest active respawn anchor, dropped to the ground
// "Dropped to the ground" casts a ray straight down (at most 10 m) against the
// physics world, trigger volumes left out (GroundProbe stands in for it when set);
// without a hit the point stays where the ray started. A direction
// that comes out zero is never stored: the bike then keeps its heading.
#pragma once
#include <functional>
#include <optional>

#include "engine/math/Vec.h"
#include "framework/injection/ISystem.h"

namespace Game::Signals {
class ResetCrashedBikeSignal;
}

namespace Game::Systems::Level {

class LevelRestartSystem : public ISystem {
 public:
  static constexpr float kGroundRayLength = 10;
  static constexpr float kRaise = 1;

  // The hit point of a ray from origin straight down, at most maxDistance long.
  using GroundProbeFn = std::function<std::optional<engine::Vec3>(const engine::Vec3& origin, float maxDistance)>;
  // Empty: the physics world's raycast.
  static GroundProbeFn GroundProbe;

  void RestartLevel();

  // The nearest anchor's dropped position and forward direction into the signal's
  // fields; nothing changes without a bike or an anchor.
  static void FindClosestRespawnAnchor(Signals::ResetCrashedBikeSignal& signal);

  void Tick() override {}
  void FixedTick() override {}
  void LateTick() override {}
};

}  // namespace Game::Systems::Level
