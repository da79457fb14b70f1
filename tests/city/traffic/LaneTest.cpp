// Lanes: the Bezier bake into a closed ring, and lanes authored with faults.
#include <gtest/gtest.h>

#include "city/traffic/Path.h"
#include "city/traffic/PathNode.h"
#include "engine/core/SceneObject.h"
#include "tests/city/traffic/TrafficTestSupport.h"

namespace {

using engine::Vec3;
using traffic_test::TrafficTest;

class LaneTest : public TrafficTest {};

// Compares each axis within 1e-4 to absorb the rounding of the curve arithmetic. The checks are
// EXPECTs, so a miss is recorded at these lines and the calling test goes on.
void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Control point A at the origin joined to B 10 m along x, both handles 4 m along z.
taTraffic::PathNode& CurveToB() {
  auto& a = engine::SceneObject::Create("A").AddComponent<taTraffic::PathNode>();
  auto& b = engine::SceneObject::Create("B").AddComponent<taTraffic::PathNode>();
  b.GetTransform().SetPosition({10, 0, 0});
  a.Connection = &b;
  a.ControlPointAOffset = {0, 0, 4};
  a.ControlPointBOffset = {0, 0, 4};
  return a;
}

// Both handles are offsets from their own point, which gives P1 and P2 below. At t = 0.5, x is 3/8
// * 10 + 1/8 * 10 = 5 and z is 3/8 * 4 + 3/8 * 4 = 3.
TEST_F(LaneTest, TheCurveIsSampledFromItsStartUpToButNotIncludingItsEnd) {
  auto& a = CurveToB();
  auto& b = *a.Connection;
  // t = 0.5: 1/8 P0 + 3/8 P1 + 3/8 P2 + 1/8 P3 with P1 = (0,0,4), P2 = (10,0,4).
  auto two = a.GetPoints(2);
  ASSERT_EQ(two.size(), 2u);
  ExpectNear(two[0], {0, 0, 0});
  ExpectNear(two[1], {5, 0, 3});
  auto four = a.GetPoints(4);
  ASSERT_EQ(four.size(), 4u);
  // With even steps the last of four samples is t = 0.75, at about (8.44, 0, 2.25), which is some
  // 2.7 m short of B. A sample at t = 1 would duplicate the next point's first one.
  for (const Vec3& p : four) EXPECT_GT(Vec3::Distance(p, b.Position()), 1.f) << "the end belongs to the next point";
  // Direction is the straight chord to the Connection, not the tangent: the curve itself leaves A
  // along z.
  EXPECT_EQ(a.Direction(), (Vec3{10, 0, 0}));
  EXPECT_TRUE(b.GetPoints(4).empty()) << "no Connection, no curve";
  EXPECT_EQ(b.Direction(), Vec3::Zero());
}

TEST_F(LaneTest, ASubNodeIsOnTheCurveWhetherOrNotThePointWasBaked) {
  auto& a = CurveToB();
  auto& b = *a.Connection;
  a.Resolution = 4;
  const auto curve = a.GetPoints(4);
  // The unbaked round has to come first, since nothing here undoes a bake. Both rounds must give
  // the same positions, and an index outside 0 to 3 falls back to the point's own position.
  for (bool baked : {false, true}) {
    if (baked) a.BakeSubNodePositions();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.GetSubNode(i), curve[static_cast<size_t>(i)]) << i << " baked " << baked;
    for (int out : {-1, 4, 99}) EXPECT_EQ(a.GetSubNode(out), a.Position()) << out << " baked " << baked;
  }
  EXPECT_EQ(b.GetSubNode(0), b.Position()) << "no Connection: the point itself";
  // A lane's bake keeps the ring only: its points hold no copy of their sub-nodes.
  auto& lane = Lane({{0, 0, 0}, {0, 0, 40}, {40, 0, 40}}, 4);
  lane.Initialize();
  for (const auto& node : lane.Nodes) EXPECT_TRUE(node->SubNodePositions.empty());
  ExpectNear(lane[1].Position, lane.Nodes[0]->GetSubNode(1));
}

TEST_F(LaneTest, BakingMakesAClosedRingInDrivingOrder) {
  auto& lane = Lane({{0, 0, 0}, {0, 0, 40}, {40, 0, 40}}, 4);
  lane.Initialize();
  ASSERT_EQ(lane.Lenght(), 12);
  for (int i = 0; i < lane.Lenght(); ++i) {
    const auto& node = lane[i];
    // The modulo closes the ring: the node after 11 is node 0. Next is compared by address, so it
    // must refer to the lane's own nodes and not to copies.
    const auto& next = lane[(i + 1) % lane.Lenght()];
    EXPECT_EQ(node.Next, &next) << i;
    ExpectNear(node.Direction, next.Position - node.Position);
    EXPECT_EQ(node.Type, taTraffic::PathNodeType::Normal);
    // Three points of resolution 4 give 12 nodes: 0 to 3 belong to point 0, 4 to 7 to point 1 and
    // 8 to 11 to point 2.
    EXPECT_EQ(lane.RawIndexOf(i), i / 4);
  }
  ExpectNear(lane[0].Position, {0, 0, 0});
  ExpectNear(lane[4].Position, {0, 0, 40});
  ExpectNear(lane[11].Direction, lane[0].Position - lane[11].Position);
  int node = -1, raw = -1;
  // The query lies about 1.4 m from the corner (40, 0, 40), which is node 8. Node 7 at (30, 0, 40)
  // is about 9 m away, so the nearest node is 8 and its control point is 8 / 4 = 2.
  lane.GetPositions({39, 0, 41}, node, raw);
  EXPECT_EQ(node, 8);
  EXPECT_EQ(raw, 2);
}

TEST_F(LaneTest, APointWithoutConnectionIsSkippedAndLogged) {
  auto& lane = Lane({{0, 0, 0}, {0, 0, 40}, {40, 0, 40}}, 4);
  lane.Nodes[1]->Connection = nullptr;
  lane.Initialize();
  // Only points 0 and 2 still have a curve, so 2 * 4 = 8 nodes remain and the last one still leads
  // back to the first.
  EXPECT_EQ(lane.Lenght(), 8);
  EXPECT_TRUE(LogContains("has no Connection; skipped"));
  EXPECT_EQ(lane[7].Next, &lane[0]);
}

TEST_F(LaneTest, ALaneWithNothingToBakeAndALevelWithoutLanesSpawnNothing) {
  auto& lane = Lane({{0, 0, 100}, {0, 0, 200}});
  // The connections go before any frame runs, because the controller bakes its lanes when it
  // starts.
  for (auto& n : lane.Nodes) n->Connection = nullptr;
  auto& controller = Controller({&lane});
  Player({0, 0, 0});
  Seconds(4);
  EXPECT_EQ(lane.Lenght(), 0);
  EXPECT_TRUE(LogContains("has no sub-nodes"));
  EXPECT_EQ(controller.CurrentActiveCarsCount, 0);
  EXPECT_TRUE(ActiveCars().empty());

  // Without clearing, messages of the first controller, which is still in the scene, would mix
  // with those of the second.
  ClearLog();
  auto& empty = engine::SceneObject::Create("Empty Traffic").AddComponent<taTraffic::TrafficController>();
  Frames(2);
  EXPECT_TRUE(LogContains("No lanes in the level"));
  EXPECT_EQ(empty.CurrentActiveCarsCount, 0);
}

}  // namespace
