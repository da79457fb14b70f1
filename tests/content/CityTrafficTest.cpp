// Road traffic in the city level, ridden as a player would: cars appear around the
// rider, drive their lanes on the right, keep their distance and crash the bike that
// rides into them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "city/traffic/CarWheels.h"
#include "city/traffic/TrafficController.h"
#include "content/CityLevel.h"
#include "content/CityTraffic.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "bike/seams/BikeSignals.h"
#include "framework/signals/GameSignals.h"
#include "framework/injection/Container.h"
#include "tests/content/CityTestSupport.h"

namespace {

using city_test::CityTest;
using engine::Vec3;

class CityTrafficTest : public CityTest {
 protected:
  taTraffic::TrafficController* Traffic() const { return taJect::Container::Find<taTraffic::TrafficController>(); }
};

// The street along z nearest to x, and the cross street along x nearest to z.
float NearestStreetX(float x) {
  float i = std::round((x - content::CityLevel::AvenueX) / content::CityLevel::BlockPitch);
  return content::CityLevel::AvenueX + i * content::CityLevel::BlockPitch;
}
float NearestCrossZ(float z) {
  float z0 = content::CityLevel::StartZ - 2 * content::CityLevel::BlockPitch;
  return z0 + std::round((z - z0) / content::CityLevel::BlockPitch) * content::CityLevel::BlockPitch;
}

TEST_F(CityTrafficTest, TrafficFlowsAroundTheRiderOnTheRightOfTheStreets) {
  StartGame();
  ASSERT_NE(Traffic(), nullptr);
  EXPECT_EQ(Traffic()->PlayerTransform(), &Bike()->GetTransform()) << "traffic follows the ridden bike";
  int most = 0, samples = 0, wrongSide = 0, offRoad = 0;
  for (int s = 0; s < 40; ++s) {
    Ride(1.f, [this](BikeInput& in) {
      HoldLine(in, *Bike(), content::CityLevel::AvenueX);
      in.Throttle = 0.5f;
    });
    int active = 0;
    for (auto& car : Traffic()->Actors()) {
      if (!car || !car->GetSceneObject().ActiveSelf()) continue;
      ++active;
      Vec3 p = car->GetTransform().Position();
      Vec3 v = car->GetComponent<engine::RigidBody>()->Velocity();
      if (v.Magnitude() < 2) continue;
      float dx = p.x - NearestStreetX(p.x), dz = p.z - NearestCrossZ(p.z);
      if (std::abs(dx) > 8 && std::abs(dz) > 8) ++offRoad;
      // Away from the crossings: along z the right is +x going north, along x the right
      // is -z going east.
      if (std::abs(v.z) > 2 * std::abs(v.x) && std::abs(dz) > 10) {
        ++samples;
        if (dx * v.z <= 0) ++wrongSide;
      } else if (std::abs(v.x) > 2 * std::abs(v.z) && std::abs(dx) > 10) {
        ++samples;
        if (dz * v.x >= 0) ++wrongSide;
      }
    }
    EXPECT_EQ(active, Traffic()->CurrentActiveCarsCount);
    EXPECT_LE(active, Traffic()->MaxCarCount);
    most = std::max(most, active);
  }
  EXPECT_GE(most, 6) << "the city fills with traffic";
  EXPECT_GT(samples, 100);
  EXPECT_EQ(wrongSide, 0);
  EXPECT_EQ(offRoad, 0);
  EXPECT_FALSE(Bike()->Crashed) << "riding the avenue's middle meets no car";
}

TEST_F(CityTrafficTest, RidingHeadOnIntoACarCrashesTheBike) {
  StartGame();
  ASSERT_NE(Traffic(), nullptr);
  // Wait for a car driving north on the avenue's right lane, then stand in its way.
  taTraffic::PathCarActor* target = nullptr;
  for (int s = 0; s < 60 && !target; ++s) {
    Ride(0.5f, [](BikeInput& in) { in.Throttle = 0; in.Brake = 1; });
    for (auto& car : Traffic()->Actors()) {
      if (!car || !car->GetSceneObject().ActiveSelf()) continue;
      Vec3 p = car->GetTransform().Position();
      Vec3 v = car->GetComponent<engine::RigidBody>()->Velocity();
      if (std::abs(p.x - 15) < 1 && v.z > 4 && std::abs(p.z - NearestCrossZ(p.z)) > 12) target = car.Get();
    }
  }
  ASSERT_NE(target, nullptr) << "no car came up the avenue";
  Vec3 at = target->GetTransform().Position();
  Place({15, 0.3f, at.z + 30}, 180);
  int crashes = 0;
  Bus()->Listen<Game::Signals::BikeCrashedSignal>([&] { ++crashes; });
  Ride(8, [&](BikeInput& in) {
    in.Brake = 0;
    in.Horizontal = 0;
    in.Throttle = 0.6f;
  }, [&] { return Bike()->Crashed; });
  EXPECT_TRUE(Bike()->Crashed);
  EXPECT_EQ(crashes, 1);
  EXPECT_LT(Vec3::Distance(Bike()->GetTransform().Position(), target->GetTransform().Position()), 6.f)
      << "the crash is the meeting with that car";
}

TEST_F(CityTrafficTest, SqueezingPastACarAtSpeedIsACloseCallAndPassingFarIsNot) {
  StartGame();
  ASSERT_NE(Traffic(), nullptr);
  int closeCalls = 0;
  Bus()->Listen<Game::Signals::CloseCallSignal>([&] { ++closeCalls; });
  // A car driving north on the avenue's right lane (x = 15), away from the crossings.
  auto northbound = [this]() -> taTraffic::PathCarActor* {
    for (int s = 0; s < 120; ++s) {
      Ride(0.5f, [](BikeInput& in) { in.Throttle = 0; in.Brake = 1; });
      for (auto& car : Traffic()->Actors()) {
        if (!car || !car->GetSceneObject().ActiveSelf()) continue;
        Vec3 p = car->GetTransform().Position();
        Vec3 v = car->GetComponent<engine::RigidBody>()->Velocity();
        if (std::abs(p.x - 15) < 1 && v.z > 4 && std::abs(p.z - NearestCrossZ(p.z)) > 12) return car.Get();
      }
    }
    return nullptr;
  };
  struct Case {
    float line;  // the bike's line, south-bound, past the car
    int closeCalls;
  };
  for (auto c : {Case{12.9f, 1}, Case{8.f, 0}}) {
    closeCalls = 0;
    auto* target = northbound();
    ASSERT_NE(target, nullptr) << "no car came up the avenue";
    const float carZ = target->GetTransform().Position().z;
    Place({c.line, 0.3f, carZ + 80}, 180);
    bool passed = false;
    Ride(
        8,
        [&](BikeInput& in) {  // full throttle south along the line
          const auto& tr = Bike()->GetTransform();
          float heading =
              Vec3::SignedAngle(Vec3::Back(), Vec3::ProjectOnPlane(tr.Forward(), Vec3::Up()), Vec3::Up());
          in.Throttle = 1;
          in.Brake = 0;
          in.Horizontal = std::clamp(0.08f * (tr.Position().x - c.line) - 0.05f * heading, -1.f, 1.f);
        },
        [&] {
          passed = target->GetTransform().Position().z > Bike()->GetTransform().Position().z + 6;
          return passed || Bike()->Crashed;
        });
    EXPECT_FALSE(Bike()->Crashed) << c.line;
    EXPECT_TRUE(passed) << c.line;
    EXPECT_GE(Bike()->CurrentAirSpeedKph(), 30.f) << c.line;
    EXPECT_EQ(closeCalls, c.closeCalls) << "bike line x = " << c.line;
  }
}

TEST_F(CityTrafficTest, OnlyTheLanesWithinSpawnReachOfTheRiderCountDownToASpawn) {
  StartGame();
  ASSERT_NE(Traffic(), nullptr);
  const auto& lanes = Traffic()->_paths;
  ASSERT_GT(lanes.size(), 900u) << "the whole city's lanes";
  std::vector<float> before;
  for (const auto& lane : lanes) before.push_back(lane->SpawnCooldown());
  std::vector<bool> everNear(lanes.size(), false);
  int mostTicked = 0;
  for (int f = 0; f < 5 * 60; ++f) {
    Ride(1.f / 60, [this](BikeInput& in) {
      HoldLine(in, *Bike(), content::CityLevel::AvenueX);
      in.Throttle = 0.5f;
    });
    Vec3 rider = Bike()->GetTransform().Position();
    for (size_t i = 0; i < lanes.size(); ++i)
      if (lanes[i]->DistanceToBounds(rider) < taTraffic::Path::kMaxSpawnDistance + 20) everNear[i] = true;
    mostTicked = std::max(mostTicked, Traffic()->TickedLaneCount());
  }
  int far = 0, near = 0, nearCounted = 0;
  for (size_t i = 0; i < lanes.size(); ++i) {
    if (everNear[i]) {
      ++near;
      nearCounted += lanes[i]->SpawnCooldown() != before[i];
      continue;
    }
    ++far;
    EXPECT_EQ(lanes[i]->SpawnCooldown(), before[i]) << lanes[i]->GetSceneObject().Name() << " is far off";
  }
  EXPECT_GT(far, 800);
  EXPECT_GT(near, 5);
  EXPECT_EQ(nearCounted, near) << "every lane near the rider keeps its spawn cadence";
  EXPECT_LE(mostTicked, near);
  EXPECT_GE(Traffic()->CurrentActiveCarsCount, 1) << "and they spawn";
}

// A leg of a lane ring: from a to b, straight along x or z.
struct Leg {
  Vec3 a, b;
  bool Covers(float x, float z, Vec3 dir) const {
    Vec3 d = b - a;
    Vec3 u = d * (1.f / d.Magnitude());
    if (Vec3::Dot(u, dir) < 0.99f) return false;
    float along = Vec3::Dot(Vec3{x, 0, z} - a, u);
    Vec3 closest = a + u * along;
    return along > 0 && along < d.Magnitude() && Vec3::Distance(closest, {x, 0, z}) < 0.01f;
  }
};

TEST(CityTrafficLayout, EveryStreetHasALaneEachWayOnItsRightAndNoneMeetsTheWall) {
  std::vector<Leg> legs;
  for (const auto& ring : content::CityTraffic::LaneCorners()) {
    ASSERT_EQ(ring.size(), 4u);
    for (size_t i = 0; i < ring.size(); ++i) legs.push_back({ring[i], ring[(i + 1) % ring.size()]});
  }
  auto count = [&](float x, float z, Vec3 dir) {
    return std::count_if(legs.begin(), legs.end(), [&](const Leg& l) { return l.Covers(x, z, dir); });
  };
  const float pitch = content::CityLevel::BlockPitch;
  const float z0 = content::CityLevel::StartZ - 2 * pitch;
  const float wallX = content::CityLevel::WallCenter.x, wallZ = content::CityLevel::WallCenter.z;
  int checked = 0;
  // Streets along z, mid-block between each pair of cross streets.
  for (int i = -2; i <= 2; ++i) {
    float x = content::CityLevel::AvenueX + pitch * i;
    float off = i == 0 ? content::CityTraffic::AvenueLaneOffset : content::CityTraffic::LaneOffset;
    for (float z = z0 + pitch / 2; z < content::CityLevel::AvenueEndZ - pitch; z += pitch) {
      // The walled street and its neighbour have no lanes for the blocks around the wall:
      // a ring there would have to run through it.
      if (x - wallX < pitch + 1 && z > wallZ - pitch && z < wallZ + 2 * pitch) continue;
      // The ring round the outer lanes is split there too: the east street's north lane
      // pauses for the same blocks.
      bool outerSplit = i == 2 && z > wallZ - pitch && z < wallZ + 2 * pitch;
      if (!outerSplit) {
        EXPECT_EQ(count(x + off, z, Vec3::Forward()), 1) << "north on x " << x << " at z " << z;
        ++checked;
      }
      EXPECT_EQ(count(x - off, z, Vec3::Back()), 1) << "south on x " << x << " at z " << z;
      ++checked;
    }
  }
  EXPECT_GT(checked, 300);
  for (const Leg& l : legs) {
    bool alongZ = std::abs(l.a.x - l.b.x) < 0.01f;
    bool crossesWall = alongZ && std::abs(l.a.x - wallX) < 6 && std::min(l.a.z, l.b.z) < wallZ + 1 &&
                       std::max(l.a.z, l.b.z) > wallZ - 1;
    EXPECT_FALSE(crossesWall) << "a lane through the wall at x " << l.a.x;
  }
  // The first and last cross streets carry both directions from end to end.
  float last = z0 + pitch * std::floor((content::CityLevel::AvenueEndZ - z0) / pitch);
  for (float z : {z0, last})
    for (float x = content::CityLevel::AvenueX - 1.5f * pitch; x < content::CityLevel::AvenueX + 2 * pitch; x += pitch) {
      EXPECT_EQ(count(x, z - content::CityTraffic::LaneOffset, Vec3::Right()), 1) << "east at z " << z;
      EXPECT_EQ(count(x, z + content::CityTraffic::LaneOffset, Vec3::Left()), 1) << "west at z " << z;
    }
}

}  // namespace
