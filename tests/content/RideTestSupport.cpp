/*
 * Starts the test track scene for a test and binds Bike and Input to what Started finds in it;
 * UseBike then swaps the bike under the same rider, and RideUpTo and Pitch work on whichever bike
 * is current.
 */
#include "tests/content/RideTestSupport.h"

#include "content/TestTrack.h"
#include "content/TestTrackRider.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"

namespace ride_test {

void RideTest::SetUp() {
  GameTest::SetUp();
  StartGame("Test Track");
}

void RideTest::Started() {
  Bike = engine::FindObjectOfType<VelkoBike::VelkoBike>();
  auto* rider = engine::FindObjectOfType<content::TestTrackRider>();
  ASSERT_NE(Bike, nullptr);
  ASSERT_NE(rider, nullptr);
  Input = &rider->Input();
  // Let the suspension settle before the ride starts.
  Ride(1.0f);
}

void RideTest::UseBike(const std::string& prefab) {
  if (Bike->NameCode == prefab) return;
  engine::Destroy(Bike->GetSceneObject());
  auto* object = engine::Instantiate(prefab);
  ASSERT_NE(object, nullptr);
  object->GetTransform().SetPosition(content::TestTrack::Start);
  Bike = object->GetComponent<VelkoBike::VelkoBike>();
  engine::FindObjectOfType<content::TestTrackRider>()->Mount(*Bike);
  Ride(1.0f);
}

bool RideTest::RideUpTo(float kph, float maxSeconds) {
  Ride(maxSeconds, [](BikeInput& in) { in.Throttle = 1; }, [&] { return Speed() >= kph; });
  // Asked again because the ride may have ended on maxSeconds instead of on the speed.
  return Speed() >= kph;
}

float RideTest::Pitch() const {
  float x = Bike->CurrentAngle();
  // Folds the angle into a signed one: 350 becomes -10, nose up, while 10 stays 10.
  return x > 180 ? x - 360 : x;
}

}  // namespace ride_test
