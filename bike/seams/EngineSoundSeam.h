// The bike's engine sound as the bike controller commands it: start (forced or not),
// stop, and the exhaust turned down and back up. The sound component (bike/sound)
// implements it on an object under the bike; the controller finds it there.
#pragma once

namespace VelkoBike {

class IEngineSound {
 public:
  virtual ~IEngineSound() = default;
  virtual void TurnOnBike(bool forceTurnOn) = 0;
  virtual void TurnOffBike() = 0;
  virtual void TurnExhaustDown() = 0;
  virtual void TurnExhaustUp() = 0;
};

}  // namespace VelkoBike
