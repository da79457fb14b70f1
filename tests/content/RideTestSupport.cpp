#include "tests/content/RideTestSupport.h"

#include <filesystem>

#include "content/Content.h"
#include "content/TestTrack.h"
#include "content/TestTrackRider.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/SettingsStore.h"
#include "framework/injection/Container.h"

namespace ride_test {

void RideTest::SetUp() {
  EngineTest::SetUp();
  DataDir = (std::filesystem::temp_directory_path() /
             ("ridecity-ride-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
  std::filesystem::remove_all(DataDir);
  engine::SettingsStore::SetDataDirectory(DataDir);
  taJect::Container::Initialize();
  content::RegisterAll();
  engine::SceneManager::LoadScene("Test Track");
  Frames(1);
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

void RideTest::TearDown() {
  EngineTest::TearDown();
  engine::SettingsStore::SetDataDirectory("");
  std::filesystem::remove_all(DataDir);
}

void RideTest::Place(const engine::Vec3& position, float yaw) {
  auto& tr = Bike->GetTransform();
  tr.SetPosition(position);
  tr.SetEulerAngles({0, yaw, 0});
  auto* rb = Bike->Body();
  rb->SetVelocity({});
  rb->SetAngularVelocity({});
}

void RideTest::Hold(float throttle, float brake, float vertical, float horizontal, bool clutch) {
  Input->Throttle = throttle;
  Input->Brake = brake;
  Input->Vertical = vertical;
  Input->Horizontal = horizontal;
  Input->Clutch = clutch;
}

void RideTest::Ride(float seconds, const std::function<void(BikeInput&)>& rider, const std::function<bool()>& stop) {
  int frames = static_cast<int>(seconds / engine::Application::Get().FrameTime() + 0.5f);
  for (int i = 0; i < frames; ++i) {
    if (rider) rider(*Input);
    Frames(1);
    if (stop && stop()) return;
  }
}

bool RideTest::RideUpTo(float kph, float maxSeconds) {
  Ride(maxSeconds, [](BikeInput& in) { in.Throttle = 1; }, [&] { return Speed() >= kph; });
  return Speed() >= kph;
}

float RideTest::Pitch() const {
  float x = Bike->CurrentAngle();
  return x > 180 ? x - 360 : x;
}

}  // namespace ride_test
