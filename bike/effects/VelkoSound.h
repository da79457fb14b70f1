// The bike's sound component. Today a silent stand-in that remembers what it was asked
// (engine on, forced, off, exhaust turned down), so the bike's commands have a real
// target; the engine, turbo, tyre and wind mix replaces it.
#pragma once
#include "engine/core/Component.h"

namespace VelkoBike {

class VelkoSound : public engine::Component {
 public:
  void TurnOnBike(bool forceTurnOn);
  void TurnOffBike() { _engineOn = false; }
  void TurnExhaustDown() { _exhaustTurnedDown = true; }  // both exhaust volumes to 0.1
  void TurnExhaustUp() { _exhaustTurnedDown = false; }   // back to the starting volumes

  bool EngineOn() const { return _engineOn; }
  int StartCount() const { return _startCount; }  // engine starts actually made
  bool ExhaustTurnedDown() const { return _exhaustTurnedDown; }

 private:
  bool _engineOn = false;
  int _startCount = 0;
  bool _exhaustTurnedDown = false;
};

}  // namespace VelkoBike
