// The streamed city as a player meets it: the chunks around the rider are in, a ride of
// 3 km across the districts finds every chunk loaded before it gets there and lets the
// ones behind go, and the districts' streets, anchors and lanes stand where the
// layout says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "city/traffic/TrafficController.h"
#include "city/streaming/WorldManager.h"
#include "content/CityDistricts.h"
#include "content/CityLevel.h"
#include "content/CityTraffic.h"
#include "content/CityWorld.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/loop/RespawnAnchor.h"
#include "tests/content/CityTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using city_test::CityTest;
using content::CityDistricts;
using content::CityTraffic;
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

TEST_F(CityWorldTest, TrafficComesOutOnTheFavelaStreetsAroundTheRider) {
  StartGame();
  Frames(60);
  const auto& spot = CityDistricts::RespawnSpots()[13];  // on the hill, z = 1639
  ASSERT_EQ(spot.Where, District::Favela);
  WaitForChunk(spot.Position, spot.Yaw);
  auto* traffic = engine::FindObjectOfType<taTraffic::TrafficController>();
  ASSERT_NE(traffic, nullptr);
  int most = 0;
  for (int s = 0; s < 20 * 60; ++s) {
    Place(spot.Position, spot.Yaw);  // the rider waits at the crossing
    Frames(1);
    int onTheHill = 0;
    for (const auto& actor : traffic->Actors()) {
      if (!actor || !actor->GetSceneObject().ActiveInHierarchy()) continue;
      Vec3 p = actor->GetTransform().Position();
      if (CityDistricts::At(p.x, p.z) != District::Favela || p.x > CityDistricts::Favela.XMax - 10) continue;
      ++onTheHill;
      EXPECT_LT(std::fabs(p.y - CityDistricts::FavelaStreetHeight(p.x, p.z)), 1.f) << "on the street surface";
    }
    most = std::max(most, onTheHill);
  }
  EXPECT_GE(most, 5) << "the cars came out on the hill's lanes";
}

TEST_F(CityWorldTest, TheBikeClimbsAFavelaStreetOnItsSurface) {
  StartGame();
  Frames(60);
  // The street to itself: the hill's lanes run up this street too, and a rider holding
  // the line would meet their cars.
  auto* traffic = engine::FindObjectOfType<taTraffic::TrafficController>();
  ASSERT_NE(traffic, nullptr);
  traffic->MaxCarCount = 0;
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

// The hill lane of the city's traffic that climbs most round a single favela block,
// and that block's south-west crossing.
taTraffic::Path* SteepestBlockRing(taTraffic::TrafficController& traffic, Vec3& corner) {
  taTraffic::Path* best = nullptr;
  float most = 0;
  for (auto& lane : traffic._paths) {
    if (!lane) continue;
    lane->EnsureNodes();  // the city's lanes make their control points when needed
    if (lane->Nodes.empty()) continue;
    Vec3 lo = lane->BoundsMin(), hi = lane->BoundsMax();
    if (hi.x - lo.x > CityDistricts::FavelaPitch || hi.z - lo.z > CityDistricts::FavelaPitch) continue;
    if (lo.x > CityDistricts::Favela.XMax - CityDistricts::FavelaPitch || lo.z < CityDistricts::Favela.ZMin) continue;
    if (hi.y - lo.y > most) most = hi.y - lo.y, best = lane.Get(), corner = lo;
  }
  corner = {std::round((corner.x - CityDistricts::Favela.XMin) / CityDistricts::FavelaPitch) * CityDistricts::FavelaPitch +
                CityDistricts::Favela.XMin,
            0,
            std::round((corner.z - CityDistricts::Favela.ZMin) / CityDistricts::FavelaPitch) * CityDistricts::FavelaPitch +
                CityDistricts::Favela.ZMin};
  return best;
}

// The distance from a ground point to the nearest favela street's centre line.
float FromFavelaStreet(const Vec3& p) {
  auto near = [](float v, float origin) {
    float g = (v - origin) / CityDistricts::FavelaPitch;
    return std::fabs(g - std::round(g)) * CityDistricts::FavelaPitch;
  };
  return std::min(near(p.x, CityDistricts::Favela.XMin), near(p.z, CityDistricts::Favela.ZMin));
}

TEST_F(CityWorldTest, TheFavelaLanesLieOnTheStreetSurface) {
  StartGame();
  auto* traffic = engine::FindObjectOfType<taTraffic::TrafficController>();
  ASSERT_NE(traffic, nullptr);
  int samples = 0;
  float worst = 0, worstSide = 0, highest = 0;
  for (auto& lane : traffic->_paths) {
    lane->EnsureNodes();
    for (auto& node : lane->Nodes) {
      Vec3 p = node->Position();
      if (p.x > CityDistricts::Favela.XMax - 8 || p.z < CityDistricts::Favela.ZMin + 8) continue;
      // The baked curve, finely: on the surface and within the 5 m street.
      for (const Vec3& q : node->GetPoints(24)) {
        worst = std::max(worst, std::fabs(q.y - CityDistricts::FavelaStreetHeight(q.x, q.z)));
        worstSide = std::max(worstSide, FromFavelaStreet(q));
        highest = std::max(highest, q.y);
        ++samples;
      }
      EXPECT_LE(Vec3::Distance(p, node->ConnectionPosition()), CityTraffic::HillPointSpacing + 0.01f)
          << "control points close enough on the hill at " << p.x << ", " << p.z;
    }
  }
  EXPECT_GT(samples, 100000);
  EXPECT_GT(highest, 60.f) << "lanes up to the summit";
  EXPECT_LT(worst, 0.08f) << "the lanes follow the street surface";
  EXPECT_LT(worstSide, CityDistricts::FavelaStreetWidth * 0.5f) << "and stay on the street";
}

TEST_F(CityWorldTest, ACarDrivesAHillLaneRoundItsBlockUpAndDownTheSlope) {
  StartGame();
  auto* traffic = engine::FindObjectOfType<taTraffic::TrafficController>();
  ASSERT_NE(traffic, nullptr);
  traffic->MaxCarCount = 0;  // none but the one placed here
  Vec3 corner;
  taTraffic::Path* lane = SteepestBlockRing(*traffic, corner);
  ASSERT_NE(lane, nullptr);
  const float x0 = corner.x, z0 = corner.z;
  const float rise = lane->BoundsMax().y - lane->BoundsMin().y;
  EXPECT_GT(rise / CityDistricts::FavelaPitch, 0.12f) << "a steep block";
  std::printf("the block at %.0f, %.0f: %.1f m from its foot to its top\n", x0, z0, rise);
  // The rider waits a block away, out of the ring.
  const Vec3 wait{x0 - 50, CityDistricts::FavelaStreetHeight(x0 - 50, z0 + 25) + 0.3f, z0 + 25};
  WaitForChunk(wait, 90);
  Frames(200);  // the cars of the avenue leave
  traffic->MaxCarCount = traffic->CurrentActiveCarsCount + 1;
  // At the lane's first control point on the west street, at its foot.
  int start = 0;
  for (int k = 0; k < static_cast<int>(lane->Nodes.size()); ++k) {
    Vec3 p = lane->Nodes[k]->Position(), q = lane->Nodes[start]->Position();
    if (p.x < x0 + 5 && (q.x > x0 + 5 || p.z < q.z)) start = k;
  }
  traffic->Spawn(*lane, lane->Nodes[start]->Position(), lane->PathTopSpeed);
  taTraffic::PathCarActor* car = nullptr;
  for (auto& a : traffic->Actors())
    if (a && a->GetSceneObject().ActiveSelf() && a->Lane() == lane) car = a.Get();
  ASSERT_NE(car, nullptr);
  float low = 1e9f, high = -1e9f, worstGap = 0, worstSide = 0, leastUp = 1, backwards = 0, path = 0;
  Vec3 last = car->GetTransform().Position();
  for (int f = 0; f < 60 * 40; ++f) {
    Place(wait, 90);
    Frames(1);
    ASSERT_TRUE(car->GetSceneObject().ActiveSelf()) << "the car left its lane after " << f << " frames";
    const auto& tr = car->GetTransform();
    Vec3 p = tr.Position();
    low = std::min(low, p.y), high = std::max(high, p.y);
    worstGap = std::max(worstGap, std::fabs(p.y - CityDistricts::FavelaStreetHeight(p.x, p.z)));
    worstSide = std::max(worstSide, FromFavelaStreet(p));
    leastUp = std::min(leastUp, Vec3::Dot(tr.Up(), Vec3::Up()));
    Vec3 v = car->GetComponent<engine::RigidBody>()->Velocity();
    backwards = std::max(backwards, -Vec3::Dot(v, tr.Forward()));
    path += Vec3::Distance(Vec3{p.x, 0, p.z}, Vec3{last.x, 0, last.z});
    last = p;
  }
  EXPECT_GT(path, 190.f) << "once round the block at least";
  EXPECT_GT(high - low, rise * 0.8f) << "up the slope and down again";
  EXPECT_LT(worstGap, 1.f) << "on the street surface";
  EXPECT_LT(worstSide, CityDistricts::FavelaStreetWidth * 0.5f) << "on the street, not the houses' ground";
  EXPECT_GT(leastUp, 0.85f) << "no flip";
  EXPECT_LT(backwards, 0.5f) << "never slides back";
}

// The legs of the world's lanes, straight in plan from one corner to the next.
struct LaneLeg {
  Vec3 a, b;
  bool hill;
  // Runs through the ground point (x, z) heading dir (within a few degrees), within 0.3 m.
  bool Through(float x, float z, const Vec3& dir) const {
    Vec3 d{b.x - a.x, 0, b.z - a.z};
    float length = d.Magnitude();
    if (length < 0.01f) return false;
    Vec3 u = d * (1.f / length);
    if (Vec3::Dot(u, dir) < 0.995f) return false;
    Vec3 rel{x - a.x, 0, z - a.z};
    float along = Vec3::Dot(rel, u);
    return along >= 0 && along <= length && (rel - u * along).Magnitude() < 0.3f;
  }
};
std::vector<LaneLeg> WorldLaneLegs() {
  std::vector<LaneLeg> legs;
  for (const auto& lane : CityWorld::Lanes())
    for (size_t i = 0; i < lane.Corners.size(); ++i)
      legs.push_back({lane.Corners[i], lane.Corners[(i + 1) % lane.Corners.size()], lane.OnHill[i]});
  return legs;
}

// Where a street's centre line reaches the ground point (x, z), within a crossing's width.
bool Reaches(const CityWorld::Street& s, float x, float z) {
  constexpr float crossing = 8;
  return x >= s.X0 - crossing && x <= s.X1 + crossing && z >= s.Z0 - crossing && z <= s.Z1 + crossing &&
         (s.AlongZ() ? std::fabs(x - s.X0) < 0.01f : std::fabs(z - s.Z0) < 0.01f);
}

TEST(CityWorldLayout, OnlyStreetsTooSteepForACarOrLeadingToADeadEndHaveNoLanes) {
  const auto kept = CityWorld::LaneStreets();
  int hill = 0, steep = 0, deadEnds = 0;
  for (const auto& s : CityWorld::StreetPlan()) {
    if (s.Type == CityWorld::Street::Kind::Hill) ++hill;
    if (!s.Drivable()) continue;
    bool lanes = std::any_of(kept.begin(), kept.end(), [&](const auto& k) {
      return k.X0 == s.X0 && k.Z0 == s.Z0 && k.X1 == s.X1 && k.Z1 == s.Z1;
    });
    if (lanes) {
      EXPECT_LE(CityWorld::Grade(s), CityWorld::MaxCarGrade);
      continue;
    }
    EXPECT_EQ(s.Type, CityWorld::Street::Kind::Hill) << "every flat street has lanes: " << s.X0 << ", " << s.Z0;
    if (CityWorld::Grade(s) > CityWorld::MaxCarGrade) {
      ++steep;
      continue;
    }
    // Otherwise no street with lanes reaches one of its ends.
    auto alone = [&](float x, float z) {
      return std::none_of(kept.begin(), kept.end(), [&](const auto& k) { return Reaches(k, x, z); });
    };
    bool deadEnd = alone(s.X0, s.Z0) || alone(s.X1, s.Z1);
    EXPECT_TRUE(deadEnd) << "a street without lanes at " << s.X0 << ", " << s.Z0;
    deadEnds += deadEnd;
  }
  std::printf("favela streets: %d, too steep for a car: %d, left at a dead end: %d\n", hill, steep, deadEnds);
  EXPECT_GT(steep, 0);
  EXPECT_LT(steep + deadEnds, hill / 6) << "most of the hill's streets carry traffic";
}

TEST(CityWorldLayout, EveryStreetWithLanesCarriesALaneEachWayOnItsRight) {
  using Kind = CityWorld::Street::Kind;
  const auto streets = CityWorld::LaneStreets();
  const auto legs = WorldLaneLegs();
  ASSERT_GT(legs.size(), 1000u);
  // Where the other streets cross a street: the centre lines along the other axis that
  // reach its centre line (within a crossing's width), and the ends where it goes on
  // as another street.
  auto crossings = [&](const CityWorld::Street& s) {
    std::vector<float> at;
    float line = s.AlongZ() ? s.X0 : s.Z0;
    for (const auto& o : streets) {
      if (o.AlongZ() == s.AlongZ()) {
        if (&o == &s || (o.AlongZ() ? o.X0 : o.Z0) != line) continue;
        float lo = s.AlongZ() ? s.Z0 : s.X0, hi = s.AlongZ() ? s.Z1 : s.X1;
        float olo = o.AlongZ() ? o.Z0 : o.X0, ohi = o.AlongZ() ? o.Z1 : o.X1;
        if (std::fabs(olo - hi) < 16) at.push_back(hi);
        if (std::fabs(ohi - lo) < 16) at.push_back(lo);
        continue;
      }
      float lo = o.AlongZ() ? o.Z0 : o.X0, hi = o.AlongZ() ? o.Z1 : o.X1;
      if (line >= lo - 8 && line <= hi + 8) at.push_back(o.AlongZ() ? o.X0 : o.Z0);
    }
    return at;
  };
  int checked = 0, hill = 0;
  std::set<float> stubs;
  for (const auto& s : streets) {
    auto at = crossings(s);
    float lo = s.AlongZ() ? s.Z0 : s.X0, hi = s.AlongZ() ? s.Z1 : s.X1;
    float first = hi, last = lo;  // the stretch between the street's outermost crossings
    for (float c : at)
      if (c >= lo - 8 && c <= hi + 8) first = std::min(first, c), last = std::max(last, c);
    if (first > lo + 8 || last < hi - 8) stubs.insert(s.AlongZ() ? s.X0 : s.Z0);
    const Vec3 along = s.AlongZ() ? Vec3::Forward() : Vec3::Right();
    const Vec3 right = s.AlongZ() ? Vec3::Right() : Vec3::Back();  // of a car heading along
    const float line = s.AlongZ() ? s.X0 : s.Z0;
    for (float t = std::max(lo, first) + 1; t < std::min(hi, last); t += 4) {
      if (std::any_of(at.begin(), at.end(), [&](float c) { return std::fabs(c - t) < 8; })) continue;
      Vec3 centre = s.AlongZ() ? Vec3{line, 0, t} : Vec3{t, 0, line};
      for (float sign : {1.f, -1.f}) {
        Vec3 dir = along * sign;
        // Exactly one lane each way, on the right half of the street with room for a car
        // (1.8 m wide) between it and the kerb.
        int found = 0;
        for (const auto& leg : legs) {
          Vec3 d{leg.b.x - leg.a.x, 0, leg.b.z - leg.a.z};
          if (Vec3::Dot(d * (1.f / d.Magnitude()), dir) < 0.995f) continue;
          float side = Vec3::Dot(Vec3{leg.a.x, 0, leg.a.z} - centre, right * sign);
          if (side < 0.5f || side > s.Width * 0.5f - 0.9f) continue;
          if (leg.Through(centre.x + right.x * sign * side, centre.z + right.z * sign * side, dir)) {
            ++found;
            EXPECT_EQ(leg.hill, s.Type == Kind::Hill) << "the lane follows the street's surface";
          }
        }
        EXPECT_EQ(found, 1) << (s.AlongZ() ? "x = " : "z = ") << line << " at " << t << " heading " << sign;
        ++checked;
        if (s.Type == Kind::Hill) ++hill;
      }
    }
  }
  EXPECT_GT(checked, 5000);
  EXPECT_GT(hill, 1500);
  // Only the beach avenue runs on past its last crossings, to the world's edge: no lane
  // can turn back there.
  EXPECT_EQ(stubs, std::set<float>{CityDistricts::BeachAvenueX});
}

TEST(CityWorldLayout, NoLaneRunsOverTheStairs) {
  const auto legs = WorldLaneLegs();
  int flights = 0;
  for (const auto& s : CityWorld::StreetPlan()) {
    if (s.Type != CityWorld::Street::Kind::Stairs) continue;
    ++flights;
    ASSERT_FALSE(s.AlongZ());
    for (float x = s.X0; x <= s.X1; x += 2)
      for (const auto& leg : legs) {
        bool alongX = std::fabs(leg.a.z - leg.b.z) < 0.01f;
        bool over = alongX && std::fabs(leg.a.z - s.Z0) < s.Width * 0.5f && x > std::min(leg.a.x, leg.b.x) &&
                    x < std::max(leg.a.x, leg.b.x);
        EXPECT_FALSE(over) << "a lane over the stairs at " << x << ", " << s.Z0;
      }
  }
  EXPECT_GT(flights, 10) << "the favela has its stairs";
}

TEST(CityWorldLayout, TheDistrictsLieWhereTheLayoutSays) {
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

// A chunk's still boxes draw from its static batches: the merged renderers stay,
// disabled and without meshes, and the box meshes go with the chunk.
TEST_F(CityChunkBuild, AChunksBoxesDrawFromItsBatchesAndGoWithTheChunk) {
  engine::SceneManager::Register(-1, "Tests/Chunk", "Chunk Check", [](engine::Scene&) { CityWorld::BuildChunk(4, 3); });
  engine::SceneManager::Register(-2, "Tests/Empty", "Empty", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("Chunk Check");
  Frames(1);
  std::vector<std::weak_ptr<engine::Mesh>> batches;
  int merged = 0;
  for (auto* r : engine::FindObjectsOfType<engine::MeshRenderer>(true)) {
    if (!r->Enabled()) {
      ++merged;
      EXPECT_EQ(r->GetMesh(), nullptr) << r->GetSceneObject().Name();
    } else if (r->GetSceneObject().Name().rfind("Static Batch", 0) == 0) {
      ASSERT_NE(r->GetMesh(), nullptr);
      EXPECT_TRUE(r->GetMesh()->GpuOnly()) << "nothing reads a batch back";
      EXPECT_GT(r->GetMesh()->TriangleCount(), 0);
      batches.push_back(r->GetMesh());
    }
  }
  EXPECT_GT(merged, 5);
  EXPECT_FALSE(batches.empty());
  engine::SceneManager::LoadScene("Empty");
  Frames(2);
  for (const auto& b : batches) EXPECT_TRUE(b.expired());
  engine::SceneManager::ClearRegistry();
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
