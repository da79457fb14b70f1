// Signals of the boot scene.
#pragma once
#include "framework/signals/ISignal.h"

namespace Game::Signals::Boot {

// The authentication service is ready.
class BackendInitializedSignal : public ISignal {};

// The engine's online services are up: show the first screen.
class ShowInitScreenSignal : public ISignal {};

// The save record is loaded (account holder, guest or offline): load the game.
class LoadGameSignal : public ISignal {};

}  // namespace Game::Signals::Boot
