// The city level driven as a player would: the bike of the save record spawns, the
// player gets off and on, rides, crashes, is put back, and the progress is saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bike/camera/BikeCamera.h"
#include "bike/customization/ModelLoader.h"
#include "bike/seams/BikeSignals.h"
#include "bike/player/LevelXp.h"
#include "bike/player/LoadBikeConfigSystem.h"
#include "bike/rider/Helmets.h"
#include "bike/rider/VelkoRagdoll.h"
#include "bike/player/BikeSpawner.h"
#include "bike/player/RideSystems.h"
#include "content/CityLevel.h"
#include "content/GameplayBikes.h"
#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelController.h"
#include "framework/loop/LevelExitSystem.h"
#include "framework/loop/LevelRestartSystem.h"
#include "framework/signals/GameSignals.h"
#include "framework/state/GameData.h"
#include "tests/content/CityTestSupport.h"

namespace {

using city_test::CityTest;
using Code::MainMenu::LocalData;
using Code::MainMenu::SavedBike;
using engine::Vec3;

// Gives a record with only the model id set; every other field keeps its default, so such a bike
// starts at level 1, as the shared-progress test checks.
SavedBike Owned(const char* id) {
  SavedBike b;
  b.BikeId = id;
  b.SerializedData = "";
  return b;
}

// The save record is left untouched here, so the expected values are the defaults: the one owned
// bike at index 0 and the house start at x 12, z -30. The walker's object must be inactive while
// the rider figure is active, since just one of the two stands for the player at a time.
TEST_F(CityTest, AFreshSaveSpawnsTheStarterBikeAtTheHouseWithThePlayerOnIt) {
  StartGame();
  ASSERT_NE(Bike(), nullptr);
  EXPECT_EQ(Bike()->NameCode, "bike");
  Vec3 at = Bike()->GetTransform().Position();
  EXPECT_NEAR(at.x, 12, 0.05f);
  EXPECT_NEAR(at.z, -30, 0.05f);
  EXPECT_TRUE(Entity()->Riding);
  EXPECT_TRUE(Bike()->Riding);
  EXPECT_FALSE(Bike()->OffBike);
  EXPECT_TRUE(Player()->OnBike);
  EXPECT_FALSE(Player()->GetSceneObject().ActiveSelf());
  auto* rider = engine::FindObjectOfType<VelkoBike::VelkoRagdoll>(true);
  ASSERT_NE(rider, nullptr);
  EXPECT_TRUE(rider->GetSceneObject().ActiveSelf());
  EXPECT_EQ(rider->RiderId, "ch02m");  // no "riderId" setting: the catalogue's first rider
  auto* camera = engine::FindObjectOfType<Game::Entities::BikeCameraEntity>();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->Camera->Enabled());
  EXPECT_TRUE(LogContains("[Bike Entity] Bike Data Loaded"));
  EXPECT_TRUE(LogContains("[Bike Entity] XP To Next Level is: 80"));
}

TEST_F(CityTest, TheBikeIsDressedAndTheRiderGetsTheSavedPosesAndHelmet) {
  // Both settings go into the record before the city loads, because the spawn is what reads them.
  // The rider entry pairs the rider's id with helmet index 1, which is the open face helmet looked
  // for below.
  StartGame([](LocalData& d) {
    (*d.OwnedBikes)[0].EquippedPoses = std::vector<int32_t>{-1, 2, -1};
    d.Riders = std::vector<Code::MainMenu::SavedRider>{{std::string("ch02m"), 1}};
  });
  auto* loader = Bike()->GetComponent<Code::Customization::ModelLoader>();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->BikeId(), "bike");
  EXPECT_NE(loader->LoadedObject(), nullptr);
  auto* rider = engine::FindObjectOfType<VelkoBike::VelkoRagdoll>(true);
  ASSERT_NE(rider, nullptr);
  // A slot holding -1 adds nothing, so the three stored slots -1, 2, -1 leave a list of one pose,
  // the one with index 2.
  ASSERT_EQ(rider->GetPoses().size(), 1u);
  EXPECT_EQ(rider->GetPoses()[0]->Name, "Leg Out");
  auto* pivot = rider->GetSceneObject().GetComponentInChildren<Game::Entities::HelmetPivot>(true);
  ASSERT_NE(pivot, nullptr);
  ASSERT_EQ(pivot->GetSceneObject().Children().size(), 1u);
  EXPECT_EQ(pivot->GetSceneObject().Children()[0]->Name(), "Helmets/Open Face");
  auto* hair = rider->GetSceneObject().GetComponentInChildren<Game::Entities::HideWhenUsingHelmets>(true);
  ASSERT_NE(hair, nullptr);
  // A mounted helmet switches the hair off, hence the search above has to include inactive
  // objects.
  EXPECT_FALSE(hair->GetSceneObject().ActiveSelf());
}

// Outside a frame a destroy is immediate: every old child of the pivot still goes.
TEST_F(CityTest, LoadingTheHelmetOutsideAFrameReplacesEveryMountedPiece) {
  StartGame([](LocalData& d) { d.Riders = std::vector<Code::MainMenu::SavedRider>{{std::string("ch02m"), 1}}; });
  auto* rider = engine::FindObjectOfType<VelkoBike::VelkoRagdoll>(true);
  ASSERT_NE(rider, nullptr);
  auto* pivot = rider->GetSceneObject().GetComponentInChildren<Game::Entities::HelmetPivot>(true);
  ASSERT_NE(pivot, nullptr);
  // With the helmet mounted at the start these two make three children. One extra piece would not
  // be enough of a trial: a loop that skips a child whenever another vanishes shows up best with
  // several in a row.
  engine::SceneObject::Create("Visor", &pivot->GetTransform());
  engine::SceneObject::Create("Sticker", &pivot->GetTransform());
  ASSERT_EQ(pivot->GetSceneObject().Children().size(), 3u);

  Game::Systems::LoadBikeConfigSystem::LoadHelmet(rider->GetSceneObject());

  ASSERT_EQ(pivot->GetSceneObject().Children().size(), 1u);
  EXPECT_EQ(pivot->GetSceneObject().Children()[0]->Name(), "Helmets/Open Face");
}

// One row of the spawn table: what to change in the save and the scene id, and what must stand in
// the city afterwards. Only x and z of the position are compared, so the y given in a row has no
// effect.
struct SpawnCase {
  const char* name;
  std::function<void(LocalData&)> prepare;
  int sceneInfoId;
  const char* expectedBike;  // null: no bike
  Vec3 expectedPosition;
};

class CitySpawnTest : public CityTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(CitySpawnTest, SpawnsTheSelectedBikeOrNothing) {
  const SpawnCase& c = GetParam();
  // The scene id has to be set inside this callback. StartGame builds the container anew, so a
  // GameData fetched before the call would belong to the previous container, and after the call
  // the bike has already been spawned.
  StartGame([&](LocalData& d) {
    Code::GlobalControllers::GameData* gameData = nullptr;
    ASSERT_TRUE(taJect::Container::TryResolvePermanent(gameData));
    gameData->SceneInfoId = c.sceneInfoId;
    c.prepare(d);
  });
  // Without a bike the level still starts: the error is logged and the player stays on foot with
  // the walker active. The return keeps the checks below from using a null bike.
  if (!c.expectedBike) {
    EXPECT_EQ(Entity(), nullptr) << c.name;
    EXPECT_TRUE(LogContains("[Bike Spawner System] Error loading bike, bike is NULL")) << c.name;
    EXPECT_TRUE(Player()->GetSceneObject().ActiveSelf()) << c.name;
    return;
  }
  ASSERT_NE(Bike(), nullptr) << c.name;
  EXPECT_EQ(Bike()->NameCode, c.expectedBike) << c.name;
  Vec3 at = Bike()->GetTransform().Position();
  EXPECT_NEAR(at.x, c.expectedPosition.x, 0.05f) << c.name;
  EXPECT_NEAR(at.z, c.expectedPosition.z, 0.05f) << c.name;
}

// The record starts with one owned bike at index 0, so the pushed one is index 1 and a selection
// of 3 points past the end. The house start needs both scene id 0 and a valid house index; scene
// id 2 or house index 40 each lead to the spawner's position instead.
INSTANTIATE_TEST_SUITE_P(
    Table, CitySpawnTest,
    ::testing::Values(
        SpawnCase{"second bike selected",
                  [](LocalData& d) {
                    d.OwnedBikes->push_back(Owned("kp125t"));
                    d.SelectedBike = 1;
                  },
                  0, "kp125t", {12, 0, -30}},
        SpawnCase{"another scene set: at the spawner",
                  [](LocalData& d) { d.LastEnteredHouseIndex = 1; }, 2, "bike",
                  {content::CityLevel::SpawnerPosition.x, 0, content::CityLevel::SpawnerPosition.z}},
        SpawnCase{"house index out of range: at the spawner",
                  [](LocalData& d) { d.LastEnteredHouseIndex = 40; }, 0, "bike",
                  {content::CityLevel::SpawnerPosition.x, 0, content::CityLevel::SpawnerPosition.z}},
        SpawnCase{"selected bike out of range", [](LocalData& d) { d.SelectedBike = 3; }, 0, nullptr, {}},
        SpawnCase{"no owned bikes", [](LocalData& d) { d.OwnedBikes.reset(); }, 0, nullptr, {}},
        SpawnCase{"a model the catalogue lacks", [](LocalData& d) { (*d.OwnedBikes)[0].BikeId = "hoverbike"; }, 0,
                  nullptr, {}}),
    [](const ::testing::TestParamInfo<SpawnCase>& info) {
      std::string n = info.param.name;
      // Test names can't hold spaces or punctuation, so each such character becomes an underscore:
      // "no owned bikes" turns into "no_owned_bikes". Two rows that differ only in punctuation
      // would clash.
      for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(CityTest, GettingOffNeedsWalkingPaceAndASecondOnTheBike) {
  StartGame();
  // Longer than the one second lock on getting off, so that the presses below are decided by speed
  // alone.
  Ride(1.5f);
  auto* movement = Entity()->MovementSystem();
  auto* body = Bike()->Body();
  auto pressAt = [&](float kph) {
    // The speed is set in m/s and the system ticked by hand, with no physics step in between that
    // could change it. That makes the limit exact: 1.1 km/h is refused and 1.0 km/h is accepted.
    body->SetVelocity({0, 0, kph / 3.6f});
    Input()->Action = true;
    movement->Tick();
    EXPECT_FALSE(Input()->Action) << "the request is used up";
  };
  pressAt(1.1f);
  EXPECT_TRUE(Entity()->Riding) << Bike()->CurrentAirSpeedKph();
  pressAt(1.0f);
  EXPECT_FALSE(Entity()->Riding) << Bike()->CurrentAirSpeedKph();

  // On again: the exit is locked for a second of riding.
  Entity()->BikeRideSystem()->Enter();
  body->SetVelocity({});
  // At 60 frames a second, 54 frames are 0.9 s, so the press in the 55th is refused. Five more
  // make 60, a full second, and the press in the 61st is accepted. The velocity is zeroed before
  // each stretch so that speed can't be the reason for a refusal.
  Frames(54);  // 0.9 s
  Input()->Action = true;
  Frames(1);
  EXPECT_TRUE(Entity()->Riding);
  body->SetVelocity({});
  Frames(5);  // 1.0 s in all
  Input()->Action = true;
  Frames(1);
  EXPECT_FALSE(Entity()->Riding);
}

class CityGetOffTest : public CityTest, public ::testing::WithParamInterface<uint32_t> {};

// Seeds: the walker lands in a random direction around the bike.
TEST_P(CityGetOffTest, GettingOffPutsTheWalkerBesideTheBikeAndWalkingBackGetsOn) {
  StartGame();
  // Seeded after the start, so random numbers drawn while the city loads don't shift the walker's
  // direction for a given seed.
  engine::Random::InitState(GetParam());
  Ride(1.5f);
  int left = 0;
  Bus()->Listen<Game::Signals::PlayerLeftBikeSignal>([&] { ++left; });
  Bike()->Body()->SetVelocity({});
  Input()->Action = true;
  Frames(1);
  ASSERT_FALSE(Entity()->Riding);
  EXPECT_EQ(left, 1);
  // The signal object keeps the data of its last raise, so the bike's position at the moment of
  // getting off can be read here, after the frame has ended.
  Vec3 bikeAt = Bus()->GetOrCreate<Game::Signals::PlayerLeftBikeSignal>().BikePosition;
  Vec3 walkerAt = Player()->GetTransform().Position();
  // The walker is set down exactly one metre away at the bike's own height; only the direction
  // around the bike is random.
  EXPECT_NEAR(Vec3::Distance(bikeAt, walkerAt), 1.f, 1e-3f);
  EXPECT_NEAR(walkerAt.y, bikeAt.y, 1e-3f);
  EXPECT_TRUE(Player()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(Player()->OnBike);
  EXPECT_TRUE(Bike()->OffBike);
  EXPECT_FALSE(engine::FindObjectOfType<VelkoBike::VelkoRagdoll>(true)->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(engine::FindObjectOfType<Game::Entities::BikeCameraEntity>()->Camera->Enabled());

  // Looking away, the action does nothing.
  auto face = [&](const Vec3& target) {
    // The height difference is removed before turning, so the walker stays upright and only its
    // heading changes.
    Vec3 d = Vec3::ProjectOnPlane(target - Player()->GetTransform().Position(), Vec3::Up());
    Player()->GetTransform().SetRotation(engine::Quat::LookRotation(d));
  };
  // Twice the walker's position less the bike's is the bike mirrored through the walker. With the
  // walker at x 1 and the bike at x 0 it gives x 2, straight away from the bike.
  face(Player()->GetTransform().Position() * 2 - Bike()->GetTransform().Position());
  Frames(2);
  Walking()->Action = true;
  Frames(1);
  // The press is used up even though nothing was in view. Were it kept, turning to the bike would
  // get the player on without a new press.
  EXPECT_FALSE(Walking()->Action);
  EXPECT_FALSE(Entity()->Riding);

  // Turning to the bike and pressing the action gets the player on.
  face(Bike()->GetTransform().Position());
  Frames(2);
  Walking()->Action = true;
  Frames(1);
  EXPECT_TRUE(Entity()->Riding);
  EXPECT_TRUE(Player()->OnBike);
  EXPECT_FALSE(Player()->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(LogContains("[Enter Bike Interactable] Entering Bike"));
}

// Eight seeds give eight landing directions to try, since a single one could happen to work by
// chance.
INSTANTIATE_TEST_SUITE_P(Seeds, CityGetOffTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

TEST_F(CityTest, HittingAParkedCarCrashesAndTheRestartPutsTheBikeBack) {
  StartGame();
  Vec3 car = content::CityLevel::FirstCar;
  // Forty metres of run-up on the car's own x, so that holding that line leads straight into it.
  Place({car.x, 0, car.z - 40});
  Ride(1.0f);
  int crashes = 0;
  // Listening starts after the settling second, and the count must end at one: a crash is
  // announced once, however many contacts the impact makes.
  Bus()->Listen<Game::Signals::BikeCrashedSignal>([&] { ++crashes; });
  Ride(12, [&](BikeInput& in) { CityTest::HoldLine(in, *Bike(), car.x); }, [&] { return Bike()->Crashed; });
  ASSERT_TRUE(Bike()->Crashed);
  EXPECT_EQ(crashes, 1);
  EXPECT_GT(StoredRecord().DateTime.has_value(), 0) << "the crash saved the record";

  Game::Systems::Level::LevelRestartSystem* restart = nullptr;
  ASSERT_TRUE(Loop()->TryGetSystem(restart));
  restart->RestartLevel();
  EXPECT_FALSE(Bike()->Crashed);
  Vec3 at = Bike()->GetTransform().Position();
  // The bike returns to the avenue's centre line, not to the car's x where it crashed, so the car
  // is not in its way again.
  EXPECT_NEAR(at.x, content::CityLevel::AvenueX, 0.05f);
  EXPECT_NEAR(at.z, content::CityLevel::StartZ + content::CityLevel::BlockPitch * 2, 0.05f) << "the nearest anchor";
  EXPECT_NEAR(Bike()->GetTransform().Forward().z, 1, 1e-3f);
  auto* rider = engine::FindObjectOfType<VelkoBike::VelkoRagdoll>(true);
  ASSERT_NE(rider, nullptr);
  EXPECT_FALSE(rider->IsRagdoll()) << "back on the bike";
  // The rider is a sibling of the bike, not its child, so the two must share a parent once the
  // ragdoll has ended.
  EXPECT_EQ(rider->GetTransform().Parent(), Bike()->GetTransform().Parent());
}

TEST_F(CityTest, RidingOffTheEndOfTheCityPutsTheBikeBackAtTheLastAnchor) {
  StartGame();
  // Past the avenue's end to the world's north edge, held there until its chunk is in.
  for (int f = 0; f < 60; ++f) {
    // Placing the bike again on each of the 60 frames keeps it from dropping through ground that
    // has not been loaded yet.
    Place({content::CityLevel::AvenueX, 0.3f, 2540});
    Frames(1);
  }
  Ride(0.5f);
  // The lowest height is recorded along the way because the bike is back on the ground when the
  // ride ends. The ride stops only when both have been seen: a drop below -20 and then a height
  // above -2.
  float lowest = 0;
  Ride(8, [&](BikeInput& in) {
    CityTest::HoldLine(in, *Bike(), content::CityLevel::AvenueX);
    lowest = std::min(lowest, Bike()->GetTransform().Position().y);
  }, [&] { return lowest < -20 && Bike()->GetTransform().Position().y > -2; });
  EXPECT_LT(lowest, content::CityLevel::OutOfBoundsTop) << "off the edge and into the volume";
  Vec3 at = Bike()->GetTransform().Position();
  EXPECT_GT(at.y, -2) << "back on the ground, not falling for ever";
  EXPECT_NEAR(at.x, content::CityLevel::AvenueX, 0.5f);
  // The bike was placed at z 2540, so it goes back at least 190 m, to the last anchor and not to
  // the start of the avenue.
  EXPECT_NEAR(at.z, 2350, 1.f) << "the last anchor on the avenue";
  EXPECT_FALSE(Bike()->Crashed);
  EXPECT_TRUE(Entity()->Riding);
}

// However the bike lies after a crash, the restart stands it on its wheels facing the
// anchor's way, and it rides on.
class CityCrashPoseTest : public CityTest, public ::testing::WithParamInterface<Vec3> {};
// The names are matched to the poses by index alone, so their order must follow the value list
// below, and a fifth pose needs a fifth name or the lookup runs past the array.
std::string PoseName(const ::testing::TestParamInfo<Vec3>& info) {
  static const char* const names[] = {"OnItsSide", "UpsideDown", "NoseDown", "OnItsBack"};
  return names[info.index];
}

TEST_P(CityCrashPoseTest, TheRestartStandsTheBikeUpAndItRidesOn) {
  StartGame();
  // A metre up leaves room to turn the bike over without pushing it into the road. The pose and
  // the spin are set after placing, so that placing can't undo them.
  Place({content::CityLevel::AvenueX, 1.0f, 300});
  Bike()->GetTransform().SetEulerAngles(GetParam());
  Bike()->Body()->SetAngularVelocity({3, 1, 2});  // still tumbling
  // No steering is given: the pose itself has to bring the crash about within three seconds.
  Ride(3, {}, [&] { return Bike()->Crashed; });
  ASSERT_TRUE(Bike()->Crashed) << "lying like that is a crash";
  Game::Systems::Level::LevelRestartSystem* restart = nullptr;
  ASSERT_TRUE(Loop()->TryGetSystem(restart));
  restart->RestartLevel();
  ASSERT_FALSE(Bike()->Crashed);
  // An up vector with y above 0.999 means a lean of less than about 2.6 degrees.
  EXPECT_GT(Bike()->GetTransform().Up().y, 0.999f) << "upright";
  EXPECT_NEAR(Bike()->GetTransform().Forward().z, 1, 1e-3f) << "facing along the avenue";
  // The spin given above must be gone too; standing upright but still turning, the bike would fall
  // again at once.
  EXPECT_LT(Bike()->Body()->AngularVelocity().Magnitude(), 1e-3f);
  float z = Bike()->GetTransform().Position().z;
  Ride(3, [&](BikeInput& in) { CityTest::HoldLine(in, *Bike(), content::CityLevel::AvenueX); });
  EXPECT_FALSE(Bike()->Crashed) << "not straight into the next crash";
  EXPECT_GT(Bike()->GetTransform().Position().z, z + 10);
}

INSTANTIATE_TEST_SUITE_P(Poses, CityCrashPoseTest,
                         ::testing::Values(Vec3{0, 30, 90}, Vec3{0, 200, 180}, Vec3{80, 0, 0}, Vec3{-100, 0, 0}),
                         PoseName);

TEST_F(CityTest, ARideOfTwoKilometresIsSavedAndComesBackAfterARestart) {
  StartGame();
  Entity()->BikeLevelUp();  // progress of this ride
  // The grants are collected as they are raised, so the level and XP can be worked out
  // independently and compared with the stored ones.
  std::vector<int> grants;
  Bus()->Listen<Game::Signals::BikeXpGainedSignal>(
      [&] { grants.push_back(Bus()->GetOrCreate<Game::Signals::BikeXpGainedSignal>().XpCount); });
  // The 240 s are only a cap: 2 km in that time needs an average of about 30 km/h. A crash also
  // ends the ride, and the assertion below then reports it.
  Ride(240, [&](BikeInput& in) { CityTest::HoldLine(in, *Bike(), content::CityLevel::AvenueX); },
       [&] { return Entity()->SavedBikeData->TotalDistanceDriven >= 2.0 || Bike()->Crashed; });
  ASSERT_FALSE(Bike()->Crashed);
  double driven = Entity()->SavedBikeData->TotalDistanceDriven;
  ASSERT_GE(driven, 2.0);

  // One grant per 0.1 km ridden, and the bike levels from 2 by the formula's thresholds.
  EXPECT_GE(grants.size(), 18u);
  EXPECT_LE(grants.size(), 20u);
  // Replays the levelling rule: a grant that reaches the threshold raises the level once and sets
  // XP to zero, dropping the surplus. At level 3, where the threshold is 115, a grant of 10 on top
  // of 110 gives level 4 with 0 XP, not 5.
  int level = 2, xp = 0, total = 0;
  for (int g : grants) {
    xp += g;
    total += g;
    if (xp >= Game::Services::LevelXpService::CalculateXpToNextLevel(level)) {
      ++level;
      xp = 0;
    }
  }
  ASSERT_GE(level, 3) << "about 200 XP from level 2";
  EXPECT_EQ(Entity()->SavedBikeData->CurrentBikeLevel, level);
  EXPECT_EQ(Entity()->SavedBikeData->CurrentBikeXp, xp);
  // The running total counts every grant and is not reset by a level; the level given by hand at
  // the start adds nothing to it.
  EXPECT_EQ(Entity()->SavedBikeData->BikeTotalXp, total);

  Game::Systems::Level::LevelExitSystem* exit = nullptr;
  ASSERT_TRUE(Loop()->TryGetSystem(exit));
  exit->QuitToMenu();
  Frames(2);
  // Kept in a local because the reference on the next line points into it.
  LocalData record = StoredRecord();
  const SavedBike& stored = record.OwnedBikes->at(0);
  EXPECT_NEAR(stored.TotalDistanceDriven, driven, 0.01);
  EXPECT_EQ(stored.CurrentBikeLevel, level);
  EXPECT_EQ(stored.CurrentBikeXp, xp);

  // The objects of the first game are gone after this, so everything is looked up again through
  // Entity(); the values compared with are plain numbers taken before.
  RestartFromSave();
  ASSERT_NE(Entity(), nullptr);
  EXPECT_NEAR(Entity()->SavedBikeData->TotalDistanceDriven, driven, 0.01);
  EXPECT_EQ(Entity()->SavedBikeData->CurrentBikeLevel, level);
  EXPECT_EQ(Entity()->SavedBikeData->CurrentBikeXp, xp);
  EXPECT_EQ(Entity()->SavedBikeData->BikeXpToNextLevel,
            Game::Services::LevelXpService::CalculateXpToNextLevel(level));
  EXPECT_TRUE(LogContains("[Bike Entity] Level is: " + std::to_string(level)));
}

TEST_F(CityTest, ClosingTheGameMidRideKeepsTheRidesDistanceAndXp) {
  StartGame();
  // 0.35 km passes three of the 0.1 km marks, so there is XP to lose as well as distance.
  Ride(60, [&](BikeInput& in) { CityTest::HoldLine(in, *Bike(), content::CityLevel::AvenueX); },
       [&] { return Entity()->SavedBikeData->TotalDistanceDriven >= 0.35 || Bike()->Crashed; });
  ASSERT_FALSE(Bike()->Crashed);
  ASSERT_GT(Entity()->SavedBikeData->CurrentBikeXp, 0);
  // Without this check, the record read below could stem from an earlier save and not from closing
  // the game.
  ASSERT_EQ(engine::SettingsStore::GetString("LocalSave", ""), "") << "nothing has saved the ride yet";

  // Raises the quit event by hand. The process and the level live on, so the stored record can be
  // compared with the live one.
  engine::Application::Get().Quitting.Invoke();
  // Copied, not referenced: the record it comes from is a temporary that ends with this statement.
  const SavedBike stored = StoredRecord().OwnedBikes->at(0);
  EXPECT_NEAR(stored.TotalDistanceDriven, Entity()->SavedBikeData->TotalDistanceDriven, 1e-6);
  EXPECT_EQ(stored.CurrentBikeXp, Entity()->SavedBikeData->CurrentBikeXp);
}

TEST_F(CityTest, ProgressIsSharedByOwnedBikesOfOneModel) {
  StartGame([](LocalData& d) {
    d.OwnedBikes->push_back(Owned("kp125t"));
    d.OwnedBikes->push_back(Owned("bike"));
  });
  // Levelling up also writes the save, so the record can be read at once. Bikes 0 and 2 have the
  // same model id and both reach level 2, while the other model at index 1 stays at level 1.
  Entity()->BikeLevelUp();
  LocalData record = StoredRecord();
  const auto& owned = *record.OwnedBikes;
  EXPECT_EQ(owned[0].CurrentBikeLevel, 2);
  EXPECT_EQ(owned[1].CurrentBikeLevel, 1);
  EXPECT_EQ(owned[2].CurrentBikeLevel, 2);
}

TEST_F(CityTest, AStoredThresholdOfZeroIsRecomputedInsteadOfLevellingUp) {
  StartGame([](LocalData& d) {
    (*d.OwnedBikes)[0].CurrentBikeLevel = 3;
    (*d.OwnedBikes)[0].BikeXpToNextLevel = 0;
  });
  // Zero XP already meets a threshold of zero, so a few frames are run to let a wrong level up
  // happen if it is going to. The level must stay 3, with the threshold worked out again as 115.
  Frames(5);
  EXPECT_EQ(Entity()->SavedBikeData->CurrentBikeLevel, 3);
  EXPECT_EQ(Entity()->SavedBikeData->BikeXpToNextLevel, 115);
}

TEST_F(CityTest, BikeInitializedIsRaisedOnceAndNeverForLateListeners) {
  StartGame();
  int late = 0;
  // The start has already run its frames by now, so the signal is past; a new listener must not be
  // handed the old one.
  Bus()->Listen<Game::Signals::BikeInitializedSignal>([&] { ++late; });
  Frames(3);
  EXPECT_EQ(late, 0);
}

TEST_F(CityTest, PausingFreezesTheBikeOnceAndResumingRestoresThatVelocity) {
  StartGame();
  auto* body = Bike()->Body();
  Loop()->TogglePause(false);  // a resume without a pause changes nothing
  EXPECT_FALSE(body->IsKinematic());

  body->SetVelocity({0, 3, 4});
  Loop()->TogglePause(true);
  EXPECT_TRUE(body->IsKinematic());
  // The velocity is overwritten while the bike is frozen, so a second pause that recorded it again
  // would restore zero in place of 0, 3, 4.
  body->SetVelocity({0, 0, 0});
  Loop()->TogglePause(true);  // a second pause keeps the first velocity
  Loop()->TogglePause(false);
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_EQ(body->Velocity(), (Vec3{0, 3, 4}));
  Loop()->TogglePause(false);
  EXPECT_EQ(body->Velocity(), (Vec3{0, 3, 4}));
}

}  // namespace
