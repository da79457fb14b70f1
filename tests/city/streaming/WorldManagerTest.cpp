// Scene streaming: the state of each scene against the wishes of its volumes, the
// volume's rider-only count, the terrain's detail by distance and the compound loader.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "city/streaming/CompoundSceneLoader.h"
#include "city/streaming/SceneLoadTrigger.h"
#include "city/streaming/TerrainLOD.h"
#include "city/streaming/WorldManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "tests/support/EngineTest.h"

namespace {

using taWorldManager::SceneField;
using taWorldManager::StreamState;
using taWorldManager::WorldManager;

// Streams small test scenes in and out around a base level and checks the manager's state against
// how often each scene was built. The fixture registers three scenes whose builders count their
// runs, loads the level and creates the manager in it. Tests then give load, unload and preload
// wishes, directly or by driving bodies through a trigger volume, and advance frames, because
// streaming happens over several of them. Further tests cover terrain detail by camera distance
// and the loader that adds a list of scenes.
class WorldManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The table test calls SetUp again on the same fixture object, so counts from the row before
    // have to be wiped here.
    Builds.clear();
    for (const char* name : {"Stream A", "Stream B", "Stream C"})
      engine::SceneManager::Register(-1, std::string("Scenes/") + name, name, [this, name](engine::Scene&) {
        // The count tells a scene that stayed in from one that was dropped and built again, which
        // its final state alone cannot show.
        ++Builds[name];
        engine::SceneObject::Create(std::string(name) + " Ground");
      });
    engine::SceneManager::Register(90, "Scenes/Level", "Level", [](engine::Scene&) {});
    engine::SceneManager::LoadScene(90);
    // Lets the level finish loading first, so the manager is created in the level and not in the
    // scene it replaces.
    Frames(1);
    World = &engine::SceneObject::Create("World").AddComponent<WorldManager>();
    Frames(1);
  }
  void TearDown() override {
    // The registered builders capture this fixture, so they are dropped before it goes away and
    // before SetUp registers the same names again.
    engine::SceneManager::ClearRegistry();
    EngineTest::TearDown();
  }
  std::map<std::string, int> Builds;
  std::vector<int> Order;
  WorldManager* World = nullptr;
};

// One row: wishes given in order (L load, U unload, P preload, then a digit: that many
// frames), and what is true after 10 more frames.
struct Row {
  const char* steps;
  StreamState state;
  // How many times the scene's builder must have run in total, across all the wishes of the row.
  int builds;
};

TEST_F(WorldManagerTest, EachSceneFollowsItsWishAndIsNeverLoadedTwice) {
  const Row rows[] = {
      {"L", StreamState::Loaded, 1},
      {"LL", StreamState::Loaded, 1},          // again while loading: nothing new
      {"L9L", StreamState::Loaded, 1},         // again once loaded: nothing new
      {"LU", StreamState::Absent, 1},          // unwanted while loading: dropped once in
      {"L1U", StreamState::Absent, 1},
      {"LUL", StreamState::Loaded, 1},         // wanted again before it was in
      {"P", StreamState::Absent, 1},           // preload: in once, then out
      {"PL", StreamState::Loaded, 1},          // wanted during its preload: stays
      {"L9U1L", StreamState::Loaded, 2},       // wanted during its unload: back once it is out
      {"U", StreamState::Absent, 0},           // leaving before anything: nothing
      {"L9P", StreamState::Loaded, 1},         // preload of a loaded scene: nothing
  };
  // The test framework has already run SetUp for the first row; every later row needs a fresh
  // world and makes one itself.
  bool first = true;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.steps);
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    SceneField a("Stream A");
    // Wishes with no digit between them land in the same frame. For L9U1L, nine frames bring the
    // scene in, one frame starts the unload, and the last wish arrives before that is over, so the
    // scene is built a second time.
    for (const char* c = row.steps; *c; ++c) {
      if (*c == 'L') World->LoadScene(a);
      else if (*c == 'U') World->UnloadScene(a);
      else if (*c == 'P') World->PreloadScene(a);
      else Frames(*c - '0');
    }
    Frames(10);
    EXPECT_EQ(World->StateOf("Stream A"), row.state) << taWorldManager::ToString(World->StateOf("Stream A"));
    // For a scene that was never built, the map lookup creates the entry with 0, which is what the
    // row with only U expects.
    EXPECT_EQ(Builds["Stream A"], row.builds);
    EXPECT_EQ(WorldManager::CheckSceneIsLoaded(a), row.state == StreamState::Loaded);
    // A scene that is absent must also be gone from the scene manager, not merely marked so by the
    // world manager.
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Stream A") != nullptr, row.state == StreamState::Loaded);
  }
}

TEST_F(WorldManagerTest, ALoadStillRunningDoesNotCountAsLoaded) {
  SceneField a("Stream A");
  World->LoadScene(a);
  // One frame is enough to begin the load but not to complete it, which is the window this test
  // needs.
  Frames(1);
  EXPECT_EQ(World->StateOf("Stream A"), StreamState::Loading);
  EXPECT_FALSE(WorldManager::CheckSceneIsLoaded(a));
  Frames(10);
  EXPECT_TRUE(WorldManager::CheckSceneIsLoaded(a));
}

TEST_F(WorldManagerTest, AnEmptyOrUnknownSceneNameIsRefusedWithAnError) {
  World->LoadScene(SceneField());
  World->PreloadScene(SceneField(""));
  World->UnloadScene(SceneField());
  EXPECT_TRUE(LogContains("[World Manager] Load refused: the scene field has no scene name"));
  EXPECT_TRUE(LogContains("[World Manager] Preload refused"));
  EXPECT_TRUE(LogContains("[World Manager] Unload refused"));
  World->LoadScene(SceneField("Nowhere"));
  // An unknown name passes the first check and is only found missing while streaming, so frames
  // must run before the error is looked for. The state must end at Absent and not hang in Loading.
  Frames(5);
  EXPECT_TRUE(LogContains("[World Manager] No scene named Nowhere to stream"));
  EXPECT_EQ(World->StateOf("Nowhere"), StreamState::Absent);
  EXPECT_FALSE(WorldManager::CheckSceneIsLoaded(SceneField()));
}

TEST_F(WorldManagerTest, OneSceneIsBuiltPerFrameWantedScenesBeforePreloads) {
  // The preload is asked for first on purpose: order of asking alone would build Stream C before
  // the other two.
  World->PreloadScene(SceneField("Stream C"));
  World->LoadScene(SceneField("Stream A"));
  World->LoadScene(SceneField("Stream B"));
  std::vector<int> perFrame;
  int before = 0;
  for (int f = 0; f < 12; ++f) {
    Frames(1);
    int now = Builds["Stream A"] + Builds["Stream B"] + Builds["Stream C"];
    // Builds in this frame alone, as the new total minus the last one. No entry may exceed 1, and
    // the running total must end at 3.
    perFrame.push_back(now - before);
    before = now;
    if (Builds["Stream C"] == 1) {
      EXPECT_EQ(Builds["Stream A"] + Builds["Stream B"], 2) << "the preload went first";
    }
  }
  for (int n : perFrame) EXPECT_LE(n, 1);
  EXPECT_EQ(before, 3);
  EXPECT_EQ(World->StateOf("Stream C"), StreamState::Absent);
  // Streams A and B stay because they are wanted; C was only preloaded and has left again.
  EXPECT_EQ(World->ScenesLoaded(), 2);
}

TEST_F(WorldManagerTest, LeavingTheLevelDropsLoadsThatHaveNotBuiltYet) {
  World->LoadScene(SceneField("Stream A"));
  World->LoadScene(SceneField("Stream B"));
  Frames(3);
  engine::SceneManager::LoadScene(90);  // the level again, on its own
  // Waits well beyond a normal load, so a scene that was dropped too late would still turn up and
  // fail the checks.
  Frames(20);
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Stream A"), nullptr);
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Stream B"), nullptr);
}

// A streaming volume with bodies driven through it.
class SceneLoadTriggerTest : public WorldManagerTest {
 protected:
  // The box reaches 10 m from the origin on each side, so bodies at 30 or 40 are clearly outside.
  // The trigger's world and scene are filled in after it is added, so this must finish before the
  // next frame runs.
  engine::SceneObject& Volume(const char* scene) {
    auto& o = engine::SceneObject::Create("Volume");
    o.GetTransform().SetPosition({0, 0, 0});
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize({20, 20, 20});
    box.SetIsTrigger(true);
    auto& t = o.AddComponent<taWorldManager::SceneLoadTrigger>();
    t._world = World;
    t._scene = SceneField(scene);
    return o;
  }
  // Makes a small body whose layer decides whether the volume counts it. It is kinematic, so it
  // moves only when a test sets its position and does not fall out of the box.
  engine::SceneObject& Mover(const char* layer, const engine::Vec3& at) {
    auto& o = engine::SceneObject::Create(layer);
    o.SetLayer(engine::LayerMask::NameToLayer(layer));
    o.GetTransform().SetPosition(at);
    o.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    auto& body = o.AddComponent<engine::RigidBody>();
    body.SetIsKinematic(true);
    return o;
  }
};

TEST_F(SceneLoadTriggerTest, TheRiderInsideWantsTheSceneAndOtherTrafficDoesNot) {
  Volume("Stream A");
  Frames(12);  // the warm-up preload has come and gone
  EXPECT_EQ(Builds["Stream A"], 1);
  EXPECT_EQ(World->StateOf("Stream A"), StreamState::Absent);

  auto& car = Mover("Car", {0, 0, 0});
  Frames(12);
  EXPECT_EQ(World->StateOf("Stream A"), StreamState::Absent) << "a car does not stream the city";

  auto& bike = Mover("Bike", {30, 0, 0});
  // Gives the bike two frames outside the box first, so the move that follows is a real entry.
  Frames(2);
  bike.GetTransform().SetPosition({0, 0, 0});
  Frames(12);
  EXPECT_EQ(World->StateOf("Stream A"), StreamState::Loaded);
  car.GetTransform().SetPosition({30, 0, 0});  // the car leaving changes nothing
  Frames(12);
  EXPECT_EQ(World->StateOf("Stream A"), StreamState::Loaded);
  bike.GetTransform().SetPosition({30, 0, 0});
  Frames(12);
  EXPECT_EQ(World->StateOf("Stream A"), StreamState::Absent);
  // One build for the warm-up preload and one for the bike's visit; the car caused none.
  EXPECT_EQ(Builds["Stream A"], 2);
}

TEST_F(SceneLoadTriggerTest, TheSceneStaysWhileAnyOfTheRidersCollidersIsInside) {
  Volume("Stream B");
  auto& bike = Mover("Bike", {0, 0, 0});
  auto& walker = Mover("Player", {1, 0, 0});
  Frames(12);
  EXPECT_EQ(World->StateOf("Stream B"), StreamState::Loaded);
  // Two counted bodies are inside, so the bike leaving takes the count from 2 to 1 and the scene
  // stays. Only the walker leaving brings it to 0.
  bike.GetTransform().SetPosition({40, 0, 0});
  Frames(12);
  EXPECT_EQ(World->StateOf("Stream B"), StreamState::Loaded);
  walker.GetTransform().SetPosition({40, 0, 0});
  Frames(12);
  EXPECT_EQ(World->StateOf("Stream B"), StreamState::Absent);
}

TEST(TerrainLOD, PixelErrorByCameraDistance) {
  // Flat at 10 up to 10 m and at 100 from 500 m, with a straight line between: 255 m is half way,
  // giving 10 + 90 / 2 = 55.
  const std::pair<float, float> rows[] = {{0, 10}, {10, 10}, {255, 55}, {500, 100}, {2000, 100}};
  for (auto [distance, error] : rows) EXPECT_FLOAT_EQ(taWorldManager::TerrainLOD::PixelErrorAt(distance), error) << distance;
}

TEST(Terrain, DetailStepsWithThePixelErrorAndTheMeshThins) {
  // The step is the largest power of two not above a tenth of the error, and at least 1: 79 gives
  // 7.9 and so 4, while 80 gives 8.
  const std::pair<float, int> rows[] = {{1, 1}, {10, 1}, {19.9f, 1}, {20, 2}, {40, 4}, {79, 4}, {80, 8}, {100, 8}};
  for (auto [error, step] : rows) EXPECT_EQ(engine::Terrain::StepForPixelError(error), step) << error;
  engine::HeightField f;
  // 17 by 9 points make 16 by 8 cells of two triangles each. A step of 8 leaves 2 by 1 cells, and
  // a step of 2 leaves 8 by 4.
  f.CountX = 17;
  f.CountZ = 9;
  f.CellSize = 2;
  f.Heights.assign(f.Size(), 1.f);
  // With cells of 2 m, point (4, 4) lies at 8, 8 in metres, where the sample below reads 5. One
  // metre on, it is the mean of 5 and 1.
  f.At(4, 4) = 5;
  EXPECT_EQ(f.BuildMesh(1)->TriangleCount(), 16 * 8 * 2);
  EXPECT_EQ(f.BuildMesh(8)->TriangleCount(), 2 * 1 * 2);
  EXPECT_EQ(f.BuildCollisionMesh(2)->TriangleCount(), 8 * 4 * 2);
  EXPECT_FLOAT_EQ(f.SampleHeight(8, 8), 5);
  EXPECT_FLOAT_EQ(f.SampleHeight(9, 8), 3);     // half way down to the next point
  EXPECT_FLOAT_EQ(f.SampleHeight(-50, 1), 1);   // clamped at the edge
}

TEST_F(WorldManagerTest, TheTerrainDrawsLessDetailAsTheCameraMovesAway) {
  auto& cam = engine::SceneObject::Create("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<engine::Camera>();
  auto& o = engine::SceneObject::Create("Terrain");
  auto& renderer = o.AddComponent<engine::MeshRenderer>();
  auto& terrain = o.AddComponent<engine::Terrain>();
  engine::HeightField f;
  // 33 points at 1 m spacing give a square of 32 m, and 32 divides evenly by the steps used here.
  f.CountX = f.CountZ = 33;
  f.CellSize = 1;
  f.Heights.assign(f.Size(), 0.f);
  terrain.SetData(f);
  o.AddComponent<taWorldManager::TerrainLOD>();
  cam.GetTransform().SetPosition({16, 0, 16});
  Frames(2);
  EXPECT_EQ(terrain.DetailStep(), 1);
  EXPECT_EQ(renderer.GetMesh()->TriangleCount(), 32 * 32 * 2);
  // 584 m past the far edge, beyond the 500 m where the error tops out, so step 8 leaves 32 / 8 =
  // 4 cells a side.
  cam.GetTransform().SetPosition({16, 0, 616});
  Frames(2);
  EXPECT_FLOAT_EQ(terrain.HeightmapPixelError(), 100);
  EXPECT_EQ(terrain.DetailStep(), 8);
  EXPECT_EQ(renderer.GetMesh()->TriangleCount(), 4 * 4 * 2);
  // Measured to the terrain's nearest point: 8 m past its edge is close, whatever the
  // distance to its middle.
  cam.GetTransform().SetPosition({40, 0, 16});
  Frames(2);
  // Measured to the middle, 24 m away, the error would be about 12.6. The step would be 1 either
  // way, so this line is the one that tells the two apart.
  EXPECT_FLOAT_EQ(terrain.HeightmapPixelError(), 10);
  EXPECT_EQ(terrain.DetailStep(), 1);
}

TEST_F(WorldManagerTest, TheCompoundLoaderAddsItsScenesInOrder) {
  engine::SceneManager::Register(91, "Scenes/Block 1", "Block 1", [this](engine::Scene&) { Order.push_back(1); });
  engine::SceneManager::Register(92, "Scenes/Block 2", "Block 2", [this](engine::Scene&) { Order.push_back(2); });
  // The list runs against the build numbers, so the order 2, 1 can only come from the list itself.
  engine::SceneObject::Create("Loader").AddComponent<Game::Entities::CompoundSceneLoader>().Scenes = {92, 91};
  Frames(10);
  EXPECT_EQ(Order, (std::vector<int>{2, 1}));
  EXPECT_NE(engine::SceneManager::GetSceneByName("Level"), nullptr);  // added, nothing replaced
}

}  // namespace
