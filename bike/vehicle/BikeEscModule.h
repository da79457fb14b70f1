// The drive wheel's anti-squat switch ("ESC"), toggled from the gauges. When it starts
// it remembers the wheel's own anti-squat as the "off" value; on sets 0.4 by default.
// Without a bike controller on the same object it does nothing.
#pragma once
#include "engine/core/Component.h"
#include "bike/vehicle/VelkoWheel.h"
#include "engine/core/Object.h"


namespace VelkoBike {

class BikeEscModule : public engine::Component {
 public:
  float _enabledEscForce = 0.4f;

  void Start() override;
  void EnableEsc();
  void DisableEsc();
  bool EscEnabled() const { return _escEnabled; }

 private:
  float _disabledEscForce = 0;
  Plugins::VelkoBike::VelkoWheel::WheelRef _wheelController;
  bool _escEnabled = false;
};

}  // namespace VelkoBike
