// Rides on the test track: the "Test Track" scene with its starter bike and rider, a
// fresh engine, container and settings store per test, and helpers that ride for a
// while with a rider function called every frame (the way the controls write input).
#pragma once
#include <functional>
#include <string>

#include "bike/input/BikeInput.h"
#include "bike/vehicle/VelkoBike.h"
#include "bike/vehicle/VelkoBikeTuning.h"
#include "tests/support/EngineTest.h"

namespace ride_test {

class RideTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Swaps the track's bike for another template, at the start, with the rider on it.
  void UseBike(const std::string& prefab);
  // The bike at a world position and yaw, still, level, on the ground.
  void Place(const engine::Vec3& position, float yaw = 0);
  // Full throttle on a straight until the speed reaches kph (or the time runs out).
  bool RideUpTo(float kph, float maxSeconds = 30);
  // Runs frames for seconds; rider (if any) writes the input each frame before the
  // frame runs; stop (if any) ends the ride early when it returns true.
  void Ride(float seconds, const std::function<void(BikeInput&)>& rider = {},
            const std::function<bool()>& stop = {});
  void Hold(float throttle, float brake = 0, float vertical = 0, float horizontal = 0, bool clutch = false);

  // Signed pitch, degrees: negative nose up.
  float Pitch() const;
  float Speed() const { return Bike->CurrentAirSpeedKph(); }

  VelkoBike::VelkoBike* Bike = nullptr;
  BikeInput* Input = nullptr;
  std::string DataDir;
};

}  // namespace ride_test
