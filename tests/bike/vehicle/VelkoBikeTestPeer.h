// Puts a bike controller's run-time state in place for the few rule-level tests that
// start from an exact moment the controller's commands cannot reach in a step or two
// (an exact rpm ratio for the read-outs, a pitch momentum). Everything else is set up by
// riding: inputs, scripted wheels, the controller's commands. Reads go through
// VelkoBikeReadout; authored values through the controller's Settings/Parts.
#pragma once
#include "bike/vehicle/VelkoBike.h"
#include "bike/vehicle/VelkoBikeReadout.h"

namespace VelkoBike {

class VelkoBikeTestPeer : public VelkoBikeReadout {
 public:
  explicit VelkoBikeTestPeer(VelkoBike& bike) : VelkoBikeReadout(bike), _w(bike) {}

  void SetCurrentRpmRatio(float ratio) { _w._currentRpmRatio = ratio; }
  void SetRotationalMomentum(float pitch) { _w._rotationalMomentum.x = pitch; }

 private:
  VelkoBike& _w;
};

}  // namespace VelkoBike
