// The rider of the test track: owns the level's BikeInput (bound in the container for
// as long as this component lives) and, when it starts, gets on the bike it is given:
// configures it, marks it ridden and starts its engine.
#pragma once
#include "bike/input/BikeInput.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace VelkoBike {
class VelkoBike;
}

namespace content {

class TestTrackRider : public engine::Component {
 public:
  engine::Ref<VelkoBike::VelkoBike> Bike;

  void Awake() override;
  void Start() override;
  // Gets on a bike: configures it, marks it ridden and starts its engine.
  void Mount(VelkoBike::VelkoBike& bike);
  BikeInput& Input() { return _input; }

 private:
  BikeInput _input;
};

}  // namespace content
