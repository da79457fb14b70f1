// The streamed city as a player meets it: the chunks around the rider are in, a ride of
// 3 km across the districts finds every chunk loaded before it gets there and lets the
// ones behind go, and the districts' streets, anchors and lanes stand where the
// layout says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "city/traffic/TrafficController.h"
#include "city/streaming/WorldManager.h"
#include "content/CityDistricts.h"
#include "content/CityWorld.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "framework/loop/RespawnAnchor.h"
#include "tests/content/CityTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using city_test::CityTest;
using content::CityDistricts;
using content::CityWorld;
using content::District;
using engine::Vec3;
using taWorldManager::StreamState;

class CityWorldTest : public CityTest {
 protected:
  taWorldManager::WorldManager* Streaming() const { return engine::FindObjectOfType<taWorldManager::WorldManager>(); }
  StreamState ChunkState(float x, float z) const {
    int i, j;
    CityWorld::ChunkAt(x, z, i, j);
    return Streaming()->StateOf(CityWorld::ChunkName(i, j));
  }
  // Waits (the bike held still) until the chunk under a point is in.
  void WaitForChunk(const Vec3& at, float yaw) {
    for (int n = 0; n < 200 && ChunkState(at.x, at.z) != StreamState::Loaded; ++n) {
      Place(at, yaw);
      Frames(1);
    }
    ASSERT_EQ(ChunkState(at.x, at.z), StreamState::Loaded);
    Place(at, yaw);
    Frames(5);
  }
  // Something solid under a point, on the given layers.
  static bool Solid(const Vec3& at, const char* layer = "Road") {
    engine::RaycastHit hit;
    return engine::Physics::Raycast(at + Vec3{0, 3, 0}, Vec3::Down(), hit, 6, engine::LayerMask::GetMask({layer}));
  }
};

TEST_F(CityWorldTest, TheChunksAroundTheStartAreInAndTheFarOnesAreNot) {
  StartGame();
  ASSERT_NE(Streaming(), nullptr);
  Frames(60);  // the warm-up: every chunk built once and dropped
  EXPECT_GE(Streaming()->LoadsStarted(), CityDistricts::ChunksX * CityDistricts::ChunksZ);
  EXPECT_EQ(ChunkState(12, -30), StreamState::Loaded);       // the house's own chunk
  EXPECT_EQ(ChunkState(500, 200), StreamState::Loaded);      // within the margin east
  EXPECT_EQ(ChunkState(-1200, 2400), StreamState::Absent);   // the far side of the favela
  EXPECT_EQ(ChunkState(1400, 2400), StreamState::Absent);
  EXPECT_LE(Streaming()->ScenesLoaded(), 9);
  EXPECT_TRUE(Entity()->Riding);
  EXPECT_EQ(CountLogged(engine::LogType::Error), 0);
}

TEST_F(CityWorldTest, ARideOfThreeKilometresFindsEveryChunkInBeforeItAndDropsTheOnesBehind) {
  StartGame();
  if (auto* traffic = engine::FindObjectOfType<taTraffic::TrafficController>()) traffic->MaxCarCount = 0;
  Frames(60);
  // East along the arterial z = 530 from the industrial zone's west end to the beach
  // avenue, on the centre line.
  const float lineZ = 530, startX = -1430, endX = 1392;
  WaitForChunk({startX, 0.3f, lineZ}, 90);
  std::vector<District> passed;
  std::set<std::string> loadedAlongTheWay;
  float farthest = startX;
  int frames = 0, missing = 0, keptBehind = 0;
  while (Bike()->GetTransform().Position().x < endX && frames < 60 * 300) {
    Ride(1.f / 60.f, [&](BikeInput& in) {
      const auto& tr = Bike()->GetTransform();
      float right = lineZ - tr.Position().z;  // heading +x, right is -z
      float heading = Vec3::SignedAngle(Vec3::Right(), Vec3::ProjectOnPlane(tr.Forward(), Vec3::Up()), Vec3::Up());
      in.Throttle = 1;
      in.Horizontal = std::clamp(-0.08f * right - 0.05f * heading, -1.f, 1.f);
    });
    ++frames;
    Vec3 p = Bike()->GetTransform().Position();
    farthest = std::max(farthest, p.x);
    if (ChunkState(p.x, p.z) != StreamState::Loaded) ++missing;
    // The chunk 150 m ahead is in already.
    if (p.x + 150 < CityDistricts::World.XMax && ChunkState(p.x + 150, p.z) != StreamState::Loaded) ++missing;
    District d = CityDistricts::At(p.x, p.z);
    if (passed.empty() || passed.back() != d) passed.push_back(d);
    // Behind by more than a chunk and its margin: let go.
    if (p.x > 500 && ChunkState(-1200, lineZ) == StreamState::Loaded) ++keptBehind;
  }
  EXPECT_GE(farthest, endX);
  EXPECT_EQ(missing, 0) << "frames with the rider's chunk or the one ahead not in";
  EXPECT_EQ(keptBehind, 0) << "frames with the industrial zone's west chunk still in, far behind";
  EXPECT_TRUE(Entity()->Riding);
  EXPECT_GT(Bike()->GetTransform().Position().y, -1.f) << "stayed on the streets";
  EXPECT_NEAR(Bike()->GetTransform().Position().z, lineZ, 4.f);
  // Industrial, the avenue grid, downtown, the beach.
  ASSERT_GE(passed.size(), 3u);
  EXPECT_EQ(passed.front(), District::Industrial);
  EXPECT_NE(std::find(passed.begin(), passed.end(), District::Downtown), passed.end());
  EXPECT_EQ(passed.back(), District::Beach);
  // Then north up the beach avenue.
  Place({1403, 0.3f, lineZ + 10}, 0);
  Ride(30.f, [&](BikeInput& in) { CityTest::HoldLine(in, *Bike(), 1403); },
       [&] { return Bike()->GetTransform().Position().z > lineZ + 260; });
  EXPECT_GT(Bike()->GetTransform().Position().z, lineZ + 250);
  EXPECT_GE(farthest - startX + Bike()->GetTransform().Position().z - lineZ - 10, 3000.f);
  EXPECT_EQ(ChunkState(Bike()->GetTransform().Position().x, Bike()->GetTransform().Position().z), StreamState::Loaded);
}

TEST_F(CityWorldTest, EveryDistrictHasStreetsUnderItsRespawnAnchorsAndCheckpoints) {
  StartGame();
  Frames(60);
  std::set<District> anchored, checkpointed;
  for (const auto& spot : CityDistricts::RespawnSpots()) anchored.insert(spot.Where);
  for (const auto& spot : CityDistricts::CheckpointSpots()) checkpointed.insert(spot.Where);
  EXPECT_EQ(anchored.size(), 6u);
  EXPECT_EQ(checkpointed.size(), 6u);
  int anchors = static_cast<int>(engine::FindObjectsOfType<Game::Entities::RespawnAnchor>().size());
  EXPECT_GE(anchors, static_cast<int>(CityDistricts::RespawnSpots().size()));
  for (const auto& spot : CityDistricts::RespawnSpots()) {
    WaitForChunk({spot.Position.x, spot.Position.y, spot.Position.z}, spot.Yaw);
    EXPECT_TRUE(Solid(spot.Position)) << content::ToString(spot.Where) << " " << spot.Position.x << ","
                                      << spot.Position.z;
    EXPECT_EQ(CityDistricts::At(spot.Position.x, spot.Position.z), spot.Where) << spot.Position.x;
  }
  // The lots for houses are clear ground on the house streets.
  for (const auto& lot : CityDistricts::HouseLots()) {
    WaitForChunk({lot.Door.x, 0.3f, lot.Door.z}, 0);
    EXPECT_EQ(CityDistricts::At(lot.Centre.x, lot.Centre.z), District::HouseStreets);
    EXPECT_FALSE(Solid(lot.Centre + Vec3{0, 2, 0}, "Building")) << "lot at " << lot.Centre.z;
  }
}

TEST_F(CityWorldTest, TheFavelaStreetsClimbTheHillAndTheGasStationStandsOnItsArterial) {
  StartGame();
  Frames(60);
  // On the hill: the street at a crossing is the hill's height, and it is solid there.
  Vec3 slope{-938, 0, 1640};
  slope.y = CityDistricts::FavelaStreetHeight(slope.x, slope.z);
  EXPECT_GT(slope.y, 30.f);
  EXPECT_NEAR(slope.y, CityDistricts::Hill(slope.x, slope.z), 0.01f);
  WaitForChunk(slope + Vec3{0, 0.5f, 0}, 0);
  EXPECT_TRUE(Solid(slope));
  // Stairs somewhere in the favela, and the summit's church.
  bool stairs = false;
  for (auto* c : engine::FindObjectsOfType<engine::MeshCollider>())
    if (c->GetSceneObject().Name() == "Escadarias") stairs = true;
  EXPECT_TRUE(stairs);
  WaitForChunk(CityDistricts::GasStation + Vec3{0, 0.3f, -18}, 90);
  EXPECT_TRUE(Solid(CityDistricts::GasStation + Vec3{0, 0, -18}));
  EXPECT_EQ(CityDistricts::At(CityDistricts::GasStation.x, CityDistricts::GasStation.z), District::Industrial);
}

TEST_F(CityWorldTest, TrafficDrivesTheDowntownLanesAroundTheRider) {
  StartGame();
  Frames(60);
  const auto& spot = CityDistricts::RespawnSpots()[4];  // downtown, x = 715
  ASSERT_EQ(spot.Where, District::Downtown);
  WaitForChunk(spot.Position, spot.Yaw);
  auto* traffic = engine::FindObjectOfType<taTraffic::TrafficController>();
  ASSERT_NE(traffic, nullptr);
  for (int s = 0; s < 20 * 60; ++s) {
    Place(spot.Position, spot.Yaw);  // the rider waits at the kerb
    Frames(1);
  }
  int downtown = 0, onTheRoad = 0;
  for (const auto& actor : traffic->Actors()) {
    if (!actor || !actor->GetSceneObject().ActiveInHierarchy()) continue;
    Vec3 p = actor->GetTransform().Position();
    if (CityDistricts::At(p.x, p.z) == District::Downtown || CityDistricts::At(p.x, p.z) == District::HouseStreets) ++downtown;
    if (p.y > -0.5f && p.y < 2.f) ++onTheRoad;
  }
  EXPECT_GE(traffic->CurrentActiveCarsCount, 5);
  EXPECT_GE(downtown, 5) << "the cars came out on the district's lanes";
  EXPECT_EQ(onTheRoad, traffic->CurrentActiveCarsCount) << "none fell through a street not yet in";
}

TEST_F(CityWorldTest, TheBikeClimbsAFavelaStreetOnItsSurface) {
  StartGame();
  Frames(60);
  const float x = -937, z0 = 1345;
  WaitForChunk({x, CityDistricts::FavelaStreetHeight(x, z0) + 0.3f, z0}, 0);
  float highest = 0, worstGap = 0;
  Ride(40.f, [&](BikeInput& in) {
    CityTest::HoldLine(in, *Bike(), x);
    Vec3 p = Bike()->GetTransform().Position();
    highest = std::max(highest, p.y);
    worstGap = std::max(worstGap, std::fabs(p.y - CityDistricts::FavelaStreetHeight(p.x, p.z)));
  }, [&] { return Bike()->GetTransform().Position().z > CityDistricts::HillTop.z - 40 || Bike()->Crashed; });
  Vec3 p = Bike()->GetTransform().Position();
  EXPECT_GT(p.z, z0 + 150) << "up the hill";
  EXPECT_GT(highest, 25.f);
  EXPECT_LT(worstGap, 1.5f) << "on the street all the way, never under it";
  EXPECT_EQ(CityDistricts::At(p.x, p.z), District::Favela);
}

TEST(CityWorldLayout, LanesRunOnStreetsInBothDirectionsAndTheLayoutIsFixed) {
  auto rings = CityWorld::LaneCorners();
  EXPECT_GE(rings.size(), 30u);
  int outer = 0;
  for (const auto& r : rings) {
    ASSERT_EQ(r.size(), 4u);
    // Rectangles, north first: right turns inside the districts, left turns on the
    // outer lanes round a whole district.
    EXPECT_GT(r[1].z, r[0].z);
    EXPECT_FLOAT_EQ(r[1].x, r[0].x);
    EXPECT_FLOAT_EQ(r[2].z, r[1].z);
    EXPECT_FLOAT_EQ(r[3].x, r[2].x);
    if (r[2].x < r[1].x) ++outer;
  }
  EXPECT_EQ(outer, 2);
  // No two lanes run along the same line the same way where they overlap.
  struct Leg {
    Vec3 a, b;
  };
  std::vector<Leg> all;
  for (const auto& r : rings)
    for (size_t k = 0; k < 4; ++k) all.push_back({r[k], r[(k + 1) % 4]});
  for (size_t p = 0; p < all.size(); ++p)
    for (size_t q = p + 1; q < all.size(); ++q) {
      const Leg &u = all[p], &v = all[q];
      bool alongZ = std::fabs(u.a.x - u.b.x) < 0.01f, vAlongZ = std::fabs(v.a.x - v.b.x) < 0.01f;
      if (alongZ != vAlongZ) continue;
      float lineU = alongZ ? u.a.x : u.a.z, lineV = alongZ ? v.a.x : v.a.z;
      if (std::fabs(lineU - lineV) > 0.5f) continue;
      auto lo = [&](const Leg& l) { return alongZ ? std::min(l.a.z, l.b.z) : std::min(l.a.x, l.b.x); };
      auto hi = [&](const Leg& l) { return alongZ ? std::max(l.a.z, l.b.z) : std::max(l.a.x, l.b.x); };
      auto dir = [&](const Leg& l) { return alongZ ? l.b.z > l.a.z : l.b.x > l.a.x; };
      if (dir(u) == dir(v)) {
        EXPECT_LT(std::min(hi(u), hi(v)) - std::max(lo(u), lo(v)), 1.f) << "two lanes on one line at " << lineU;
      }
    }
  // The beach avenue carries both directions: south on its west lane, north on its east one.
  bool south = false, north = false;
  for (const auto& r : rings)
    for (size_t k = 0; k < 4; ++k) {
      const Vec3 &a = r[k], &b = r[(k + 1) % 4];
      if (std::fabs(a.x - b.x) > 0.01f || std::fabs(a.x - CityDistricts::BeachAvenueX) > 4) continue;
      (b.z > a.z ? north : south) = true;
      EXPECT_EQ(b.z > a.z, a.x > CityDistricts::BeachAvenueX) << "drive on the right";
    }
  EXPECT_TRUE(north && south);
  // No two lanes share a leg going the same way.
  std::set<std::tuple<long, long, long, long>> legs;
  for (const auto& r : rings)
    for (size_t k = 0; k < 4; ++k) {
      const Vec3 &a = r[k], &b = r[(k + 1) % 4];
      auto key = std::make_tuple(std::lround(a.x * 10), std::lround(a.z * 10), std::lround(b.x * 10), std::lround(b.z * 10));
      EXPECT_TRUE(legs.insert(key).second) << a.x << "," << a.z;
    }
  EXPECT_EQ(CityDistricts::At(-900, 500), District::Industrial);
  EXPECT_EQ(CityDistricts::At(-900, 1800), District::Favela);
  EXPECT_EQ(CityDistricts::At(800, 1500), District::Downtown);
  EXPECT_EQ(CityDistricts::At(800, 0), District::HouseStreets);
  EXPECT_EQ(CityDistricts::At(1450, 900), District::Beach);
  EXPECT_EQ(CityDistricts::At(12, 900), District::Avenue);
  EXPECT_FLOAT_EQ(CityDistricts::Hill(CityDistricts::HillTop.x, CityDistricts::HillTop.z), CityDistricts::HillHeight);
  EXPECT_FLOAT_EQ(CityDistricts::Hill(CityDistricts::HillTop.x + 500, CityDistricts::HillTop.z), 0);
}


// A chunk is built the same way every time: the same objects at the same places.
class CityChunkBuild : public testing_support::EngineTest {
 protected:
  std::vector<std::string> Build(int i, int j) {
    engine::SceneManager::Register(-1, "Tests/Chunk", "Chunk Check", [i, j](engine::Scene&) { CityWorld::BuildChunk(i, j); });
    engine::SceneManager::LoadScene("Chunk Check");
    Frames(1);
    std::vector<std::string> seen;
    Scan(engine::SceneManager::GetSceneByName("Chunk Check"), seen);
    engine::SceneManager::ClearRegistry();
    return seen;
  }
  static void Walk(const engine::SceneObject& o, std::vector<std::string>& out) {
    Vec3 p = o.GetTransform().Position();
    out.push_back(o.Name() + " " + std::to_string(std::lround(p.x * 100)) + " " + std::to_string(std::lround(p.y * 100)) +
                  " " + std::to_string(std::lround(p.z * 100)));
    for (const auto& c : o.Children()) Walk(*c, out);
  }
  static void Scan(engine::Scene* scene, std::vector<std::string>& out) {
    ASSERT_NE(scene, nullptr);
    for (auto* root : scene->GetRootObjects()) Walk(*root, out);
  }
};

TEST_F(CityChunkBuild, EveryChunkOfTheFavelaAndDowntownIsTheSameOnEveryBuild) {
  for (auto [i, j] : {std::pair{1, 4}, std::pair{4, 3}, std::pair{0, 1}}) {
    auto first = Build(i, j), second = Build(i, j);
    EXPECT_GT(first.size(), 50u) << i << "-" << j;
    EXPECT_EQ(first, second) << i << "-" << j;
  }
}

}  // namespace

// The minimap is drawn from the whole world, not just the chunks loaded at the start:
// every district's streets are on it, and the sea east of the beach.
TEST_F(CityWorldTest, TheMinimapPictureCoversEveryDistrictAndTheSea) {
  using Kind = Game::Minimap::MinimapLayout::Kind;
  auto layout = CityWorld::MapLayout();
  auto has = [&](Kind kind, const content::Area& area) {
    return std::any_of(layout.Shapes.begin(), layout.Shapes.end(), [&](const auto& s) {
      return s.What == kind && area.Contains((s.Min.x + s.Max.x) * 0.5f, (s.Min.y + s.Max.y) * 0.5f);
    });
  };
  for (const auto& [name, area] : {std::pair{"downtown", CityDistricts::Downtown}, std::pair{"favela", CityDistricts::Favela},
                                   std::pair{"industrial", CityDistricts::Industrial}, std::pair{"beach", CityDistricts::Beach},
                                   std::pair{"house streets", CityDistricts::HouseStreets}}) {
    EXPECT_TRUE(has(Kind::Road, area)) << name;
    EXPECT_TRUE(has(Kind::Ground, area)) << name;
  }
  EXPECT_TRUE(has(Kind::Block, CityDistricts::Downtown));
  EXPECT_TRUE(has(Kind::Block, CityDistricts::Favela));
  EXPECT_TRUE(has(Kind::Water, content::Area{CityDistricts::SeaX, CityDistricts::World.ZMin, CityDistricts::SeaX + 1000,
                                             CityDistricts::World.ZMax}));
}
