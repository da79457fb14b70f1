// A wheel test rig for tuning suspensions in a developer scene: two wheel colliders on a
// rigid body, driven by the scene's throttle, brake and steer values each physics step,
// with a text overlay of the skid flags and the body's speed.
#pragma once
#include <string>

#include "bike/vehicle/VelkoWheel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RigidBody;
class Text;
}  // namespace engine

namespace Game::Debug {

class SuspensionChecker : public engine::Component {
 public:
  using WheelRef = Plugins::VelkoBike::VelkoWheel::WheelRef;
  static constexpr float kMaxSteer = 45;                      // degrees at _steer = 1
  static constexpr float kOverlayWidth = 300, kOverlayHeight = 120;

  engine::Ref<engine::RigidBody> _rigidbody;
  engine::Ref<engine::Component> CenterOfMass;  // not read
  WheelRef Front, Rear;
  float Torque = 1200;
  float TopSpeed = 224;  // km/h of body speed
  float _maxSpeed = 0;
  bool _wasSkidding = false;
  float _steer = 0, _throttle = 0, _brake = 0;
  engine::Ref<engine::Text> _overlay;  // filled each frame when set

  void FixedUpdate() override;
  void LateUpdate() override;
  float AirSpeedKph() const;
  std::string OverlayText() const;
};

}  // namespace Game::Debug
