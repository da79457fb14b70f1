// The chase director's rules and the cop run's pay, on small scenes: the spawn limits
// by detail level and run level, the breadcrumb trail, the escape and capture meter
// rates, and the run's legs, run levels, multipliers and pot over many deliveries.
#include <gtest/gtest.h>

#include <functional>

#include "bike/seams/MissionSignals.h"
#include "city/cops/CopControllerEntity.h"
#include "city/cops/CopMissionHost.h"
#include "city/cops/CopMissionSystem.h"
#include "city/cops/CopSignals.h"
#include "city/missions/MissionConfigObject.h"
#include "city/missions/MissionServices.h"
#include "city/missions/MissionTriggers.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/SettingsStore.h"
#include "framework/injection/Container.h"
#include "framework/signals/SignalSystem.h"
#include "framework/state/GameData.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vec3;
using Game::Cops::CopControllerEntity;
using namespace Game::Missions;

// Runs a function in every frame's Update, as a police bike calls the director.
class EachFrame : public engine::Component {
 public:
  std::function<void()> Fn;
  void Update() override {
    if (Fn) Fn();
  }
};

class CopDirectorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SettingsStore::SetDataDirectory(_data.String());
    engine::SettingsStore::Reload();
    taJect::Container::Initialize();
    taJect::Container::BindPermanent<Code::GlobalControllers::GameData>().To(&_gameData);
    _gameData.MissionType = MissionType::Cop;
    taJect::Container::Bind<Game::Signals::SignalSystem>().To(&_bus);
  }
  CopControllerEntity& Director() {
    auto& o = engine::SceneObject::Create("Cop Controller");
    auto& d = o.AddComponent<CopControllerEntity>();
    Frames(1);
    return d;
  }
  void Every(std::function<void()> fn) {
    engine::SceneObject::Create("Feeder").AddComponent<EachFrame>().Fn = std::move(fn);
  }
  testing_support::TempDataDir _data{"cops"};
  Code::GlobalControllers::GameData _gameData;
  Game::Signals::SignalSystem _bus;
};

TEST_F(CopDirectorTest, SpawnLimitsFollowTheDetailLevelAndTheRunLevel) {
  struct Row {
    int detail, limit;
  };
  for (Row r : {Row{0, 10}, Row{1, 20}, Row{2, 30}, Row{3, 50}, Row{7, 100}, Row{-1, 100}})
    EXPECT_EQ(CopControllerEntity::SpawnLimitForDetail(r.detail, 100), r.limit) << "detail " << r.detail;
  const int extra[] = {0, 0, 1, 2, 4, 2, 0};
  for (int level = 0; level <= 6; ++level) EXPECT_EQ(CopControllerEntity::ExtraCopsForRunLevel(level), extra[level]);

  // "detail" 0: never more than nine police bikes at once, however long the run lasts.
  engine::SettingsStore::SetInt("detail", 0);
  auto& d = Director();
  EXPECT_EQ(d.MaxSpawnLimit, 10);
  for (int i = 0; i < 30; ++i) d.IncreaseSpawnLimit();
  EXPECT_EQ(d.CurrentSpawnCount, 9);
  d.Clear();
  EXPECT_EQ(d.CurrentSpawnCount, 1);
  EXPECT_FALSE(d.SpawnEnabled());
}

TEST_F(CopDirectorTest, OutsideACopRunTheDirectorSwitchesItselfOff) {
  _gameData.MissionType = MissionType::Random;
  auto& d = Director();
  EXPECT_FALSE(d.Enabled());
  EXPECT_EQ(taJect::Container::Find<CopControllerEntity>(), nullptr);
}

TEST_F(CopDirectorTest, TheTrailKeepsNineteenPointsAndHandsOutTheNearestOneAhead) {
  auto& d = Director();
  for (int i = 0; i < 30; ++i) d.AddBreadcrumb({0, 0, 5.f * i}, {0, 0, 1}, 40);
  EXPECT_EQ(d.Breadcrumbs.size(), 19u);
  EXPECT_EQ(d.Breadcrumbs.front().Position.z, 55.f) << "the oldest ones went";

  // A fresh trail: the oldest point (facing back) is the first candidate whatever its
  // direction; a nearer one only wins when it faces within 90 degrees of the heading.
  d.Breadcrumbs.clear();
  EXPECT_FALSE(d.GetClosestBreadcrumb({}, {0, 0, 1}).has_value());
  d.AddBreadcrumb({0, 0, 30}, {0, 0, -1}, 10);  // oldest
  d.AddBreadcrumb({0, 0, 20}, {0, 0, -1}, 10);  // nearer, facing back
  d.AddBreadcrumb({0, 0, 25}, {1, 0, 0}, 10);   // facing sideways: 90 degrees
  auto best = d.GetClosestBreadcrumb({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(best.has_value());
  EXPECT_EQ(best->Position.z, 25.f);
  // Held by id: removing it leaves the others, a stale id removes nothing.
  d.RemoveBreadcrumb(best->Id);
  d.RemoveBreadcrumb(best->Id);
  EXPECT_EQ(d.Breadcrumbs.size(), 2u);
  EXPECT_EQ(d.GetClosestBreadcrumb({0, 0, 0}, {0, 0, 1})->Position.z, 30.f);
}

TEST_F(CopDirectorTest, TheEscapeMeterClimbsAtATenthASecondAndStopsAtSevenTenths) {
  auto& d = Director();
  Every([&d] { d.AddEscapedPercent(); });
  Seconds(3);
  EXPECT_NEAR(d.RawEscapedCapturedMeter(), 0.3f, 0.02f);
  EXPECT_NEAR(d.NormalizedEscapedCapturedPercent(), 0.65f, 0.01f);
  Seconds(10);
  EXPECT_FLOAT_EQ(d.RawEscapedCapturedMeter(), 0.7f);
  d.BikeEscaped();
  EXPECT_FLOAT_EQ(d.RawEscapedCapturedMeter(), 1.f);
}

TEST_F(CopDirectorTest, AStoppedRiderIsCapturedOnceAndTheBikeIsToldToCrashOnce) {
  auto& d = Director();
  int crashes = 0;
  _bus.Listen<Game::Signals::CopCrashBikeSignal>([&crashes] { ++crashes; });
  // No rider's bike: it counts as stopped. A bike in range for 10 s: fast to -0.7, then
  // 0.02 x 10 per second to -1.
  Every([&d] { d.AddCapturedPercent(10); });
  Seconds(0.6f);
  EXPECT_NEAR(d.RawEscapedCapturedMeter(), -0.6f, 0.02f);
  Seconds(0.2f);
  EXPECT_LE(d.RawEscapedCapturedMeter(), -0.7f);
  EXPECT_EQ(crashes, 0);
  Seconds(1.0f);
  EXPECT_GT(d.RawEscapedCapturedMeter(), -1.f);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(d.RawEscapedCapturedMeter(), -1.f);
  Seconds(1.0f);
  EXPECT_EQ(crashes, 1);
}

// The run over a small scene: three criminal pickups, three houses far enough away.
class CopRunTest : public CopDirectorTest {
 protected:
  void SetUp() override {
    CopDirectorTest::SetUp();
    _gameData.PlayerData.CurrentLevel = 1;  // reference money 348
    auto& o = engine::SceneObject::Create("Cop Host");
    _host = &o.AddComponent<Game::Entities::CopMissionControllerEntity>();
    _host->GenericMissionCheckpoint = engine::Prefab{"Test Leg", [](engine::SceneObject& root) {
      auto& config = root.AddComponent<MissionConfigObject>();
      auto& pickup = engine::SceneObject::Create("Pickup", &root.GetTransform());
      config.Pickup = &pickup.AddComponent<PickupTrigger>();
      auto& delivery = engine::SceneObject::Create("Delivery", &root.GetTransform());
      config.Delivery = &delivery.AddComponent<DeliveryTrigger>();
    }};
  }
  void Point(MissionCheckpointType type, MissionCheckpointContent content, Vec3 at) {
    auto& o = engine::SceneObject::Create("Checkpoint");
    o.GetTransform().SetPosition(at);
    auto& c = o.AddComponent<GenericMissionCheckpoint>();
    c.Type = type;
    c.Content = content;
  }
  void Scene(int houses) {
    for (int i = 0; i < 3; ++i) Point(MissionCheckpointType::Pickup, MissionCheckpointContent::Criminal, {0, 0, 10.f * i});
    for (int i = 0; i < houses; ++i) Point(MissionCheckpointType::Delivery, MissionCheckpointContent::House, {0, 0, 100.f + 50.f * i});
  }
  // One delivery of the running leg, as the volumes and the level loop play it.
  void Deliver(Game::Systems::CopMissionSystem& run) {
    run.StartMission();
    run.OnPackageDelivered();
    run.Tick();
  }
  Game::Entities::CopMissionControllerEntity* _host = nullptr;
};

TEST_F(CopRunTest, DeliveriesPayTheRunLevelsMultiplierFromTheDeliveryThatRaisesIt) {
  Scene(3);
  Game::Systems::CopMissionSystem run(*_host);
  EXPECT_EQ(run.MissionData.MissionName, "Entrega Perigosa - Fuga!");
  EXPECT_EQ(run.MissionData.MissionCount, -1);
  EXPECT_EQ(run.MissionData.CurrencyReward, 348);
  ASSERT_EQ(run.LevelMissions().size(), 3u);
  EXPECT_EQ(run.LevelMissions()[0]->Reward->SoftCurrencyReward, 116);
  EXPECT_EQ(run.LevelMissions()[0]->Info.MissionTimeLimitInSeconds, 300);
  EXPECT_EQ(run.RunLevel(), 0);
  EXPECT_FALSE(run.OnMission);

  run.StartMission();  // the start button: the pickup shows
  run.OnPackageCollected();
  EXPECT_EQ(run.RunLevel(), 1);
  // Expected multiplier per delivery: 1-2 x1, 3-5 x1.5, 6-8 x2, 9-11 x2.5, 12 on x3.
  const float multipliers[] = {1, 1, 1.5f, 1.5f, 1.5f, 2, 2, 2, 2.5f, 2.5f, 2.5f, 3, 3, 3, 3};
  int expected = 0;
  for (int delivery = 1; delivery <= 15; ++delivery) {
    Deliver(run);
    expected += static_cast<int>(multipliers[delivery - 1] * 116.f);
    EXPECT_FLOAT_EQ(run.CurrentMultiplier(), multipliers[delivery - 1]) << "delivery " << delivery;
    EXPECT_EQ(_host->SoftCurrencyReward, expected) << "delivery " << delivery;
    if (delivery == 3) {
      EXPECT_EQ(_host->SoftCurrencyReward, 116 + 116 + 174);
    }
  }
  EXPECT_EQ(run.RunLevel(), 5);
  EXPECT_EQ(run.DeliveryCount(), 16);
  EXPECT_EQ(_host->ExperienceReward, 15 * run.LevelMissions()[0]->Reward->ExperienceReward) << "XP is not multiplied";
  EXPECT_EQ(run.CurrentCash(), _host->SoftCurrencyReward + _host->BonusCash);
  // Each later leg goes to one of the run's houses from the first pickup.
  EXPECT_EQ(run.LevelMissions().size(), 3u + 15u);
  for (size_t i = 3; i < run.LevelMissions().size(); ++i) {
    float z = run.LevelMissions()[i]->Delivery->GetTransform().Position().z;
    EXPECT_TRUE(z == 100.f || z == 150.f || z == 200.f) << z;
    EXPECT_EQ(run.LevelMissions()[i]->Pickup->GetTransform().Position().z,
              _host->Pickups[0]->GetTransform().Position().z);
  }
}

TEST_F(CopRunTest, ARunWithoutHousesIsRefusedAndACrashOutsideTheRunChangesNothing) {
  Scene(0);
  Game::Systems::CopMissionSystem run(*_host);
  EXPECT_TRUE(run.LevelMissions().empty());
  EXPECT_EQ(run.Current, nullptr);
  run.StartMission();
  EXPECT_FALSE(run.OnMission);
  int completed = 0;
  _bus.Listen<Game::Signals::MissionCompletedSignal>([&completed] { ++completed; });
  run.OnBikeCrashed();
  EXPECT_EQ(completed, 0);
}

TEST_F(CopRunTest, TheRunTimeReadsMinutesAndSecondsWithTheHoursDropped) {
  struct Row {
    float seconds;
    const char* text;
  };
  for (Row r : {Row{0, "00:00"}, Row{59.9f, "00:59"}, Row{754, "12:34"}, Row{3725, "02:05"}, Row{-3, "00:00"}})
    EXPECT_EQ(Game::Systems::CopMissionSystem::FormatRunTime(r.seconds), r.text) << r.seconds;
}

}  // namespace
