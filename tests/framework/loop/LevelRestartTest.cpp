/*
 * Checks where the bike is put and which way it faces after LevelRestartSystem::RestartLevel. The
 * answer travels in one ResetCrashedBikeSignal kept by the level's bus: a test presets its stored
 * point, calls Restart and reads the same object back. The point comes from a story mission, a
 * random mission or the nearest anchor, depending on what is subscribed and whether a checkpoint
 * is stored. Bike, camera and missions are fakes, and the static GroundProbe is replaced by a flat
 * plane, except in the last test, which uses real colliders.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelController.h"
#include "framework/loop/LevelRestartSystem.h"
#include "framework/loop/LevelSeams.h"
#include "framework/loop/RespawnAnchor.h"
#include "framework/signals/GameSignals.h"
#include "tests/support/EngineTest.h"

using namespace Game;
using engine::Vec3;
using Game::Systems::Level::IMissionRespawnInfo;
using Game::Systems::Level::LevelRestartSystem;

namespace {

class FakeBike : public Systems::Level::IRespawnTarget {
 public:
  Vec3 RespawnReferencePosition() const override { return position; }
  Vec3 RespawnReferenceForward() const override { return forward; }
  Vec3 position{};
  // Faces +z, the same way as an anchor with yaw 0.
  Vec3 forward{0, 0, 1};
};

class FakeCamera : public Systems::Level::IBikeResetReceiver {
 public:
  void OnBikeReset() override { ++resets; }
  int resets = 0;
};

// Is both a system and a source of respawn data. The tests pass it to the loop as a system, and
// the restart has to find its respawn side from there.
class FakeMission : public Systems::ISystem, public IMissionRespawnInfo {
 public:
  explicit FakeMission(Kind k) : kind(k) {}
  Kind RespawnKind() const override { return kind; }
  bool IsOnMission() const override { return onMission; }
  Vec3 MissionStartingPosition() const override { return start; }
  Vec3 NextObjectivePosition() const override { return objective; }
  void Tick() override {}
  void FixedTick() override {}
  void LateTick() override {}
  Kind kind;
  bool onMission = true;
  // Far from the anchors used in these tests, so a result at this point shows that the mission
  // supplied it.
  Vec3 start{100, 0, 100};
  Vec3 objective{};
};

// The ASSERT leaves just this helper, not the calling test, but it keeps an empty optional from
// being dereferenced below.
void ExpectNear(const std::optional<Vec3>& actual, const Vec3& expected) {
  ASSERT_TRUE(actual.has_value());
  EXPECT_NEAR(actual->x, expected.x, 1e-4f);
  EXPECT_NEAR(actual->y, expected.y, 1e-4f);
  EXPECT_NEAR(actual->z, expected.z, 1e-4f);
}

class LevelRestartTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    taJect::Container::Initialize();
    // Comes after Initialize, as creating the level writes bindings that Initialize would wipe.
    level = &engine::SceneObject::Create("Level").AddComponent<Entities::LevelController>();
    taJect::Container::Bind<Systems::Level::IRespawnTarget>().To(static_cast<Systems::Level::IRespawnTarget*>(&bike));
    // Flat ground at y = 0.
    LevelRestartSystem::GroundProbe = [](const Vec3& origin, float maxDistance) -> std::optional<Vec3> {
      // A miss when the origin lies below the ground or higher than the probe reaches. With a
      // reach of 10, y = 5 hits the plane and y = 30 does not.
      if (origin.y < 0 || origin.y > maxDistance) return std::nullopt;
      return Vec3{origin.x, 0, origin.z};
    };
    level->Signals().Listen<Signals::ResetCrashedBikeSignal>([this] { ++raised; });
  }
  void TearDown() override {
    // The probe is static and would carry over into other tests; null brings back the one that
    // uses physics.
    LevelRestartSystem::GroundProbe = nullptr;
    EngineTest::TearDown();
  }

  // Yaw is in degrees: 0 faces +z, 90 faces +x and 180 faces -z.
  Entities::RespawnAnchor& Anchor(Vec3 position, float yaw = 0) {
    auto& o = engine::SceneObject::Create("Anchor");
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetEulerAngles({0, yaw, 0});
    return o.AddComponent<Entities::RespawnAnchor>();
  }
  // The loop and the test share the mission, so a test can change its fields between restarts.
  std::shared_ptr<FakeMission> Mission(IMissionRespawnInfo::Kind kind) {
    auto m = std::make_shared<FakeMission>(kind);
    level->LevelUpdate().Subscribe(m);
    return m;
  }
  // Returns the stored signal, not a copy. What one restart leaves in it is the starting state of
  // the next.
  Signals::ResetCrashedBikeSignal& Signal() { return level->Signals().GetOrCreate<Signals::ResetCrashedBikeSignal>(); }
  void Restart() {
    LevelRestartSystem* restart = nullptr;
    // The system is taken from the level's loop and not from the container, so this also works
    // after the bindings are cleared.
    ASSERT_TRUE(level->LevelUpdate().TryGetSystem(restart));
    restart->RestartLevel();
  }

  Entities::LevelController* level = nullptr;
  FakeBike bike;
  int raised = 0;
};

TEST_F(LevelRestartTest, FreeRideTakesTheNearestAnchorDroppedToTheGroundFacingItsForward) {
  Anchor({10, 5, 0});
  Anchor({-3, 5, 0}, 90);
  bike.position = {0, 0, 0};
  Restart();
  // From the bike at the origin the anchors are about 11.2 and 5.8 away, so the second wins. The
  // probe from y = 5 finds ground at 0 and the bike is set 1 m above it.
  ExpectNear(Signal().RespawnPosition, {-3, 1, 0});
  ExpectNear(Signal().RespawnDirection, {1, 0, 0});
  EXPECT_EQ(raised, 1);
}

TEST_F(LevelRestartTest, AnchorChoice) {
  struct Case {
    const char* name;
    std::vector<Vec3> anchors;
    std::vector<bool> active;
    Vec3 expected;
  };
  // In the height case the first anchor is about 9.1 away, although just 1 when seen from above,
  // so the one at 3 wins. In the last case the probe from y = 30 misses, and the 1 m lift is added
  // to the anchor's own height: 31.
  const std::vector<Case> cases = {
      {"a tie goes to the first found", {{5, 0, 0}, {-5, 0, 0}}, {true, true}, {5, 1, 0}},
      {"an inactive nearer anchor is skipped", {{1, 0, 0}, {8, 0, 0}}, {false, true}, {8, 1, 0}},
      {"with none active the first found is taken", {{9, 0, 0}, {1, 0, 0}}, {false, false}, {9, 1, 0}},
      {"distance counts height too", {{0, 9, 1}, {3, 0, 0}}, {true, true}, {3, 1, 0}},
      {"no ground within 10 m keeps the anchor's height", {{2, 30, 0}}, {true}, {2, 31, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Includes inactive anchors, since those left by the previous case could otherwise be chosen
    // when none is active.
    for (auto* old : engine::FindObjectsOfType<Entities::RespawnAnchor>(true)) engine::Destroy(old->GetSceneObject());
    for (size_t i = 0; i < c.anchors.size(); ++i) Anchor(c.anchors[i]).GetSceneObject().SetActive(c.active[i]);
    Restart();
    ExpectNear(Signal().RespawnPosition, c.expected);
  }
}

TEST_F(LevelRestartTest, WithoutAnchorsOrWithoutABikeTheStoredPointStays) {
  Signal().RespawnPosition = Vec3{7, 7, 7};
  Restart();
  ExpectNear(Signal().RespawnPosition, {7, 7, 7});
  EXPECT_FALSE(Signal().RespawnDirection.has_value());
  // The signal is raised even though no new point was found, so the bike is still reset to the
  // stored one.
  EXPECT_EQ(raised, 1);

  Anchor({1, 0, 0});
  // Without a bike there is no position to measure distances from, so the new anchor goes unused.
  taJect::Container::Bind<Systems::Level::IRespawnTarget>().To(nullptr);
  Restart();
  ExpectNear(Signal().RespawnPosition, {7, 7, 7});
  EXPECT_TRUE(LogContains("Can't resolve contract for Game.Systems.Level.IRespawnTarget"));
}

TEST_F(LevelRestartTest, StoryMission) {
  Anchor({-20, 0, 0}, 180);
  auto story = Mission(IMissionRespawnInfo::Kind::Story);

  // On a mission after a checkpoint: keep it, face the next objective (flattened).
  Signal().RespawnPosition = Vec3{0, 0, 0};
  // From the checkpoint at the origin this is 5 away, which gives (0.6, 0.8, 0). Height is then
  // dropped without normalising again, leaving a vector of length 0.6.
  story->objective = {3, 4, 0};
  Restart();
  ExpectNear(Signal().RespawnPosition, {0, 0, 0});
  ExpectNear(Signal().RespawnDirection, {0.6f, 0, 0});

  // Before any checkpoint: the starting position; the direction stays.
  Signal().RespawnPosition.reset();
  Restart();
  ExpectNear(Signal().RespawnPosition, {100, 0, 100});
  ExpectNear(Signal().RespawnDirection, {0.6f, 0, 0});

  // Not on a mission: the nearest anchor.
  story->onMission = false;
  Restart();
  ExpectNear(Signal().RespawnPosition, {-20, 1, 0});
  ExpectNear(Signal().RespawnDirection, {0, 0, -1});
}

TEST_F(LevelRestartTest, StoryMissionWinsOverARandomOne) {
  auto random = Mission(IMissionRespawnInfo::Kind::Random);
  auto story = Mission(IMissionRespawnInfo::Kind::Story);
  Restart();
  ExpectNear(Signal().RespawnPosition, story->start);
}

TEST_F(LevelRestartTest, RandomDelivery) {
  Anchor({-20, 0, 0}, 90);
  auto random = Mission(IMissionRespawnInfo::Kind::Random);
  random->objective = {10, 0, 0};

  // After a checkpoint: 1 m above the ground found within 10 m below.
  Signal().RespawnPosition = Vec3{0, 3, 0};
  Restart();
  // The direction below is measured from this lifted point and not from the stored checkpoint,
  // hence the -1 in its height.
  ExpectNear(Signal().RespawnPosition, {0, 1, 0});
  ExpectNear(Signal().RespawnDirection, {0.995037f, 0, 0});  // (10, -1, 0) normalised, then flattened

  // No ground found: 2 m above the checkpoint.
  Signal().RespawnPosition = Vec3{0, 50, 0};
  Restart();
  ExpectNear(Signal().RespawnPosition, {0, 52, 0});

  // No checkpoint yet: the anchor's direction and the mission's starting position.
  Signal().RespawnPosition.reset();
  // Cleared so that the direction checked below has to come from this restart.
  Signal().RespawnDirection.reset();
  Restart();
  ExpectNear(Signal().RespawnPosition, random->start);
  ExpectNear(Signal().RespawnDirection, {1, 0, 0});
}

TEST_F(LevelRestartTest, AZeroDirectionNeverReachesTheSignal) {
  auto story = Mission(IMissionRespawnInfo::Kind::Story);
  // Flattened this gives (0, 0, -0.8), and the expected (0, 0, -1) shows that the bike's own
  // direction is brought back to length 1.
  bike.forward = {0, 0.6f, -0.8f};
  Signal().RespawnPosition = Vec3{5, 0, 5};
  story->objective = {5, 20, 5};  // straight above: flattened to nothing
  Restart();
  ExpectNear(Signal().RespawnDirection, {0, 0, -1});  // where the bike faces

  // Target and respawn point coincide, so there is no direction to take; with no bike bound
  // either, nothing is left to fall back on.
  story->objective = {5, 0, 5};  // the checkpoint itself
  taJect::Container::Bind<Systems::Level::IRespawnTarget>().To(nullptr);
  Restart();
  // The direction stored by the first restart is cleared, not kept.
  EXPECT_FALSE(Signal().RespawnDirection.has_value());  // the bike keeps its rotation
}

TEST_F(LevelRestartTest, TheBikeCameraIsToldAfterTheSignal) {
  FakeCamera camera;
  taJect::Container::Bind<Systems::Level::IBikeResetReceiver>().To(
      static_cast<Systems::Level::IBikeResetReceiver*>(&camera));
  // Starts at -1 so that a listener that did not run cannot be mistaken for one that saw 0 resets.
  int raisedBeforeCamera = -1;
  // Reads the camera's count while the signal is being raised; 0 there and 1 afterwards proves the
  // order.
  level->Signals().Listen<Signals::ResetCrashedBikeSignal>([&] { raisedBeforeCamera = camera.resets; });
  Restart();
  EXPECT_EQ(camera.resets, 1);
  EXPECT_EQ(raisedBeforeCamera, 0);
}

TEST_F(LevelRestartTest, RestartWithoutABusIsLogged) {
  // Also removes the bike's binding. The restart system is still reached through the loop, but it
  // cannot find the bus.
  taJect::Container::ClearAllBindings();
  Restart();
  EXPECT_TRUE(LogContains("[Level Restart System] Could not restart"));
  // The listener is still registered on the bus, so 0 means the signal was not raised.
  EXPECT_EQ(raised, 0);
}

}  // namespace

namespace {

// The real physics world under the anchor: a ground box and a trigger volume above it.
TEST_F(LevelRestartTest, TheAnchorDropsOntoSolidGroundThroughTriggers) {
  // Removes the flat plane set by the fixture, so the real colliders below are probed.
  LevelRestartSystem::GroundProbe = nullptr;
  auto& ground = engine::SceneObject::Create("Ground");
  // A box 1 m high centred at -0.5 has its top at y = 0.
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>().SetSize({50, 1, 50});
  auto& checkpoint = engine::SceneObject::Create("Checkpoint");
  checkpoint.GetTransform().SetPosition({0, 3, 0});
  auto& volume = checkpoint.AddComponent<engine::BoxCollider>();
  // Centred at y = 3 and 2 m high, the volume spans 2 to 4, between the anchor at 6 and the
  // ground.
  volume.SetSize({4, 2, 4});
  volume.SetIsTrigger(true);
  Anchor({0, 6, 0});
  // Lets the world run before the probe, so the colliders just created are in place.
  Frames(2);
  Restart();
  // Landing on top of the trigger would give 4 + 1 = 5; the expected 1 means the probe went
  // through to the ground.
  ExpectNear(Signal().RespawnPosition, {0, 1, 0});
}

}  // namespace
