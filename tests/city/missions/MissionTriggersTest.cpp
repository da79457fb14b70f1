// A leg's scene object and its volumes, and the cargo accessories: what shows when a
// leg is set up, that a volume reacts once (not for a crashed bike), where a crash
// puts the bike back, and which accessories a leg's cargo shows.
#include <gtest/gtest.h>

#include "bike/customization/CustomizableObject.h"
#include "bike/seams/MissionBikeSeams.h"
#include "city/entities/LevelMarkers.h"
#include "city/missions/Mission.h"
#include "city/missions/MissionAccessories.h"
#include "city/missions/MissionCanvas.h"
#include "engine/ui/Text.h"
#include "city/missions/MissionConfigObject.h"
#include "bike/seams/MissionSignals.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "framework/injection/Container.h"
#include "framework/signals/GameSignals.h"
#include "framework/signals/SignalSystem.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Game::Missions;
using engine::Vec3;

// Exercises a mission leg without a running game: a fake bike and a real signal bus are bound in
// the container, and a leg is built by hand with a pickup, a delivery and some props. Tests call
// the volumes' trigger handlers directly, then read the result from signal counters, active flags
// and the respawn position kept on the bus. The accessory test goes the other way, raising mission
// and package signals and watching which objects show. Setup has to run before the volumes are
// entered, because the fixture leaves them hidden. The last test stands apart and checks only a
// reward tile.
class FakeBike : public Game::Seams::IMissionBikeController {
 public:
  bool crashed = false;
  bool Crashed() const override { return crashed; }
  void MoveBike(const Vec3&) override {}
  void RotateBike(const Vec3&) override {}
  Vec3 BikePosition() const override { return {}; }
  void TurnOnBike() override {}
};

class MissionTriggersTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    taJect::Container::Initialize();
    // Bound before the leg is built, so anything resolved while its components are added already
    // gets this fixture's bus and bike. Both are members bound by address, so the bindings are
    // good only while the fixture lives.
    taJect::Container::Bind<Game::Signals::SignalSystem>().To(&bus);
    taJect::Container::Bind<Game::Seams::IMissionBikeController>().To(
        static_cast<Game::Seams::IMissionBikeController*>(&bike));
    // These counters are how the tests see that a volume fired; they do not advance a mission, so
    // a test that needs the next step calls the leg itself.
    bus.Listen<Game::Signals::PackageCollectedSignal>([this] { ++collected; });
    bus.Listen<Game::Signals::PackageDeliveredSignal>([this] { ++delivered; });
    auto& root = engine::SceneObject::Create("Leg");
    config = &root.AddComponent<MissionConfigObject>();
    config->Pickup = &Volume<PickupTrigger>(root, {0, 0, 50});
    config->Delivery = &Volume<DeliveryTrigger>(root, {0, 0, 150});
    auto& props = engine::SceneObject::Create("Props");
    // Starts hidden, so finding it active later proves that Setup switched it on.
    props.SetActive(false);
    config->ExtraObjects = &props;
    config->Info.Content = MissionCheckpointContent::Water;
    collider = &engine::SceneObject::Create("Bike").AddComponent<engine::BoxCollider>();
  }
  // Makes a trigger volume as a child of the leg and hides it before V is added, so a volume seen
  // active was shown by the code under test. V cannot be deduced from the arguments and must be
  // named by the caller.
  template <class V>
  V& Volume(engine::SceneObject& parent, Vec3 at) {
    auto& o = engine::SceneObject::Create("Volume", &parent.GetTransform());
    o.GetTransform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    o.SetActive(false);
    return o.AddComponent<V>();
  }
  // Calls the handler directly, so no physics step or real overlap is needed and the reaction can
  // be checked on the next line.
  void Enter(MissionVolume& v) { v.OnTriggerEnter(*collider); }
  // Reads the position from the signal instance the bus keeps. An empty optional never equals a
  // Vec3, so a respawn point that was not set fails the comparison.
  std::optional<Vec3> Respawn() { return bus.GetOrCreate<Game::Signals::ResetCrashedBikeSignal>().RespawnPosition; }

  Game::Signals::SignalSystem bus;
  FakeBike bike;
  MissionConfigObject* config = nullptr;
  engine::BoxCollider* collider = nullptr;
  int collected = 0, delivered = 0;
};

TEST_F(MissionTriggersTest, ALegShowsItsPickupThenItsDeliveryAndEachVolumeReactsOnce) {
  config->Setup();
  auto& pickup = *config->Pickup;
  auto& delivery = *config->Delivery;
  // Checked through the hierarchy because the pickup is a child: its own flag alone would not show
  // it under a hidden leg.
  EXPECT_TRUE(pickup.GetSceneObject().ActiveInHierarchy());
  EXPECT_FALSE(delivery.GetSceneObject().ActiveSelf());
  EXPECT_TRUE(config->ExtraObjects->ActiveSelf());
  EXPECT_EQ(pickup.Content, MissionCheckpointContent::Water);
  EXPECT_EQ(delivery.Content, MissionCheckpointContent::Water);

  DeliveryMission leg(*config, config->Info);
  EXPECT_EQ(leg.GetNextObjectivePosition(), (Vec3{0, 0, 50}));

  // A crashed bike sliding in collects nothing; the volume stays.
  bike.crashed = true;
  // The refused entry must not use the volume up: the same volume has to count the next entry,
  // once the bike is upright.
  Enter(pickup);
  EXPECT_EQ(collected, 0);
  EXPECT_TRUE(pickup.Active());
  bike.crashed = false;
  Enter(pickup);
  EXPECT_EQ(collected, 1);
  EXPECT_FALSE(pickup.GetSceneObject().ActiveSelf());
  EXPECT_EQ(Respawn(), (Vec3{0, 0, 50})) << "a crash now puts the bike back at the pickup";
  // Called by hand because the signal only reached the counters here. This step reveals the
  // delivery and moves the objective from z = 50 to z = 150.
  leg.CollectPackage();
  EXPECT_TRUE(delivery.GetSceneObject().ActiveSelf());
  EXPECT_EQ(leg.GetNextObjectivePosition(), (Vec3{0, 0, 150}));

  // Set up once more: the consumed pickup shows but never fires again.
  config->Setup();
  Enter(pickup);
  EXPECT_EQ(collected, 1);

  // Shown by hand, since a leg that has just been set up keeps its delivery hidden until the
  // package is collected.
  delivery.GetSceneObject().SetActive(true);
  Enter(delivery);
  Enter(delivery);
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(Respawn(), (Vec3{0, 0, 150}));

  // A checkpoint passed later overrides both (only for the player's tag).
  auto& checkpoint = engine::SceneObject::Create("Checkpoint");
  checkpoint.GetTransform().SetPosition({5, 0, 200});
  auto& marker = checkpoint.AddComponent<Game::Entities::SimpleCheckpointEntity>();
  // The collider has no player tag yet, so the respawn point must stay at the delivery; the same
  // call after tagging moves it.
  marker.OnTriggerEnter(*collider);
  EXPECT_EQ(Respawn(), (Vec3{0, 0, 150})) << "untagged: ignored";
  collider->GetSceneObject().SetTag("Player");
  marker.OnTriggerEnter(*collider);
  EXPECT_EQ(Respawn(), (Vec3{5, 0, 200}));

  config->Clear();
  EXPECT_FALSE(config->Pickup->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(config->Delivery->GetSceneObject().ActiveSelf());
}

TEST_F(MissionTriggersTest, CargoAccessoriesShowForTheirContentsOnly) {
  auto& model = engine::SceneObject::Create("Bike Model");
  auto& customizable = model.AddComponent<Code::Customization::CustomizableObject>();
  auto& accessoryObject = engine::SceneObject::Create("Gas And Water", &model.GetTransform());
  accessoryObject.SetActive(false);
  auto& accessory = accessoryObject.AddComponent<GasAndWaterMissionAccessory>();
  // One bit per content, joined with OR, lets a single accessory serve both gas and water; any
  // other cargo leaves it hidden.
  accessory.ContentMask = Bits(MissionCheckpointContent::Gas) | Bits(MissionCheckpointContent::Water);
  for (int i = 0; i < 4; ++i)
    accessory.IndividualObjects.emplace_back(&engine::SceneObject::Create("Bottle", &accessoryObject.GetTransform()));
  // Has to come before the first mission start below, as the accessory is expected to answer those
  // signals although its object is inactive.
  accessory.Initialize(customizable);

  // Starts a leg with the given cargo. The content is written before the leg is built from Info,
  // and Mission is set before Trigger so that listeners find it during the call.
  auto start = [&](MissionCheckpointContent content) {
    config->Info.Content = content;
    DeliveryMission leg(*config, config->Info);
    bus.GetOrCreate<Game::Signals::MissionStartedSignal>().Mission = &leg;
    bus.Trigger<Game::Signals::MissionStartedSignal>();
  };
  start(MissionCheckpointContent::House);
  EXPECT_FALSE(accessoryObject.ActiveSelf()) << "house cargo shows nothing";
  start(MissionCheckpointContent::Pizza);
  EXPECT_FALSE(accessoryObject.ActiveSelf()) << "pizza is outside the mask";
  start(MissionCheckpointContent::Water);
  EXPECT_TRUE(accessoryObject.ActiveSelf());
  // Counts bottles by their own active flag, each adding 0 or 1, regardless of whether their
  // parent shows.
  auto shown = [&] {
    int n = 0;
    for (auto& o : accessory.IndividualObjects) n += o->ActiveSelf();
    return n;
  };
  EXPECT_EQ(shown(), 0);
  // The number of bottles is held only to a range of 1 to 4, so the round is repeated. Each
  // delivery must bring the count back to 0 before the next pickup.
  for (int i = 0; i < 10; ++i) {
    bus.Trigger<Game::Signals::PackageCollectedSignal>();
    EXPECT_GE(shown(), 1);
    EXPECT_LE(shown(), 4);
    bus.Trigger<Game::Signals::PackageDeliveredSignal>();
    EXPECT_EQ(shown(), 0);
  }
}

}  // namespace

namespace {

TEST_F(MissionTriggersTest, ARewardTileWithoutALookForItsTypeStillShowsTheValue) {
  auto& o = engine::SceneObject::Create("Tile");
  auto& tile = o.AddComponent<Game::Presenters::RewardTile>();
  auto& valueObject = engine::SceneObject::Create("Value", &o.GetTransform());
  tile._value = &valueObject.AddComponent<engine::Text>();
  // The only look listed is for SoftCurrency, so asking for Experience below takes the path where
  // no entry matches.
  tile._rewards = {{RewardType::SoftCurrency, "Icons/Money", {0, 1, 0}, 0}};
  ClearLog();
  tile.Config(RewardType::Experience, "300");
  EXPECT_EQ(tile.Value(), "300");
  EXPECT_EQ(tile.Type(), RewardType::Experience);
  EXPECT_TRUE(LogContains("No look for reward type 3"));
}

}  // namespace
