// The random system's legs built over a small set of scene markers: fewer houses than
// legs asked for, one pickup serving every leg, and a scene without houses.
#include <gtest/gtest.h>

#include <cmath>

#include "city/missions/MissionConfigObject.h"
#include "city/missions/MissionServices.h"
#include "city/missions/RandomMissionHost.h"
#include "city/missions/RandomMissionSystem.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "framework/injection/Container.h"
#include "framework/state/GameData.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Game::Missions;
using T = MissionCheckpointType;
using C = MissionCheckpointContent;

// Runs the random mission system over a handful of markers placed in an empty scene. The host
// supplies the category, the wanted number of legs and a prefab that builds a bare leg; the system
// reads these and the markers as it is constructed. Markers must therefore be placed before the
// system is made. The tests then look at the resulting legs, their rewards and the current leg,
// including the case where none can be built.
class RandomMissionSystemTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    taJect::Container::Initialize();
    taJect::Container::BindPermanent<Code::GlobalControllers::GameData>().To(&_data);
    auto& o = engine::SceneObject::Create("Random Host");
    _host = &o.AddComponent<Game::Entities::RandomMissionControllerEntity>();
    _host->Override = true;  // keeps Content and Lenght; no pot
    _host->Content = MissionContentMain::Gas;
    _host->Lenght = 3;
    // Each leg needs its own config with both volumes already linked, because the system places
    // them afterwards: the pickup at the pickup marker, the delivery at a house.
    _host->GenericMissionCheckpoint = engine::Prefab{"Test Leg", [](engine::SceneObject& root) {
      auto& config = root.AddComponent<MissionConfigObject>();
      auto& pickup = engine::SceneObject::Create("Pickup", &root.GetTransform());
      config.Pickup = &pickup.AddComponent<PickupTrigger>();
      auto& delivery = engine::SceneObject::Create("Delivery", &root.GetTransform());
      config.Delivery = &delivery.AddComponent<DeliveryTrigger>();
    }};
  }
  void Point(T type, C content, engine::Vec3 at) {
    auto& o = engine::SceneObject::Create("Checkpoint");
    o.GetTransform().SetPosition(at);
    auto& c = o.AddComponent<GenericMissionCheckpoint>();
    c.Type = type;
    c.Content = content;
  }
  Code::GlobalControllers::GameData _data;
  Game::Entities::RandomMissionControllerEntity* _host = nullptr;
};

TEST_F(RandomMissionSystemTest, FewerHousesGiveFewerLegsSplitOverThemWhileThePanelStillAnnouncesThree) {
  Point(T::Pickup, C::Gas, {0, 0, 0});
  Point(T::Delivery, C::House, {0, 0, 50});
  Point(T::Delivery, C::House, {0, 0, 90});
  Game::Systems::RandomMissionSystem system(*_host);
  // Three legs were asked for but only two houses exist, so two are built. This is an ASSERT
  // because legs 0 and 1 are indexed below.
  ASSERT_EQ(system.LevelMissions().size(), 2u);
  EXPECT_EQ(system.MissionData.MissionCount, 3);
  EXPECT_EQ(system.MissionData.MissionName, "Dia a Dia - GAS");
  // The reward is split over the legs really built, not the three announced, and rounded up: a
  // reward of 101 over two legs gives 50.5, so 51 each.
  int share = static_cast<int>(std::ceil(static_cast<float>(system.MissionData.CurrencyReward) / 2.f));
  for (const auto& leg : system.LevelMissions()) {
    EXPECT_EQ(leg->Reward->SoftCurrencyReward, share);
    EXPECT_EQ(leg->Info.Content, C::Gas);
    EXPECT_EQ(leg->Pickup->GetTransform().Position().z, 0) << "one pickup serves both legs";
  }
  // A house is not used twice, but which leg gets which is left open, so only the difference is
  // checked.
  EXPECT_NE(system.LevelMissions()[0]->Delivery->GetTransform().Position().z,
            system.LevelMissions()[1]->Delivery->GetTransform().Position().z);
  ASSERT_NE(system.Current, nullptr);
  EXPECT_EQ(system.Current->Info.MissionTimeLimitInSeconds, 300);
}

TEST_F(RandomMissionSystemTest, WithoutHousesTheMissionIsRefusedAndNothingStarts) {
  Point(T::Pickup, C::Gas, {0, 0, 0});
  Game::Systems::RandomMissionSystem system(*_host);
  EXPECT_TRUE(system.LevelMissions().empty());
  EXPECT_EQ(system.Current, nullptr);
  // With no current leg, starting, ticking and moving on must each do nothing rather than reach
  // for a leg that is not there.
  system.StartMission();
  EXPECT_FALSE(system.OnMission);
  system.Tick();
  system.LoadNextMissionAndProgress();
  EXPECT_TRUE(system.LevelMissions().empty());
}

TEST_F(RandomMissionSystemTest, CategoryNamesReadInAnyCase) {
  MissionContentMain c{};
  ASSERT_TRUE(ContentMainFromName("criminal", c));
  EXPECT_EQ(c, MissionContentMain::Criminal);
  ASSERT_TRUE(ContentMainFromName("LANCHE", c));
  EXPECT_EQ(c, MissionContentMain::Lanche);
  // Pizza names a cargo content, not a main category, so it is refused just as an empty name is.
  EXPECT_FALSE(ContentMainFromName("Pizza", c));
  EXPECT_FALSE(ContentMainFromName("", c));
  // A value outside the named categories gives an empty name instead of failing.
  EXPECT_EQ(ContentMainName(static_cast<MissionContentMain>(9)), "");
}

}  // namespace
