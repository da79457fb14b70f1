// A trigger volume on a bike (its tail, say) that throws the nose down whenever it
// meets another solid collider (not another trigger): Bounce(Force) on the bike among its parents.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace VelkoBike {

class VelkoBike;

class BounceBike : public engine::Component {
 public:
  float Force = 3;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<VelkoBike> _bike;
};

}  // namespace VelkoBike
