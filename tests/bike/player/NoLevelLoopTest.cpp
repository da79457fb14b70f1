// A scene with a signal bus but no level loop: the walker and the bike camera rig log
// that nothing ticks them, and the ride signals find nothing of theirs left behind.
#include <gtest/gtest.h>

#include <memory>

#include "bike/camera/BikeCamera.h"
#include "bike/seams/BikeSignals.h"
#include "bike/player/PlayerEntity.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "framework/injection/Container.h"
#include "framework/signals/SignalSystem.h"
#include "tests/support/EngineTest.h"

namespace {

class NoLevelLoopTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    taJect::Container::Initialize();
    bus = std::make_shared<Game::Signals::SignalSystem>();
    taJect::Container::Bind<Game::Signals::SignalSystem>().To(bus);
  }
  void TearDown() override {
    taJect::Container::Initialize();
    EngineTest::TearDown();
  }
  std::shared_ptr<Game::Signals::SignalSystem> bus;
};

TEST_F(NoLevelLoopTest, GettingOnAndOffLeavesTheUntickedWalkerAndCameraAlone) {
  auto& walker = engine::SceneObject::Create("Player");
  auto& player = walker.AddComponent<Game::Entities::PlayerEntity>();
  player.Body = &walker.AddComponent<engine::RigidBody>();
  player.Head = &engine::SceneObject::Create("Head", &walker.GetTransform());
  auto& rig = engine::SceneObject::Create("Bike Camera");
  auto& camera = rig.AddComponent<Game::Entities::BikeCameraEntity>();
  camera.Camera = &rig.AddComponent<engine::Camera>();
  Frames(1);
  EXPECT_TRUE(LogContains("No level loop"));

  bus->Trigger<Game::Signals::PlayerEnteredBikeSignal>();
  bus->Trigger<Game::Signals::PlayerLeftBikeSignal>();
  Frames(1);

  EXPECT_FALSE(player.OnBike);
  EXPECT_TRUE(walker.ActiveSelf());
  EXPECT_FALSE(camera.Camera->Enabled());
}

}  // namespace
