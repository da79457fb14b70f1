#include "bike/effects/VelkoSound.h"

namespace VelkoBike {

void VelkoSound::TurnOnBike(bool forceTurnOn) {
  // A running engine is not started again unless forced, and a forced start only
  // replays when the engine is stopped.
  if (_engineOn) return;
  (void)forceTurnOn;
  _engineOn = true;
  ++_startCount;
}

}  // namespace VelkoBike
