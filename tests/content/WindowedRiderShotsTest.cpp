// The rider as a player sees it, in a real window: a wheelie with the rider struck in
// the "No Hands" pose, tyre smoke and a backfire's flames, then a crash with the ragdoll lying on the road, seen from the
// side. Needs a display (CTest runs it under xvfb-run with RIDECITY_REQUIRE_DISPLAY);
// the pictures go to RIDECITY_RIDER_SHOTS when set, else to a temporary folder that
// is removed afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "bike/effects/BurnoutController.h"
#include "bike/input/BikeInput.h"
#include "bike/rider/BikeRiderSetup.h"
#include "bike/rider/VelkoPose.h"
#include "bike/rider/VelkoRagdoll.h"
#include "bike/vehicle/VelkoBike.h"
#include "content/BikeTemplates.h"
#include "content/RideLooks.h"
#include "content/RiderTemplates.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "framework/injection/Container.h"
#include "tests/content/WindowShots.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vec3;

class Holder : public engine::Component {
 public:
  std::function<void()> Hold;
  void Update() override {
    if (Hold) Hold();
  }
};

class WindowedRiderShots : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    if (!shots.Open(960, 540, error)) {
      if (std::getenv("RIDECITY_REQUIRE_DISPLAY")) FAIL() << error;
      GTEST_SKIP() << "no display: " << error;
    }
    engine::SceneManager::Register(901, "Tests/Rider Shots", "Rider Shots", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Rider Shots");
    taJect::Container::Initialize();
    taJect::Container::Bind<BikeInput>().To(&_input);
    content::RegisterBikeTemplates();
    content::RegisterRiderTemplates();
    Frames(1);
  }
  void TearDown() override {
    shots.Close();
    engine::SceneManager::ClearRegistry();
    engine::Prefabs::Clear();
    EngineTest::TearDown();
  }
  std::string Shot(const char* name) { return shots.Save(name); }
  int Count(const std::function<bool(const engine::Color&)>& match) {
    engine::PixelImage img = shots.Read();
    int n = 0;
    for (int y = 0; y < img.Height; ++y)
      for (int x = 0; x < img.Width; ++x) n += match(img.At(x, y)) ? 1 : 0;
    return n;
  }
  // Pixels of the rider's purple jacket, and their mean row (from the top).
  std::pair<int, float> Jacket() {
    engine::PixelImage img = shots.Read();
    int n = 0;
    double rows = 0;
    for (int y = 0; y < img.Height; ++y)
      for (int x = 0; x < img.Width; ++x) {
        engine::Color c = img.At(x, y);
        if (c.r > c.g + 0.08f && c.b > c.g + 0.15f && c.b > 0.2f) ++n, rows += y;
      }
    return {n, n ? static_cast<float>(rows / n) : 0.f};
  }

  content_test::WindowShots shots;
  BikeInput _input;
};

TEST_F(WindowedRiderShots, AWheelieWithThePosedRiderThenTheRagdollOnTheRoad) {
  auto& cam = engine::SceneObject::Create("Main Camera");
  cam.SetTag("MainCamera");
  cam.GetTransform().SetPosition({5.5f, 1.3f, 0.6f});
  cam.GetTransform().LookAt(Vec3{0, 0.9f, 0.6f});
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.ClearFlags = engine::CameraClearFlags::SolidColor;
  camera.BackgroundColor = {0.45f, 0.65f, 0.92f};
  camera.FieldOfView = 50;
  auto& sun = engine::SceneObject::Create("Sun");
  sun.GetTransform().SetEulerAngles({50, -60, 0});
  sun.AddComponent<engine::Light>().Intensity = 1.f;
  engine::RenderSettings::AmbientLight = {0.45f, 0.45f, 0.45f};

  auto& road = engine::SceneObject::Create("Road");
  road.SetLayer(engine::LayerMask::NameToLayer("Road"));
  road.AddComponent<engine::MeshRenderer>(engine::Mesh::Plane(200, 200),
                                          engine::Material::Create("Asphalt", content::RideLooks::Asphalt));
  auto& ground = engine::SceneObject::Create("Road Body");
  ground.SetLayer(engine::LayerMask::NameToLayer("Road"));
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});

  auto* bikeObject = engine::Instantiate("bike");
  ASSERT_NE(bikeObject, nullptr);
  content::RideLooks::DressBike(*bikeObject);
  auto* bike = bikeObject->GetComponent<VelkoBike::VelkoBike>();
  bike->Initialize();
  bike->Riding = true;
  bike->OffBike = false;
  // Held on its back wheel, 30 degrees up, pivoting about the rear contact.
  auto& holder = bikeObject->AddComponent<Holder>();
  bikeObject->GetComponent<engine::RigidBody>()->SetIsKinematic(true);
  holder.Hold = [bikeObject] {
    engine::Quat up = engine::Quat::Euler(-30, 0, 0);
    Vec3 contact{0, 0, -0.68f};
    bikeObject->GetTransform().SetPositionAndRotation(contact - up * contact, up);
  };
  content::AddRiderMount(*bikeObject, *bike);
  auto* mount = bikeObject->GetComponentInChildren<VelkoBike::BikeRiderSetup>();
  auto noHands = Game::Scriptables::Poses::VelkoPose::Load("Poses/No Hands");
  ASSERT_NE(noHands, nullptr);
  auto* rider = mount->Setup("ch01f", std::vector{noHands});
  ASSERT_NE(rider, nullptr);
  Frames(10);
  rider->DoPose(0);
  Frames(60);
  EXPECT_TRUE(rider->IsPosing());
  auto posed = Jacket();
  Shot("rider-wheelie.png");
  EXPECT_GT(posed.first, 300) << "the rider is in the picture";

  // A backfire out of the exhaust, then tyre smoke, drawn by the renderer.
  auto flame = [](const engine::Color& c) { return c.r > 0.8f && c.g > 0.3f && c.g < 0.85f && c.b < 0.35f; };
  int flamesBefore = Count(flame);
  bike->Backfire.Invoke();  // drawn at once: a frame of a software-rendered window may outlast a flame
  int flames = Count(flame);
  EXPECT_GT(flames, flamesBefore + 10) << "the backfire's flames are drawn";
  auto* burnout = bikeObject->GetComponent<VelkoBike::Effects::BurnoutController>();
  ASSERT_NE(burnout, nullptr);
  for (int i = 0; i < 20; ++i) {
    burnout->Emit();
    Frames(1);
  }
  Frames(8);
  bike->Backfire.Invoke();
  Shot("bike-effects.png");

  holder.Hold = nullptr;
  bikeObject->GetComponent<engine::RigidBody>()->SetIsKinematic(false);
  bike->Crash(true, false);
  Frames(150);
  auto fallen = Jacket();
  Shot("rider-crash.png");
  EXPECT_GT(fallen.first, 100) << "the ragdoll is in the picture";
  EXPECT_GT(fallen.second, posed.second + 40) << "lower down, on the road";
}

}  // namespace
