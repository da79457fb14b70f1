// The cop chase in the city as a player plays it: the hub's choice of the cop run, the
// start panel, the criminal pickup, police bikes spawning on the trail and closing in,
// the capture meter filling while the rider stands still, the caught panel and the pot
// paid once; a run where the rider gets away from the police.
#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "city/cops/CopBikeEntity.h"
#include "city/cops/CopControllerEntity.h"
#include "city/cops/CopEscapedCapturedPresenter.h"
#include "city/cops/CopMissionHost.h"
#include "city/cops/CopMissionSystem.h"
#include "city/map/Minimap.h"
#include "city/missions/MissionServices.h"
#include "content/CityLevel.h"
#include "content/CopContent.h"
#include "engine/app/Application.h"
#include "engine/app/Windowed.h"
#include "engine/app/windowed/Png.h"
#include "engine/core/Format.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/physics/WheelCollider.h"
#include "framework/injection/Container.h"
#include "tests/content/MissionTestSupport.h"

namespace {

using engine::Vec3;
using Game::Cops::CopControllerEntity;

class CopChaseTest : public mission_test::MissionTest {
 protected:
  // The same chase whatever ran before in this process: the shared generator seeded.
  void StartCop() {
    engine::Random::InitState(20261230u);
    StartStory(std::nullopt);
  }
  void InstallServices() override {
    MissionTest::InstallServices();
    content::ChooseCopRun();
  }
  Game::Systems::CopMissionSystem* Run() const {
    Game::Systems::CopMissionSystem* s = nullptr;
    Loop()->TryGetSystem(s);
    return s;
  }
  Game::Entities::CopMissionControllerEntity* CopHost() const {
    return engine::FindObjectOfType<Game::Entities::CopMissionControllerEntity>(true);
  }
  CopControllerEntity* Director() const { return taJect::Container::Find<CopControllerEntity>(); }
  Game::Cops::CopEscapedCapturedPresenter* Hud() const {
    return taJect::Container::Find<Game::Cops::CopEscapedCapturedPresenter>();
  }
  Game::Missions::MissionConfigObject* CopLeg(size_t i) const {
    auto* r = Run();
    return r && i < r->LevelMissions().size() ? r->LevelMissions()[i].Get() : nullptr;
  }
  void Enter(Game::Missions::MissionVolume* volume) { EnterVolume(volume); }
  // Starts the run and picks the criminal package up.
  void StartAndPickUp() {
    StartCop();
    ASSERT_NE(Run(), nullptr);
    ASSERT_TRUE(Press("Start Panel/Start Button"));
    ASSERT_TRUE(Run()->OnMission);
    Enter(CopLeg(0)->Pickup.Get());
  }
};

// Rides up the street the bike stands on, then stops and waits (braking, then still)
// until the police stop it or the time runs out. Returns what the police did.
struct ChaseLog {
  size_t mostCopsOut = 0;
  bool reachedHold = false;
  int copsSeen = 0, copsOffTheMinimap = 0;
};

TEST_F(CopChaseTest, StandingStillTheRiderIsCaughtAndTheCaughtPanelPaysThePotOnce) {
  StartCop();
  ASSERT_NE(Run(), nullptr);
  EXPECT_EQ(TextAt("Start Panel/Mission Name"), "Entrega Perigosa - Fuga!");
  EXPECT_EQ(TextAt("Start Panel/Mission Number"), "Entregue Até ser Pego!");
  const int moneyBefore = Saves()->Data.SoftCurrency;
  ASSERT_TRUE(Press("Start Panel/Start Button"));
  ASSERT_NE(Director(), nullptr);
  Frames(120);
  EXPECT_TRUE(Director()->Cops().empty()) << "no police before the pickup";

  Enter(CopLeg(0)->Pickup.Get());
  EXPECT_TRUE(Director()->SpawnEnabled());
  EXPECT_TRUE(Hud()->Showed());
  // The first delivery: the next leg starts at once, the package still carried.
  Enter(CopLeg(0)->Delivery.Get());
  EXPECT_GE(Run()->DeliveryCount(), 2);
  EXPECT_GT(CopHost()->SoftCurrencyReward, 0);

  // Out on the avenue (the run's points are drawn anew in each process): leave a trail
  // up it, then stop and wait for the police.
  Place({content::CityLevel::AvenueX, 0.3f, 600});
  float lineX = content::CityLevel::AvenueX;
  Ride(3, [&](BikeInput& in) { HoldLine(in, *Bike(), lineX); });
  ChaseLog log;
  for (int f = 0; f < 60 * 120 && !Bike()->Crashed; ++f) {
    Ride(1.f / 60.f, [&](BikeInput& in) {
      in.Throttle = 0;
      in.Brake = Bike()->CurrentAirSpeedKph() > 2 ? 1.f : 0.f;
    });
    log.mostCopsOut = std::max(log.mostCopsOut, Director()->Cops().size());
    if (Director()->RawEscapedCapturedMeter() <= -0.7f) log.reachedHold = true;
    // Every police bike out shows on the minimap.
    if (auto* minimap = engine::FindObjectOfType<Game::Minimap::MinimapController>(); minimap && f % 60 == 0)
      for (auto& cop : Director()->Cops()) {
        if (!cop) continue;
        ++log.copsSeen;
        auto* point = dynamic_cast<Game::Minimap::MinimapPoint*>(cop->MinimapPoint.Get());
        auto* icon = point ? minimap->IconOf(*point) : nullptr;
        if (!icon || !icon->ActiveSelf()) ++log.copsOffTheMinimap;
      }
  }
  EXPECT_GT(log.copsSeen, 0);
  EXPECT_EQ(log.copsOffTheMinimap, 0) << "of " << log.copsSeen;
  ASSERT_TRUE(Bike()->Crashed) << "the police never stopped the bike";
  EXPECT_GE(log.mostCopsOut, 1u);
  EXPECT_TRUE(log.reachedHold);
  EXPECT_FLOAT_EQ(Director()->RawEscapedCapturedMeter(), -1.f);
  Frames(2);
  // (Pushed about by the police the bike may have crossed the next house too.)
  const int pot = CopHost()->SoftCurrencyReward + CopHost()->BonusCash;

  // Caught: the panel with the run's deliveries, time and stars; the pot is paid.
  EXPECT_TRUE(Shown("Cop Caught Panel"));
  EXPECT_EQ(TextAt("Cop Caught Panel/Deliveries Made"), engine::Format("{0:00}", Run()->DeliveryCount()));
  EXPECT_EQ(TextAt("Cop Caught Panel/Run Time"), Run()->RunTime());
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Shown("Cop Caught Panel/Star " + std::to_string(i)), i < Run()->RunLevel()) << "star " << i;
  EXPECT_FALSE(Run()->OnMission);
  EXPECT_TRUE(Director()->Cops().empty()) << "the end of the run clears the police";
  EXPECT_EQ(Saves()->Data.SoftCurrency, moneyBefore + pot);

  // The collect button opens the end panel and pays nothing again.
  ASSERT_TRUE(Press("Cop Caught Panel/Collect Button"));
  EXPECT_FALSE(Shown("Cop Caught Panel"));
  EXPECT_TRUE(Shown("End Panel"));
  EXPECT_FALSE(Shown("End Panel/Free Mode Button"));
  Frames(10);
  EXPECT_EQ(Saves()->Data.SoftCurrency, moneyBefore + pot);
  EXPECT_EQ(StoredRecord().SoftCurrency, moneyBefore + pot);
}

TEST_F(CopChaseTest, RidingAwayTheRiderEscapesThePoliceAndTheRunStillPays) {
  StartCop();
  const int moneyBefore = Saves()->Data.SoftCurrency;
  ASSERT_TRUE(Press("Start Panel/Start Button"));
  Enter(CopLeg(0)->Pickup.Get());
  // Out onto the avenue, riding north: the police come and fall behind.
  Place({content::CityLevel::AvenueX, 0.3f, Bike()->GetTransform().Position().z});
  float mostEscaped = 0, fill = 0;
  bool followedTrail = false;
  size_t mostCops = 0;
  for (int s = 0; s < 25 * 10; ++s) {
    Ride(0.1f, [&](BikeInput& in) {
      HoldLine(in, *Bike(), content::CityLevel::AvenueX);
      in.Throttle = 0.7f;
    });
    ASSERT_FALSE(Bike()->Crashed) << "crashed after " << s * 0.1f << " s";
    mostEscaped = std::max(mostEscaped, Director()->RawEscapedCapturedMeter());
    fill = std::max(fill, Hud()->EscapedFillImage->FillAmount());
    mostCops = std::max(mostCops, Director()->Cops().size());
    for (const auto& cop : Director()->Cops())
      if (cop && cop->CurrentBreadcrumb && !cop->TargetingPlayer()) followedTrail = true;
  }
  EXPECT_TRUE(followedTrail) << "no police bike followed the breadcrumbs";
  EXPECT_GE(mostCops, 1u);
  EXPECT_FLOAT_EQ(mostEscaped, 0.7f) << "escaping alone stops at 0.7";
  EXPECT_GT(fill, 0.6f);
  EXPECT_GT(Bike()->CurrentAirSpeedKph(), 50.f);

  // Delivered while free: the leg's share of the run's reference money, times 1.
  Enter(Run()->Current ? dynamic_cast<Game::Missions::DeliveryMission*>(Run()->Current.get())->Delivery.Get() : nullptr);
  int share = static_cast<int>(std::ceil(
      static_cast<float>(Game::Missions::CalculateRandomMissionRewards::GetSoftCurrencyRewardCopMission()) / 3.f));
  // (The next leg may go to the very house the bike stands at: delivered at once too,
  // and every third delivery raises the multiplier.)
  int delivered = Run()->DeliveryCount() - 1;
  ASSERT_GE(delivered, 1);
  int expected = 0;
  for (int k = 1; k <= delivered; ++k)
    expected += static_cast<int>(Game::Systems::CopMissionSystem::MultiplierForRunLevel(1 + k / 3) *
                                 static_cast<float>(share));
  EXPECT_EQ(CopHost()->SoftCurrencyReward, expected);
  const int pot = CopHost()->SoftCurrencyReward + CopHost()->BonusCash;
  // The run ends at the rider's next crash, and pays.
  Bike()->Crash(true, false);
  Frames(2);
  EXPECT_TRUE(Shown("Cop Caught Panel"));
  EXPECT_EQ(Saves()->Data.SoftCurrency, moneyBefore + pot);
}

TEST_F(CopChaseTest, AMovingRiderIsHeldAtSevenTenthsAndCaughtOnlyOnceStopped) {
  StartCop();
  ASSERT_TRUE(Press("Start Panel/Start Button"));
  Enter(CopLeg(0)->Pickup.Get());
  Place({content::CityLevel::AvenueX, 0.3f, Bike()->GetTransform().Position().z});
  auto* d = Director();
  d->Clear();  // no real police: the test stands in for one riding alongside
  // A police bike 10 s in range, as one riding alongside feeds the meter every frame.
  auto alongside = [d] { d->AddCapturedPercent(10); };
  Ride(8, [&](BikeInput& in) {
    HoldLine(in, *Bike(), content::CityLevel::AvenueX);
    in.Throttle = 0.5f;
    alongside();
  });
  ASSERT_GT(Bike()->CurrentAirSpeedKph(), 10.f);
  EXPECT_FLOAT_EQ(d->RawEscapedCapturedMeter(), -0.7f) << "held while faster than 10 km/h";
  EXPECT_FALSE(Bike()->Crashed);
  // Stopping: 0.02 x 10 per second from -0.7, so about 1.5 s more once stopped.
  for (int f = 0; f < 60 * 20 && !Bike()->Crashed; ++f) {
    Ride(1.f / 60.f, [&](BikeInput& in) {
      in.Throttle = 0;
      in.Brake = Bike()->CurrentAirSpeedKph() > 2 ? 1.f : 0.f;
      alongside();
    });
  }
  ASSERT_TRUE(Bike()->Crashed) << "the police crash the stopped bike";
  EXPECT_FLOAT_EQ(d->RawEscapedCapturedMeter(), -1.f);
  EXPECT_FALSE(Run()->OnMission) << "the crash ends the run";
  EXPECT_TRUE(Shown("Cop Caught Panel"));
}

TEST_F(CopChaseTest, ACrashBeforeTheStartChangesNothing) {
  StartCop();
  const int moneyBefore = Saves()->Data.SoftCurrency;
  Bike()->Crash(true, false);
  Frames(5);
  EXPECT_FALSE(Shown("Cop Caught Panel"));
  EXPECT_FALSE(Run()->OnMission);
  EXPECT_EQ(Saves()->Data.SoftCurrency, moneyBefore);
}

// One police bike on the avenue, the rider's bike standing further up it.
class CopBikeTest : public CopChaseTest {
 protected:
  static constexpr float kZ = 600;
  void SetUp() override {
    CopChaseTest::SetUp();
    StartCop();
    ASSERT_TRUE(Press("Start Panel/Start Button"));
    Place({content::CityLevel::AvenueX, 0.3f, kZ});
    Frames(5);
  }
  Game::Cops::CopBikeEntity& Cop(float behind, float yaw = 0) {
    auto* o = engine::Instantiate(content::CopContent::kCopBike);
    EXPECT_NE(o, nullptr);
    o->GetTransform().SetPosition({content::CityLevel::AvenueX + 2, 0.5f, kZ - behind});
    o->GetTransform().SetEulerAngles({0, yaw, 0});
    auto* cop = o->GetComponent<Game::Cops::CopBikeEntity>();
    cop->Spawn();
    return *cop;
  }
};

TEST_F(CopBikeTest, ABikeWaitsBehindAWallForTheRayToClearAndGivesUpWhenSpawnedTooFar) {
  auto& wall = engine::SceneObject::Create("Test Wall");
  wall.SetLayer(engine::LayerMask::NameToLayer("Building"));
  wall.GetTransform().SetPosition({content::CityLevel::AvenueX, 3, kZ - 10});
  wall.AddComponent<engine::BoxCollider>().SetSize({40, 6, 1});
  auto& cop = Cop(20, 180);  // facing away
  Frames(30);
  EXPECT_TRUE(cop.AwaitingLineOfSight());
  EXPECT_TRUE(cop.GetSceneObject().ActiveSelf());
  EXPECT_GT(cop.GetTransform().Forward().z, 0.99f) << "it turns to face the rider";
  EXPECT_EQ(cop.RearWheel.Wheel->MotorTorque(), 0.f) << "it does not drive while it cannot see the rider";
  wall.SetActive(false);
  Frames(5);
  EXPECT_FALSE(cop.AwaitingLineOfSight());

  auto& far = Cop(35);
  Frames(2);
  EXPECT_FALSE(far.GetSceneObject().ActiveSelf()) << "30 m or more away while waiting: gone at once";
  far.Despawn();  // again: nothing happens
  EXPECT_FALSE(far.GetSceneObject().ActiveSelf());
}

TEST_F(CopBikeTest, FarAwayABikeGivesUpAfterThreeSecondsOrOneAndAHalfWhenAlsoStuck) {
  struct Row {
    bool standing;
    float distance, lower, upper;  // despawn time window in seconds; upper 0: stays
  };
  for (Row r : {Row{false, 200, 2.8f, 3.3f}, Row{true, 70, 1.3f, 1.8f}, Row{true, 35, 0, 0}}) {
    auto& cop = Cop(8);
    Frames(2);  // sees the rider
    ASSERT_FALSE(cop.AwaitingLineOfSight());
    if (r.standing) cop.Rigidbody->SetConstraints(engine::RigidBodyConstraints::FreezeAll);
    Place({content::CityLevel::AvenueX, 0.3f, kZ + r.distance});
    float t = 0;
    while (cop.GetSceneObject().ActiveSelf() && t < 6) {
      Frames(1);
      t += 1.f / 60.f;
    }
    if (r.upper == 0) {
      EXPECT_TRUE(cop.GetSceneObject().ActiveSelf()) << "standing " << r.distance << " m away it stays";
      EXPECT_EQ(cop.DespawnTimer(), 0.f);
      engine::Destroy(cop.GetSceneObject());
    } else {
      EXPECT_GE(t, r.lower) << r.standing;
      EXPECT_LE(t, r.upper) << r.standing;
    }
    Place({content::CityLevel::AvenueX, 0.3f, kZ});
    Frames(2);
  }
}

TEST_F(CopBikeTest, ThrottleAndBrakeFollowTheSteeringInput) {
  auto& cop = Cop(8);
  cop.Debug = true;  // drive only: the test sets the input
  cop.CurveSpeed = 20;
  struct Row {
    float horizontal, speedKph, throttle, brakeShare;
  };
  for (Row r : {Row{0, 10, 1, 0}, Row{1, 10, 0.5f, 0}, Row{-0.8f, 30, 0.6f, 0.8f}, Row{0.4f, 30, 0.8f, 0}}) {
    cop.Input.Horizontal = r.horizontal;
    cop.Rigidbody->SetVelocity(cop.GetTransform().Forward() * (r.speedKph / 3.6f));
    cop.FixedUpdate();
    EXPECT_FLOAT_EQ(cop.Input.Throttle, r.throttle) << r.horizontal;
    EXPECT_FLOAT_EQ(cop.RearWheel.Wheel->MotorTorque(), cop.Torque * r.throttle) << r.horizontal;
    EXPECT_FLOAT_EQ(cop.RearWheel.Wheel->BrakeTorque(), cop.BrakeTorque * r.brakeShare) << r.horizontal;
    EXPECT_NEAR(cop.GetTransform().LocalEulerAngles().z, std::fmod(360.f - r.horizontal * cop.MaxLeanAngle, 360.f), 0.01f)
        << "leans with the input";
  }
  cop.Rigidbody->SetVelocity(cop.GetTransform().Forward() * (60 / 3.6f));
  cop.Input.Horizontal = 0;
  cop.RearWheel.Wheel->SetMotorTorque(123);
  cop.FixedUpdate();
  EXPECT_EQ(cop.RearWheel.Wheel->MotorTorque(), 0.f) << "no torque at top speed";
}

TEST_F(CopBikeTest, OffScreenItsCollidersAreTriggersWhileItsWheelsKeepTheGround) {
  auto* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  Vec3 eye = camera->GetTransform().Position();
  Vec3 ahead = eye + camera->GetTransform().Forward() * 10;
  EXPECT_TRUE(Game::Cops::CopBikeEntity::IsOnScreen(ahead));
  EXPECT_FALSE(Game::Cops::CopBikeEntity::IsOnScreen(eye - camera->GetTransform().Forward() * 10)) << "behind";
  EXPECT_FALSE(Game::Cops::CopBikeEntity::IsOnScreen(eye + camera->GetTransform().Forward() * (camera->FarClipPlane + 5)));

  // Behind the camera (the rider faces north, the camera looks north from behind).
  auto& cop = Cop(-2, 180);  // 2 m ahead of the rider, facing it: on screen
  cop.Debug = true;
  Frames(3);
  EXPECT_FALSE(cop.CollidersAreTriggers());
  cop.TestBreadcrumbs = true;
  cop.Debug = false;
  Vec3 back = Vec3{camera->GetTransform().Forward().x, 0, camera->GetTransform().Forward().z}.Normalized() * -15.f;
  cop.GetTransform().SetPosition({eye.x + back.x, 0.5f, eye.z + back.z});
  cop.GetTransform().SetEulerAngles({0, 0, 0});
  Frames(60);
  EXPECT_TRUE(cop.CollidersAreTriggers());
  EXPECT_TRUE(cop.RearWheel.Wheel->IsGrounded());
  EXPECT_TRUE(cop.FrontWheel.Wheel->IsGrounded());
  EXPECT_GT(cop.GetTransform().Position().y, -0.2f) << "it does not sink through the road";
}

// The chase in a real window, the game's clock still fixed: after the pickup the rider
// rides on a little and stops; with two more police bikes allowed, the police come up
// beside the bike. The picture (RIDECITY_COP_SHOT when set, else a temporary file that
// is removed) must show the police livery and the chase bar. Needs a display.
class CopChaseWindowed : public CopChaseTest {
 protected:
  void TearDown() override {
    if (_backend) engine::StopWindowed();
    if (!_keep && !_path.empty()) std::filesystem::remove(_path);
    CopChaseTest::TearDown();
  }
  engine::SdlBackend* _backend = nullptr;
  std::string _path;
  bool _keep = false;
};

TEST_F(CopChaseWindowed, PoliceBikesBesideTheStoppedRiderAndTheChaseBar) {
  StartCop();
  engine::WindowOptions o;
  o.Width = 1280;
  o.Height = 720;
  o.VSync = false;
  o.Resizable = false;
  auto start = engine::StartWindowed(o, false);
  if (!start.Ok) {
    if (std::getenv("RIDECITY_REQUIRE_DISPLAY")) FAIL() << start.Error;
    GTEST_SKIP() << "no display: " << start.Error;
  }
  _backend = start.Backend;
  engine::Application::Get().SetHeadless(true);  // the fixed clock: the same chase every run
  ASSERT_TRUE(Press("Start Panel/Start Button"));
  Enter(CopLeg(0)->Pickup.Get());
  Director()->IncreaseSpawnLimit();
  Director()->IncreaseSpawnLimit();
  Bike()->GetTransform().SetEulerAngles({0, 0, 0});
  float lineX = Bike()->GetTransform().Position().x;
  Ride(2, [&](BikeInput& in) { HoldLine(in, *Bike(), lineX); });
  auto near = [&] {
    int n = 0;
    for (const auto& cop : Director()->Cops())
      if (cop && Vec3::Distance(cop->GetTransform().Position(), Bike()->GetTransform().Position()) < 15 &&
          Vec3::Distance(cop->GetTransform().Position(), engine::Camera::Main()->GetTransform().Position()) > 5 &&
          Game::Cops::CopBikeEntity::IsOnScreen(cop->GetTransform().Position() + Vec3{0, 1, 0}))
        ++n;
    return n;
  };
  for (int f = 0; f < 60 * 40 && near() < 2 && !Bike()->Crashed; ++f)
    Ride(1.f / 60.f, [&](BikeInput& in) {
      in.Throttle = 0;
      in.Brake = Bike()->CurrentAirSpeedKph() > 2 ? 1.f : 0.f;
    });
  ASSERT_GE(near(), 2) << "the police did not come up beside the rider";
  Frames(1);

  const char* shot = std::getenv("RIDECITY_COP_SHOT");
  _keep = shot != nullptr;
  _path = shot ? shot
               : (std::filesystem::temp_directory_path() / ("ridecity-cop-shot-" + std::to_string(::getpid()) + ".png"))
                     .string();
  auto& renderer = _backend->GetRenderer();
  renderer.RenderFrame(_backend->DrawableWidth(), _backend->DrawableHeight());
  std::string error;
  ASSERT_TRUE(engine::SaveScreenshot(renderer, _path, &error)) << error;
  engine::PixelImage img;
  ASSERT_TRUE(renderer.ReadPixels(img));
  int blue = 0, bar = 0;
  for (int y = 0; y < img.Height; ++y)
    for (int x = 0; x < img.Width; ++x) {
      engine::Color c = img.At(x, y);
      if (c.b > 0.45f && c.b > c.r * 2.5f && c.b > c.g * 1.8f) ++blue;  // the livery's blue
    }
  // The chase bar's dark strip under the mission panel (rows from the top).
  int top = img.Height * 158 / 720, bottom = img.Height * 192 / 720;
  for (int y = top; y < bottom; ++y)
    for (int x = img.Width * 350 / 1280; x < img.Width * 930 / 1280; ++x) {
      engine::Color c = img.At(x, y);
      if (c.r + c.g + c.b < 1.f || c.r > 0.6f) ++bar;
    }
  EXPECT_GT(blue, 300) << "no police livery in view";
  EXPECT_GT(bar, (bottom - top) * (img.Width * 580 / 1280) * 6 / 10) << "no chase bar";
}

}  // namespace
