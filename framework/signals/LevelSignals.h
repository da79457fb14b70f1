// Signals of leaving a level.
#pragma once
#include "framework/signals/ISignal.h"

namespace Game::Signals::Levels {

// Raised before the level is left for the hub.
class ExitLevelSignal : public OwnListSignal {};

}  // namespace Game::Signals::Levels
