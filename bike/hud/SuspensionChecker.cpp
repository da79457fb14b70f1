/*
 * Feeds the steer, throttle and brake values to two wheels each physics step, then rewrites the
 * overlay in LateUpdate. The wheels must both be set for the rig to drive, while the overlay copes
 * without either.
 */
#include "bike/hud/SuspensionChecker.h"

#include "engine/core/Format.h"
#include "engine/physics/IWheel.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"

namespace Game::Debug {

float SuspensionChecker::AirSpeedKph() const {
  auto* body = _rigidbody.Get();
  // Metres per second to km/h: 10 becomes 36. No body reads as 0.
  return body ? body->Velocity().Magnitude() * 3.6f : 0.f;
}

void SuspensionChecker::FixedUpdate() {
  engine::IWheel* front = Front.Get();
  engine::IWheel* rear = Rear.Get();
  if (!front || !rear) return;
  front->SetSteerAngle(_steer * kMaxSteer);
  if (_throttle > 0) {
    // The drive is cut at TopSpeed, though the brakes stay released while the throttle is held.
    rear->SetMotorTorque(AirSpeedKph() < TopSpeed ? Torque : 0.f);
    rear->SetBrakeTorque(0);
    front->SetBrakeTorque(0);
  } else {
    rear->SetMotorTorque(0);
  }
  // Comes after the throttle step, so a held brake overrides the zero brake torque set there.
  if (_brake > 0) {
    rear->SetBrakeTorque(Torque);
    front->SetBrakeTorque(Torque);
  }
  _wasSkidding = rear->IsSkiddingLongitudinally();
  if (rear->IsGrounded() && !_wasSkidding) {
    float speed = rear->AngularVelocity() / 3.6f;
    if (speed > _maxSpeed) _maxSpeed = speed;
  }
}

std::string SuspensionChecker::OverlayText() const {
  engine::IWheel* front = Front.Get();
  engine::IWheel* rear = Rear.Get();
  bool rearSlip = rear && rear->IsSkiddingLongitudinally();
  bool frontSlip = front && front->IsSkiddingLongitudinally();
  return engine::Format("Rear Slip {0} | Front Slip {1}\n", rearSlip, frontSlip) +
         "-------------------------------------------\n" + engine::Format("Air Speed: {0}\n", AirSpeedKph());
}

void SuspensionChecker::LateUpdate() {
  if (auto* text = _overlay.Get()) text->SetText(OverlayText());
}

}  // namespace Game::Debug
