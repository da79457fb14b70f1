// Rides on the test track: the "Test Track" scene with its starter bike and rider,
// started through the game driver (a fresh engine, container and data folder per
// test), ridden with the driver's Ride/Place/Hold.
#pragma once
#include <string>

#include "bike/input/BikeInput.h"
#include "bike/vehicle/VelkoBike.h"
#include "tests/support/GameDriver.h"

namespace ride_test {

class RideTest : public testing_support::GameTest {
 protected:
  void SetUp() override;
  // Finds the track's bike and rider and lets the suspension settle (every start).
  void Started() override;

  // Swaps the track's bike for another template, at the start, with the rider on it.
  void UseBike(const std::string& prefab);
  // Full throttle on a straight until the speed reaches kph (or the time runs out).
  bool RideUpTo(float kph, float maxSeconds = 30);

  // Signed pitch, degrees: negative nose up.
  float Pitch() const;
  float Speed() const { return Bike->CurrentAirSpeedKph(); }

  VelkoBike::VelkoBike* RiddenBike() const override { return Bike; }
  BikeInput* RiddenInput() const override { return Input; }

  VelkoBike::VelkoBike* Bike = nullptr;
  BikeInput* Input = nullptr;
};

}  // namespace ride_test
