// The mission bike adapter on the city's gameplay bike: found through the missions'
// seam, it moves, turns and locates the bike and tells a crash; a bike level-up lowers
// the engine sound at once, raises the "done" signal 0.2 s later and restores the sound
// at 0.7 s. Its older set-up, run by an actor runner on the older path's bike: without
// the older mission controller it stops after the sound with a log line; with it, it
// seats "ch00" with the bike's equipped poses, hooks the crash (Crashed for the rest of
// the level), allows getting off, and its tick gets the rider off on the action. The
// hand-placement records and the hand placement that asks the adapter for the rider.
#include <gtest/gtest.h>

#include "bike/player/PlayerController.h"
#include "bike/rider/HandPositioningForCustomCharacter.h"
#include "bike/rider/VelkoRagdoll.h"
#include "bike/seams/BikeSignals.h"
#include "bike/seams/MissionBikeSeams.h"
#include "bike/sound/VelkoSound.h"
#include "bike/vehicle/CameraParams.h"
#include "city/traffic/DebugRunner.h"
#include "engine/core/Prefab.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderSettings.h"
#include "framework/injection/Container.h"
#include "tests/content/CityTestSupport.h"

namespace {

using engine::Vec3;
using Game::Entities::PlayerController;

class PlayerControllerTest : public city_test::CityTest {
 protected:
  // The older path's bike beside an actor runner, 30 m to the side of the ridden one;
  // the runner sets it up on the next frame.
  PlayerController* OlderBike(const std::string& code = "bike") {
    engine::SceneObject::Create("Debug Runner").AddComponent<taComp::DebugRunner>();
    auto* root = engine::Instantiate("Bikes/" + code + "/Actor Runner");
    if (!root) return nullptr;
    root->GetTransform().SetPosition(Bike()->GetTransform().Position() + Vec3{30, 0, 0});
    auto* adapter = root->GetComponent<PlayerController>();
    Frames(1);
    return adapter;
  }
};

TEST_F(PlayerControllerTest, TheMissionsMoveTurnAndLocateTheBikeThroughTheSeam) {
  StartGame();
  auto* adapter = taJect::Container::Find<Game::Seams::IMissionBikeController>();
  ASSERT_NE(adapter, nullptr);
  EXPECT_EQ(adapter, taJect::Container::Find<PlayerController>());
  Bike()->Body()->SetVelocity({3, 0, 5});
  adapter->MoveBike({20, 0.5f, 300});
  adapter->RotateBike({0, 90, 0});
  EXPECT_EQ(adapter->BikePosition(), (Vec3{20, 0.5f, 300}));
  EXPECT_EQ(Bike()->Body()->Velocity(), Vec3{}) << "put there standing still";
  EXPECT_NEAR(Bike()->GetTransform().EulerAngles().y, 90, 1e-3f);
  EXPECT_FALSE(adapter->Crashed());
  Bike()->Crash(true, false);
  EXPECT_TRUE(adapter->Crashed());
  engine::RenderSettings::Fog = false;
  adapter->TurnOnBike();
  EXPECT_TRUE(engine::RenderSettings::Fog) << "the preset's fog comes with the engine";
}

TEST_F(PlayerControllerTest, ALevelUpLowersTheEngineAtOnceSignalsAtAFifthAndRestoresItAt0_7s) {
  StartGame();
  auto* sound = Bike()->GetComponentInChildren<VelkoBike::VelkoSound>(true);
  ASSERT_NE(sound, nullptr);
  ASSERT_FALSE(sound->ExhaustTurnedDown());
  float doneAt = -1;
  Bus()->Listen<Game::Signals::BikeDoneLevelUpSignal>([&] { doneAt = engine::Time::TimeSeconds(); });
  float at = engine::Time::TimeSeconds();
  Bus()->Trigger<Game::Signals::BikeLeveledUpSignal>();
  EXPECT_TRUE(sound->ExhaustTurnedDown()) << "lowered at once";
  Seconds(0.15f);
  EXPECT_LT(doneAt, 0) << "not yet";
  Seconds(0.1f);
  ASSERT_GT(doneAt, 0);
  EXPECT_NEAR(doneAt - at, PlayerController::kDoneLevelUpAfter, 1.5f / 60);
  Seconds(0.4f);  // 0.65 s in
  EXPECT_TRUE(sound->ExhaustTurnedDown()) << "still lowered";
  Seconds(0.1f);  // 0.75 s in
  EXPECT_FALSE(sound->ExhaustTurnedDown()) << "back up 0.7 s after the level-up";
}

TEST_F(PlayerControllerTest, TheOlderSetUpStopsAfterTheSoundWithoutTheOlderMissionController) {
  GameTest::StartGame("Test Track");
  engine::SceneObject::Create("Debug Runner").AddComponent<taComp::DebugRunner>();
  auto* root = engine::Instantiate("Bikes/bike/Actor Runner");
  ASSERT_NE(root, nullptr);
  root->GetTransform().SetPosition({20, 0, 20});
  auto* adapter = root->GetComponent<PlayerController>();
  Frames(1);
  EXPECT_TRUE(LogContains("[Player Controller] - Bike Initializing..."));
  EXPECT_TRUE(LogContains("[Player Controller] - Bike Audio Initializing..."));
  EXPECT_TRUE(LogContains("[Player Controller] No mission controller: the set-up stops after the sound"));
  EXPECT_TRUE(root->GetComponentInChildren<VelkoBike::VelkoSound>(true)->Initialized());
  EXPECT_EQ(adapter->Rider(), nullptr) << "no rider without the older mission controller";
  EXPECT_FALSE(adapter->CanExitBike);
  EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::NeverSleep) << "the screen never dims";
}

TEST_F(PlayerControllerTest, TheActorRunnersSetUpSeatsTheDefaultRiderWithTheBikesPosesAndItsTickGetsOff) {
  StartGame([](Code::MainMenu::LocalData& d) {
    for (auto& b : *d.OwnedBikes)
      if (b.BikeId && *b.BikeId == "bike") b.EquippedPoses = std::vector<int32_t>{-1, 0, -1};
  });
  auto* adapter = OlderBike();
  ASSERT_NE(adapter, nullptr);
  EXPECT_TRUE(LogContains("[Player Controller] - Loaded Set Poses..."));
  EXPECT_EQ(adapter->RiderId(), "") << "no override from the actor runner";
  auto* rider = adapter->Rider();
  ASSERT_NE(rider, nullptr) << "the set-up went past the sound with the older mission controller";
  EXPECT_EQ(rider->GetSceneObject().Name(), "Rider ch00") << "the default rider";
  EXPECT_EQ(rider->GetPoses().size(), 1u) << "the one equipped slot";
  auto* anchors = adapter->Bike->CameraParams();
  ASSERT_NE(anchors, nullptr);
  EXPECT_EQ(anchors->CameraFirstPersonTarget.Get(), rider->HeadTransform()) << "first person at the rider's head";
  EXPECT_EQ(adapter->Bike->RiderHead.Get(), rider->HeadTransform());
  EXPECT_TRUE(adapter->CanExitBike);
  EXPECT_EQ(taJect::Container::Find<VelkoBike::IRiderIdSource>(),
            static_cast<VelkoBike::IRiderIdSource*>(adapter))
      << "the hand placement asks the adapter";

  // The older getting-on: the rider shown, the bike on, getting off a second later.
  adapter->EnterBike();
  EXPECT_FALSE(adapter->CanExitBike);
  EXPECT_FALSE(adapter->Bike->OffBike);
  Seconds(1.1f);
  EXPECT_TRUE(adapter->CanExitBike);

  // The crash hook: Crashed for the rest of the level.
  adapter->Bike->Crash(true, false);
  adapter->Bike->ResetBike();
  EXPECT_TRUE(adapter->Crashed());

  // The older getting-off path: the action, then LeftBike carries the request out.
  Input()->Action = true;
  adapter->Tick();
  EXPECT_FALSE(Input()->Action) << "the tick took the request";
  EXPECT_TRUE(adapter->Bike->OffBike);
  EXPECT_TRUE(adapter->LeftBike());
  EXPECT_TRUE(adapter->IsOffBike);
  EXPECT_FALSE(rider->GetSceneObject().ActiveSelf()) << "the rider is hidden";
  EXPECT_FALSE(adapter->LeftBike()) << "no request pending";
  adapter->EnterBike();
  EXPECT_TRUE(rider->GetSceneObject().ActiveSelf());
}

TEST_F(PlayerControllerTest, ABikeWithEveryPoseSlotEmptyGetsARiderWithoutPoses) {
  StartGame([](Code::MainMenu::LocalData& d) {
    for (auto& b : *d.OwnedBikes) b.EquippedPoses = std::vector<int32_t>{-1, -1, -1};
  });
  auto* adapter = OlderBike();
  ASSERT_NE(adapter, nullptr);
  ASSERT_NE(adapter->Rider(), nullptr);
  EXPECT_TRUE(adapter->Rider()->GetPoses().empty());
  EXPECT_TRUE(adapter->CanExitBike) << "the set-up completes";
}

TEST(HandPositioning, AnEntryAppliesToItsRiderOnItsBike) {
  VelkoBike::CustomHandPositioningData data;
  data.Data.push_back({"ch01", "bike", {{0, 1, 0}, {}}, {{0, 1, 0.1f}, {}}});
  data.Data.push_back({"ch01", "kp125t", {}, {}});
  ASSERT_NE(data.Find("ch01", "bike"), nullptr);
  EXPECT_EQ(data.Find("ch01", "bike")->Left.Position, (Vec3{0, 1, 0}));
  EXPECT_EQ(data.Find("", "bike"), nullptr) << "the actor runner's empty rider finds nothing";
  EXPECT_EQ(data.Find("ch01", "other"), nullptr);

  auto parsed = nlohmann::json::parse(R"({"Data": [{"RiderId": "ch01", "BikeId": "bike",
      "Left": {"Position": [0, 1, 0.2], "Rotation": [0, 90, 0]}, "Right": {"Position": [0.3, 1, 0.2]}}]})")
                    .get<VelkoBike::CustomHandPositioningData>();
  ASSERT_EQ(parsed.Data.size(), 1u);
  EXPECT_EQ(parsed.Data[0].Left.Rotation, (Vec3{0, 90, 0}));
  EXPECT_EQ(parsed.Data[0].Right.Position, (Vec3{0.3f, 1, 0.2f}));
}

TEST_F(PlayerControllerTest, TheHandsOfACustomRiderGoWhereTheAdaptersRiderHasAnEntry) {
  StartGame();
  auto* adapter = OlderBike();
  ASSERT_NE(adapter, nullptr);
  adapter->Initialize("ch01f");  // an override: the rider the hand placement looks up
  auto& hands = engine::SceneObject::Create("Hands");
  auto& left = engine::SceneObject::Create("Left", &hands.GetTransform());
  auto& right = engine::SceneObject::Create("Right", &hands.GetTransform());
  auto data = std::make_shared<VelkoBike::CustomHandPositioningData>();
  data->Data.push_back({"ch01f", "bike", {{0.1f, 1, 0.3f}, {0, 0, 10}}, {{-0.1f, 1, 0.3f}, {}}});
  auto& placement = hands.AddComponent<VelkoBike::HandPositioningForCustomCharacter>();
  placement._positioningData = data;
  placement._bikeId = "bike";
  placement._leftHand.Transform = &left;
  placement._rightHand.Transform = &right;
  Frames(1);
  EXPECT_EQ(left.GetTransform().LocalPosition(), (Vec3{0.1f, 1, 0.3f}));
  EXPECT_NEAR(left.GetTransform().LocalEulerAngles().z, 10, 1e-3f);
  EXPECT_EQ(right.GetTransform().LocalPosition(), (Vec3{-0.1f, 1, 0.3f}));
}

}  // namespace
