// The free ride on the city level as a player meets it (headless): the keyboard rides
// the spawned bike, gets off with the interact key, walks and turns the walker, and
// gets back on; the bike camera draws while riding and the walker's head on foot; the city gets its looks with equal boxes sharing a mesh.
#include <gtest/gtest.h>

#include <set>

#include "bike/camera/CameraController.h"
#include "content/CityLevel.h"
#include "content/CityLooks.h"
#include "content/FreeRide.h"
#include "bike/hud/GameUIController.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "bike/player/UIInputControllers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "bike/rider/VelkoRagdoll.h"
#include "content/GameplayBikes.h"
#include "content/RideLooks.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "tests/content/CityTestSupport.h"

namespace {

using engine::Vec3;

class CityFreeRideTest : public city_test::CityTest {
 protected:
  static void Tap(const char* key) {
    engine::InputSystem::Virtual().PressKey(key);
    engine::Application::Get().RunFrames(1);
    engine::InputSystem::Virtual().ReleaseKey(key);
    engine::Application::Get().RunFrames(2);
  }
  static std::vector<engine::Camera*> DrawnCameras() { return engine::RenderRegistry<engine::Camera>::Items(); }
  static float Yaw(const engine::Transform& t) { return t.EulerAngles().y; }
};

TEST_F(CityFreeRideTest, TheKeyboardRidesGetsOffWalksAndGetsBackOn) {
  StartGame();
  content::FreeRide* ride = content::FreeRide::StartOnBike(true);
  ASSERT_NE(ride, nullptr);
  ASSERT_NE(ride->Walker(), nullptr);
  ASSERT_TRUE(Entity()->Riding);
  auto& keys = engine::InputSystem::Virtual();

  keys.PressKey("w");
  Seconds(2);
  EXPECT_GT(Input()->Throttle, 0.9f) << "W is the throttle";
  EXPECT_GT(Bike()->CurrentAirSpeedKph(), 10.f);
  ASSERT_NE(ride->Camera(), nullptr);
  EXPECT_EQ(ride->Camera()->Bike(), Bike());
  ASSERT_EQ(DrawnCameras().size(), 1u);
  EXPECT_EQ(DrawnCameras()[0], ride->Camera()->_camera.Get()) << "the bike camera draws";
  keys.ReleaseKey("w");

  // Too fast to get off: the interact key does nothing.
  Tap("f");
  EXPECT_TRUE(Entity()->Riding);

  keys.PressKey("s");
  for (int i = 0; i < 600 && Bike()->CurrentAirSpeedKph() > 0.5f; ++i) Frames(1);
  keys.ReleaseKey("s");
  Bike()->Body()->SetVelocity({});
  Tap("f");
  ASSERT_FALSE(Entity()->Riding) << "stopped, F gets off";
  EXPECT_TRUE(ride->OnFoot());
  engine::SceneObject& walker = ride->Walker()->GetSceneObject();
  ASSERT_EQ(DrawnCameras().size(), 1u);
  EXPECT_EQ(&DrawnCameras()[0]->GetSceneObject(), ride->Walker()->Head.Get()) << "the walker sees through its head";
  EXPECT_NE(walker.GetTransform().Find("Walker Look"), nullptr);

  // W walks forward, the right arrow turns. The walker gets off a step from the bike,
  // on any side: it turns its back on the parked bike first.
  Vec3 away = Vec3::ProjectOnPlane(walker.GetTransform().Position() - Bike()->GetTransform().Position(), Vec3::Up());
  walker.GetTransform().SetRotation(engine::Quat::LookRotation(away));
  Frames(1);
  Vec3 from = walker.GetTransform().Position();
  Vec3 ahead = walker.GetTransform().Forward();
  keys.PressKey("w");
  Seconds(1);
  keys.ReleaseKey("w");
  EXPECT_GT(Vec3::Dot(walker.GetTransform().Position() - from, ahead), 0.5f);
  float yaw = Yaw(walker.GetTransform());
  keys.PressKey("rightArrow");
  Seconds(0.5f);
  keys.ReleaseKey("rightArrow");
  EXPECT_NEAR(engine::Mathf::DeltaAngle(yaw, Yaw(walker.GetTransform())), Game::Presenters::UIHumanoidInputController::kWalkTurnSpeed * 0.5f, 8.f);
  Frames(30);  // standing still again

  // Facing the bike within reach, F gets back on; the camera goes back to the bike.
  Vec3 toBike = Vec3::ProjectOnPlane(Bike()->GetTransform().Position() - walker.GetTransform().Position(), Vec3::Up());
  walker.GetTransform().SetPosition(Bike()->GetTransform().Position() - toBike.Normalized() * 1.2f);
  walker.GetTransform().SetRotation(engine::Quat::LookRotation(toBike));
  Frames(2);
  Tap("f");
  EXPECT_TRUE(Entity()->Riding);
  EXPECT_FALSE(ride->OnFoot());
  ASSERT_EQ(DrawnCameras().size(), 1u);
  EXPECT_EQ(DrawnCameras()[0], ride->Camera()->_camera.Get());
  keys.PressKey("w");
  Seconds(1);
  keys.ReleaseKey("w");
  EXPECT_GT(Bike()->CurrentAirSpeedKph(), 5.f) << "riding again";
}

TEST_F(CityFreeRideTest, ACrashedBikeIsPutBackAtTheNearestAnchorAndRidesOn) {
  StartGame();
  content::FreeRide* ride = content::FreeRide::StartOnBike(false);
  ASSERT_NE(ride, nullptr);
  Vec3 car = content::CityLevel::FirstCar;
  Place({car.x, 0, car.z - 40});
  Ride(1.0f);
  Ride(12, [&](BikeInput& in) { CityTest::HoldLine(in, *Bike(), car.x); }, [&] { return Bike()->Crashed; });
  ASSERT_TRUE(Bike()->Crashed);

  // Lying there until the crash panel shows; its restart puts the bike back at the
  // anchor with the camera behind it.
  Ride(Game::Presenters::GameUIController::kCrashPanelDelay + 0.2f);
  EXPECT_TRUE(Bike()->Crashed);
  auto* restart = ride->Hud()->GetTransform().Find("Crash Panel/Box/Restart");
  ASSERT_TRUE(restart && restart->GetSceneObject().ActiveInHierarchy()) << "the crash panel is up";
  ASSERT_TRUE(engine::EventSystem::Current().Click(*restart->GetSceneObject().GetComponent<engine::Button>()));
  Ride(0.5f);
  ASSERT_FALSE(Bike()->Crashed);
  Vec3 at = Bike()->GetTransform().Position();
  EXPECT_NEAR(at.x, content::CityLevel::AvenueX, 0.5f);
  EXPECT_NEAR(at.z, content::CityLevel::StartZ + content::CityLevel::BlockPitch * 2, 1.f) << "the nearest anchor";
  Vec3 camera = ride->Camera()->_camera->GetTransform().Position();
  EXPECT_LT(Vec3::Distance(camera, at), 8.f) << "the camera is back with the bike";
  EXPECT_LT(camera.z, at.z) << "behind the bike";

  Ride(2, [&](BikeInput& in) { CityTest::HoldLine(in, *Bike(), content::CityLevel::AvenueX); });
  EXPECT_FALSE(Bike()->Crashed);
  EXPECT_GT(Bike()->CurrentAirSpeedKph(), 20.f) << "riding again";
  EXPECT_GT(Bike()->GetTransform().Position().z, at.z + 5);
}

TEST_F(CityFreeRideTest, TheCityIsDressedOnceWithEqualBoxesSharingAMesh) {
  StartGame();
  ASSERT_NE(content::FreeRide::StartOnBike(false), nullptr);
  std::set<const engine::Mesh*> buildingMeshes;
  int buildings = 0;
  for (auto* r : engine::FindObjectsOfType<engine::MeshRenderer>())
    if (r->GetSceneObject().Name().rfind("Building ", 0) == 0) {
      ++buildings;
      buildingMeshes.insert(r->GetMesh().get());
      EXPECT_NE(r->GetTransform().Find("Windows"), nullptr);
    }
  EXPECT_GT(buildings, 100);
  EXPECT_LE(buildingMeshes.size(), 5u) << "one mesh per building height";
  size_t renderers = engine::FindObjectsOfType<engine::MeshRenderer>().size();
  ASSERT_NE(content::FreeRide::StartOnBike(false), nullptr) << "a second free ride dresses nothing again";
  EXPECT_EQ(engine::FindObjectsOfType<engine::MeshRenderer>().size(), renderers);
  auto* rider = engine::FindObjectOfType<VelkoBike::VelkoRagdoll>(true);
  ASSERT_NE(rider, nullptr);
  EXPECT_GT(rider->GetComponentsInChildren<engine::MeshRenderer>(true).size(), 15u) << "the rider's body";

  // Purely visual: the looks carry no colliders or bodies.
  for (auto* r : engine::FindObjectsOfType<engine::MeshRenderer>()) {
    const std::string& n = r->GetSceneObject().Name();
    if (n == "Pavement" || n == "Lamp Post" || n == "Windows" || n == "Car Wheel") {
      EXPECT_EQ(r->GetSceneObject().GetComponent<engine::Collider>(), nullptr) << n;
    }
  }
}

TEST(RideLooksBoxes, EqualSizesShareOneMeshWhileAnyoneDrawsIt) {
  auto a = content::RideLooks::BoxMesh({1.5f, 2, 3});
  auto b = content::RideLooks::BoxMesh({1.5004f, 2, 3});  // prints the same in millimetres
  auto c = content::RideLooks::BoxMesh({1.6f, 2, 3});
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  std::weak_ptr<engine::Mesh> gone = a;
  a.reset();
  EXPECT_FALSE(gone.expired()) << "b still draws it";
  b.reset();
  EXPECT_TRUE(gone.expired()) << "the cache does not keep a box alive";
  auto again = content::RideLooks::BoxMesh({1.5f, 2, 3});
  ASSERT_NE(again, nullptr);
  EXPECT_NEAR(again->GetBounds().Size().x, 1.5f, 1e-5f);
}

}  // namespace
