// Signals of the player's houses.
#pragma once
#include "framework/signals/ISignal.h"

namespace Game::Signals {

// The player walked into a house from the city.
class HouseEnteredSignal : public OwnListSignal {};

}  // namespace Game::Signals
