// Crash detection around the ridden bike: a trigger volume that requests a crash when
// it meets another solid collider (other triggers are ignored), by these rules (in order):
//   tag dontCollideWithTag ("Player") or "SmallObject"        ignored
//   bike's local roll beyond 65 degrees                        crash at any speed
//   d = |bike forward . penetration direction| >= 0.45 on "Car" crash at any speed
//   d >= 0.35 while wheeling                                   crash from 25 km/h
// The controller ignores crashes while nobody rides the bike.
#pragma once
#include <string>

#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"


namespace Game::Entities {

class TriggerToCollider : public engine::Component {
 public:
  static constexpr float kMaxRollDegrees = 65;
  static constexpr float kCarHeadOn = 0.45f;
  static constexpr float kWheelieHeadOn = 0.35f;

  std::string dontCollideWithTag = "Player";
  engine::Ref<VelkoBike::VelkoBike> Bike;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Game::Entities
