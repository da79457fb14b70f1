// The older first-person walker and the older bike loader, which the game never
// switches on: the walker binds its input and itself and switches off when made; on,
// it walks, opens the aim reticle over something to use, uses it on the action, and
// near the bike switches itself off and the bike camera back on. The loader makes the
// save's selected bike from its list, or its own selection (logged) without it.
#include <gtest/gtest.h>

#include "bike/camera/CameraController.h"
#include "bike/player/FirstPersonController.h"
#include "bike/player/PlayerController.h"
#include "bike/player/PlayerLoader.h"
#include "bike/seams/HudSeams.h"
#include "engine/render/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody.h"
#include "framework/injection/Container.h"
#include "tests/content/CityTestSupport.h"

namespace {

using engine::Vec3;
using Game::Entities::FirstPersonController;

class Lever : public Game::Entities::Interactable {
 public:
  int used = 0;
  void Interact() override { ++used; }
};

class Crosshair : public engine::Component, public Game::Seams::IAimReticule {
 public:
  bool open = false;
  void Show() override { open = true; }
  void Hide() override { open = false; }
};

class DormantPlayerPartsTest : public city_test::CityTest {
 protected:
  // A walker 10 m to the side of the bike, facing +z, its view 1.6 m up.
  FirstPersonController& MakeWalker() {
    auto& walker = engine::SceneObject::Create("First Person Walker");
    walker.GetTransform().SetPosition(Bike()->GetTransform().Position() + Vec3{10, 0.1f, 0});
    // A bare body held at its height: it walks, and the view ray meets nothing of it.
    auto& body = walker.AddComponent<engine::RigidBody>();
    body.SetConstraints(engine::RigidBodyConstraints::FreezeRotation | engine::RigidBodyConstraints::FreezePositionY);
    auto& head = engine::SceneObject::Create("Head", &walker.GetTransform());
    head.GetTransform().SetLocalPosition({0, 1.6f, 0});
    auto& controller = walker.AddComponent<FirstPersonController>();
    controller.Body = &body;
    controller.Head = &head;
    controller.Bike = Bike();
    controller.InteractableLayer = engine::LayerMask::GetMask({"Interactable"});
    controller.AimReticule = &walker.AddComponent<Crosshair>();
    return controller;
  }
};

TEST_F(DormantPlayerPartsTest, TheOlderWalkerSwitchesOffWhenMadeAndWalksAimsAndUsesWhenOn) {
  StartGame();
  FirstPersonController& walker = MakeWalker();
  EXPECT_FALSE(walker.GetSceneObject().ActiveSelf()) << "nothing switches it on";
  EXPECT_EQ(taJect::Container::Find<FirstPersonController>(), &walker);
  EXPECT_EQ(taJect::Container::Find<HumanoidInput>(), &walker.Input());
  EXPECT_FLOAT_EQ(walker.Tuning.Velocity, 3);
  EXPECT_FLOAT_EQ(walker.Tuning.SprintMultiplier, 1.8f);

  walker.GetSceneObject().SetActive(true);
  Vec3 from = walker.GetTransform().Position();
  walker.Input().Vertical = 1;
  Seconds(1);
  walker.Input().Vertical = 0;
  EXPECT_NEAR(walker.GetTransform().Position().z - from.z, 3, 0.5f) << "3 m/s ahead";

  // A lever 1.5 m ahead of the view, within the 2 m reach.
  auto& lever = engine::SceneObject::Create("Lever");
  lever.SetLayer(engine::LayerMask::NameToLayer("Interactable"));
  lever.GetTransform().SetPosition(walker.Head->GetTransform().Position() + Vec3{0, 0, 1.5f});
  lever.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.4f, 0.2f});
  auto& use = lever.AddComponent<Lever>();
  Frames(2);
  auto* crosshair = walker.GetSceneObject().GetComponent<Crosshair>();
  EXPECT_TRUE(walker.Aiming());
  EXPECT_TRUE(crosshair->open) << "the reticle opens over something to use";
  walker.Input().Action = true;
  Frames(1);
  EXPECT_EQ(use.used, 1);
  EXPECT_TRUE(walker.GetSceneObject().ActiveSelf()) << "using the lever is not getting on";
  engine::Destroy(lever);
  Frames(2);
  EXPECT_FALSE(crosshair->open);

  // Far from the bike the action does nothing; within 2 m it gets back on the bike.
  walker.Input().Action = true;
  Frames(1);
  EXPECT_TRUE(walker.GetSceneObject().ActiveSelf());
  auto* camera = taJect::Container::Find<Game::Entities::CameraController>();
  ASSERT_NE(camera, nullptr);
  camera->Disable();
  walker.Body->GetTransform().SetPosition(Bike()->GetTransform().Position() + Vec3{1.5f, 0.1f, 0});
  walker.Body->SetVelocity({});
  walker.Input().Action = true;
  Frames(1);
  EXPECT_FALSE(walker.GetSceneObject().ActiveSelf()) << "back on the bike";
  EXPECT_TRUE(camera->_camera->GetSceneObject().ActiveSelf()) << "the bike camera is on again";
}

TEST_F(DormantPlayerPartsTest, TheOlderLoaderMakesTheSelectedBikeOrItsOwnChoice) {
  StartGame();
  auto& loader = engine::SceneObject::Create("Bike Loader").AddComponent<Game::Entities::PlayerLoader>();
  auto make = [](const std::string& code) {
    return engine::Prefab{"Loader Bike " + code, [code](engine::SceneObject& root) { root.SetName(code); }};
  };
  loader.Bikes = {{"kp125t", make("kp125t")}, {"bike", make("bike")}};
  engine::SceneObject* made = loader.LoadBike();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Name(), "bike") << "the save's selected bike";

  loader.Bikes = {{"kp125t", make("kp125t")}};
  made = loader.LoadBike();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Name(), "kp125t") << "its own selection";
  EXPECT_TRUE(LogContains("[Bike Loader] Something went wrong, bikes doesnt have a bike with name code: bike"));

  loader.Bikes.clear();
  EXPECT_EQ(loader.LoadBike(), nullptr) << "nothing to make";
}

}  // namespace
