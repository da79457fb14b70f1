// The authored missions of the city: every leg of every set starts and ends on a road
// and clear of buildings, every set's spawn marker exists, the random missions find
// pickup points of every cargo kind and house delivery points, and only the bike meets
// the mission volumes.
#include <gtest/gtest.h>

#include "city/missions/MissionMarkers.h"
#include "city/missions/MissionServices.h"
#include "city/streaming/WorldManager.h"
#include "content/CityWorld.h"
#include "content/MissionContent.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "tests/content/MissionTestSupport.h"

namespace {

using namespace Game::Missions;
using engine::Vec3;

class MissionContentTest : public mission_test::MissionTest {
 protected:
  // "Road" when a street lies under the point and no building stands over it.
  // The streamed chunk under a point, loaded as a rider close by would load it.
  void StreamIn(const Vec3& at) {
    auto* world = engine::FindObjectOfType<taWorldManager::WorldManager>();
    ASSERT_NE(world, nullptr);
    int i, j;
    content::CityWorld::ChunkAt(at.x, at.z, i, j);
    taWorldManager::SceneField chunk(content::CityWorld::ChunkName(i, j));
    world->LoadScene(chunk);
    for (int n = 0; n < 100 && !taWorldManager::WorldManager::CheckSceneIsLoaded(chunk); ++n) Frames(1);
  }
  static std::string Under(const Vec3& at) {
    auto below = [&](const char* layer) {
      return engine::Physics::Raycast(at + Vec3::Up() * 60, Vec3::Down(), 90, engine::LayerMask::GetMask({layer}),
                                      engine::QueryTriggerInteraction::Ignore);
    };
    if (below("Building")) return "Building";
    return below("Road") ? "Road" : "";
  }
};

TEST_F(MissionContentTest, EveryLegRunsBetweenRoadsAndEverySetHasItsStart) {
  StartStory(1);
  ASSERT_EQ(Under({47, 1.5f, 425}), "Building") << "the probe sees a block's building";
  ASSERT_EQ(Under({12, 1.5f, 100}), "Road") << "and the avenue";
  const auto& sets = Host()->MissionLoader->MissionSets;
  ASSERT_EQ(sets.size(), 5u);
  for (const auto& set : sets) {
    auto* spawn = FindSpawnPosition(set.SpawnPositionId);
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->ID, set.SpawnPositionId) << set.MissionName;
    EXPECT_EQ(Under(spawn->GetTransform().Position()), "Road") << set.MissionName << " start";
    for (const auto& leg : set.Missions) {
      EXPECT_EQ(Under(leg.PickupPosition), "Road") << set.MissionName << " leg " << leg.Info.MissionNumber;
      EXPECT_EQ(Under(leg.DeliveryPosition), "Road") << set.MissionName << " leg " << leg.Info.MissionNumber;
      EXPECT_FALSE(leg.Info.PickupItemName.empty());
      EXPECT_GT(leg.Info.MissionTimeLimitInSeconds, 0);
    }
  }
}

TEST_F(MissionContentTest, RandomMissionsFindPointsOfEveryCargoKindOnTheRoads) {
  StartStory(std::nullopt);
  for (auto c : kAllContents) {
    if (c == MissionCheckpointContent::House) continue;
    auto points = FindCheckpointsOfType::GetList(MissionCheckpointType::Pickup, c, 5);
    EXPECT_GE(points.size(), 1u) << ContentName(c);
    for (auto* p : points) {
      StreamIn(p->GetTransform().Position());
      EXPECT_EQ(Under(p->GetTransform().Position()), "Road") << ContentName(c);
    }
  }
  auto houses = FindCheckpointsOfType::GetList(MissionCheckpointType::Delivery, MissionCheckpointContent::House, 50);
  EXPECT_GE(houses.size(), 10u);
  for (auto* p : houses) {
    StreamIn(p->GetTransform().Position());
    EXPECT_EQ(Under(p->GetTransform().Position()), "Road") << p->GetTransform().Position().x;
  }
  for (int group = 0; group <= 5; ++group)
    EXPECT_NE(FindCheckpointsOfType::GetRandom(MissionCheckpointType::Pickup, static_cast<MissionContentMain>(group)),
              nullptr);
}

TEST_F(MissionContentTest, OnlyTheBikeMeetsTheMissionVolumes) {
  StartStory(1);
  int layer = content::MissionContent::TriggerLayer();
  EXPECT_EQ(Leg(0)->Pickup->GetSceneObject().Layer(), layer);
  for (const char* other : {"Default", "Player", "Car", "Rider", "Trigger", "Road"})
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(layer, engine::LayerMask::NameToLayer(other))) << other;
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(layer, engine::LayerMask::NameToLayer("Bike")));
}

}  // namespace
