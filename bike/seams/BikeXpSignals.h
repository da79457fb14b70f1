// Signals of the bike's XP and levels. Payload fields are filled on the bus's
// instance (GetOrCreate) before the signal is raised, and keep their last values.
#pragma once
#include <cstdint>

#include "framework/signals/ISignal.h"

namespace Game::Signals {

// The ridden bike earned XP (once per 0.1 km).
class BikeXpGainedSignal : public ISignal {
 public:
  int32_t XpCount = 0;  // XP of this grant
};

// The ridden bike reached a new level.
class BikeLeveledUpSignal : public ISignal {
 public:
  int32_t Level = 0;  // the new level
};

// The engine dip after a bike level-up is over (the XP bar plays its sound).
class BikeDoneLevelUpSignal : public ISignal {};

}  // namespace Game::Signals
