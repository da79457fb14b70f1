// A small traffic test ground: a flat road, the city's car templates, lanes made of
// control points with straight handles, the traffic controller and a player marker.
#pragma once
#include <vector>

#include "city/traffic/CarWheels.h"
#include "city/traffic/Path.h"
#include "city/traffic/PathCarActor.h"
#include "city/traffic/TrafficController.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec.h"
#include "tests/support/EngineTest.h"

namespace traffic_test {

class TrafficTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;

  // A closed lane through points in order, each segment a straight Bezier of the given
  // resolution. A car-layer mask of "Car" for its free-space test.
  taTraffic::Path& Lane(const std::vector<engine::Vec3>& points, int resolution = 10);
  // The same lane with its control points left for the traffic to make when needed.
  taTraffic::Path& DeferredLane(const std::vector<engine::Vec3>& points, int resolution = 10);
  // The controller with lanes; it starts (pool, bake) on the next frame.
  taTraffic::TrafficController& Controller(const std::vector<taTraffic::Path*>& lanes);
  // The player marker, given to the controller.
  engine::SceneObject& Player(const engine::Vec3& at);
  // A static box on the "Car" layer (a parked car).
  engine::SceneObject& ParkedCar(const engine::Vec3& at);
  // A camera tagged as the main one at `at`, looking at `target`.
  engine::SceneObject& MainCamera(const engine::Vec3& at, const engine::Vec3& target);

  std::vector<taTraffic::PathCarActor*> ActiveCars() const;

  taTraffic::TrafficController* Traffic = nullptr;
};

}  // namespace traffic_test
