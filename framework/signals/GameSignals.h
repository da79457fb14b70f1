// Signals of the level loop, the ride and the HUD toasts.
#pragma once
#include <optional>
#include <string>

#include "engine/math/Vec.h"
#include "framework/signals/ISignal.h"

namespace Game::Signals {

// The level loop paused.
class GamePausedSignal : public OwnEventSignal {};

// The level loop resumed.
class GameResumedSignal : public OwnEventSignal {};

// Puts a crashed bike back. Also the store of the last respawn point: triggers write
// RespawnPosition without raising it; the level restart fills both and raises it.
class ResetCrashedBikeSignal : public OwnListSignal {
 public:
  std::optional<engine::Vec3> RespawnPosition;   // world position
  std::optional<engine::Vec3> RespawnDirection;  // horizontal direction the bike faces
};

// A bike passed close to traffic at speed.
class CloseCallSignal : public ISignal {};

// A toast on the HUD.
class NotificationSignal : public ISignal {
 public:
  std::string Text;
  std::string Icon;  // sprite name
  engine::Color Color;
};

}  // namespace Game::Signals
