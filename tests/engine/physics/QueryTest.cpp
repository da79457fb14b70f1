/*
 * Checks the questions put to the physics world: raycasts, sphere casts, sphere overlaps, the
 * penetration of two colliders and rays built from screen points. Boxes stand at round positions,
 * so the expected values follow from centre and half size: a box of size 2 at z = 10 has its front
 * face at 9. Many queries run right after the objects are created, without a step in between.
 * Tests that use bodies or move a collider first run a step or sync the transforms.
 */
#include <cmath>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ray.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

class QueryTest : public PhysicsTest {
 protected:
  // There is no RigidBody, so the box is static and a hit on it has no body. Layer 0 and a solid
  // collider are the defaults.
  SceneObject& StaticBox(const Vec3& at, const Vec3& size, const char* name, int layer = 0, bool trigger = false) {
    auto& o = SceneObject::Create(name);
    o.GetTransform().SetPosition(at);
    o.SetLayer(layer);
    auto& c = o.AddComponent<BoxCollider>();
    c.SetSize(size);
    c.SetIsTrigger(trigger);
    return o;
  }
};

}  // namespace

TEST_F(QueryTest, RaycastReportsTheNearestHit) {
  StaticBox({0, 0, 10}, {2, 2, 2}, "Near");
  StaticBox({0, 0, 20}, {2, 2, 2}, "Far");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.Object()->Name(), "Near");
  EXPECT_NEAR(hit.Distance, 9, 1e-3f);
  EXPECT_NEAR(hit.Point.z, 9, 1e-3f);
  EXPECT_NEAR(hit.Normal.z, -1, 1e-3f);
  EXPECT_EQ(hit.Body(), nullptr);
  // This overload takes the greatest distance in place of a hit. 8.9 ends just short of the face
  // at 9.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 8.9f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100.f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.f));  // no direction, no hit
}

TEST_F(QueryTest, RaycastHonoursLayerMaskAndTriggerChoice) {
  int road = LayerMask::NameToLayer("Road");
  StaticBox({0, 0, 5}, {2, 2, 2}, "Volume", 0, true);
  StaticBox({0, 0, 10}, {2, 2, 2}, "Wall", 0);
  StaticBox({0, 0, 15}, {2, 2, 2}, "Road", road);
  StaticBox({0, 0, 3}, {2, 2, 0.2f}, "Hidden", 2);  // "Ignore Raycast"
  // Along the ray the front faces are Hidden at 2.9, Volume at 4, Wall at 9 and Road at 14. Each
  // row names the nearest one that its mask and trigger choice let through; the default mask
  // leaves out Hidden's layer 2.
  struct Case {
    int mask;
    QueryTriggerInteraction triggers;
    const char* expected;
  } cases[] = {
      {Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "Volume"},
      {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, "Wall"},
      {Physics::AllLayers, QueryTriggerInteraction::Ignore, "Hidden"},
      {LayerMask::GetMask("Road"), QueryTriggerInteraction::Collide, "Road"},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.expected);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, c.mask, c.triggers));
    EXPECT_EQ(hit.Object()->Name(), c.expected);
  }
  // Changes the setting that UseGlobal refers to. The call below passes no trigger choice, so it
  // now goes through Volume and reaches Wall.
  Physics::SetQueriesHitTriggers(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.Object()->Name(), "Wall");
}

TEST_F(QueryTest, RaycastAllIsNearestFirstOnePerCollider) {
  // Created from far to near, so the expected order cannot come from the order of creation.
  StaticBox({0, 0, 20}, {2, 2, 2}, "C");
  StaticBox({0, 0, 10}, {2, 2, 2}, "B");
  StaticBox({0, 0, 5}, {2, 2, 2}, "A");
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].Object()->Name(), "A");
  EXPECT_EQ(hits[1].Object()->Name(), "B");
  EXPECT_EQ(hits[2].Object()->Name(), "C");
}

TEST_F(QueryTest, RayFromInsideAConvexColliderDoesNotHitIt) {
  // The ray starts at the centre of this box. Its far face at z = 1 must not count as a hit on the
  // way out.
  StaticBox({0, 0, 0}, {2, 2, 2}, "Around");
  StaticBox({0, 0, 10}, {2, 2, 2}, "Ahead");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.Object()->Name(), "Ahead");
}

TEST_F(QueryTest, RayFindsTheRightPartOfACompoundBody) {
  auto& car = Box({0, 0, 0}, {2, 1, 4}, 1000, "Car");
  car.GetComponent<RigidBody>()->SetUseGravity(false);
  auto& roof = SceneObject::Create("Roof", &car.GetTransform());
  roof.GetTransform().SetLocalPosition({0, 1, 0});
  roof.AddComponent<BoxCollider>().SetSize({1.5f, 1, 2});
  // The roof's layer differs from that of the body's object. The second ray, masked to Default,
  // passes the roof, so the mask looks at the collider's own object and not at the body's.
  roof.SetLayer(LayerMask::NameToLayer("Car"));
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.Object()->Name(), "Roof");
  EXPECT_EQ(hit.Body(), car.GetComponent<RigidBody>());
  // The roof is centred at y = 1 and is 1 high, so its top is at 1.5. The car's own box ends at
  // 0.5, which the masked ray finds below.
  EXPECT_NEAR(hit.Point.y, 1.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, LayerMask::GetMask("Default")));
  EXPECT_EQ(hit.Object()->Name(), "Car");
  EXPECT_NEAR(hit.Point.y, 0.5f, 1e-3f);
}

TEST_F(QueryTest, SphereCastFromInsideDoesNotHitItsOwnBody) {
  // A bike-like body: the cast starts inside its own collider.
  auto& bike = Box({0, 1, 0}, {0.5f, 1, 2}, 200, "Bike");
  bike.GetComponent<RigidBody>()->SetUseGravity(false);
  StaticBox({0, 1, 8}, {4, 4, 1}, "Wall");
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.2f, {0, 0, 1}, hit, 20));
  EXPECT_EQ(hit.Object()->Name(), "Wall");
  // The wall's front face is at 8 - 0.5 = 7.5. Distance is how far the sphere's centre travels,
  // 7.5 - 0.2 = 7.3, while Point lies on the wall itself.
  EXPECT_NEAR(hit.Distance, 7.5f - 0.2f, 0.02f);
  EXPECT_NEAR(hit.Point.z, 7.5f, 0.02f);
  EXPECT_NEAR(hit.Normal.z, -1, 1e-3f);
  // Backwards it starts inside the bike and nothing else is there.
  EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, 0.2f, {0, 0, -1}, hit, 20));
  // With the bike as the ignored caster, a cast from outside it passes through it too.
  ASSERT_TRUE(Physics::SphereCast({0, 1, -5}, 0.2f, {0, 0, 1}, hit, 20, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::UseGlobal, &bike));
  EXPECT_EQ(hit.Object()->Name(), "Wall");
  // The same cast without the ignored object stops at the bike, which shows that the argument made
  // the difference.
  ASSERT_TRUE(Physics::SphereCast({0, 1, -5}, 0.2f, {0, 0, 1}, hit, 20));
  EXPECT_EQ(hit.Object()->Name(), "Bike");
}

TEST_F(QueryTest, SphereCastHitsWhatTheRayMisses) {
  // The box spans x from 0.3 to 1.3. The ray along x = 0 misses it by 0.3, while a sphere of
  // radius 0.5 reaches it.
  StaticBox({0.8f, 0, 10}, {1, 1, 1}, "Beside");
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.Object()->Name(), "Beside");
}

TEST_F(QueryTest, OverlapSphereListsTouchingCollidersInCreationOrder) {
  StaticBox({3, 0, 0}, {1, 1, 1}, "B");
  StaticBox({-3, 0, 0}, {1, 1, 1}, "A");
  StaticBox({10, 0, 0}, {1, 1, 1}, "Far");
  StaticBox({0, 0, 0}, {1, 1, 1}, "Volume", 0, true);
  // The near faces of B and A are 2.5 away, just inside 2.6, while Far begins at 9.5. The trigger
  // is listed too unless the call asks to ignore triggers.
  auto found = Physics::OverlapSphere({0, 0, 0}, 2.6f);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0]->GetSceneObject().Name(), "B");
  EXPECT_EQ(found[1]->GetSceneObject().Name(), "A");
  EXPECT_EQ(found[2]->GetSceneObject().Name(), "Volume");
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.6f, Physics::AllLayers, QueryTriggerInteraction::Ignore).size(), 2u);
  EXPECT_TRUE(Physics::CheckSphere({10, 0, 0}, 0.6f));
  EXPECT_FALSE(Physics::CheckSphere({20, 0, 0}, 1.f));
}

TEST_F(QueryTest, ComputePenetrationGivesTheShortestWayOut) {
  auto& a = StaticBox({0, 0, 0}, {2, 2, 2}, "A");
  // The overlap is 2 - 1.5 = 0.5 along x, 1.8 along y and 2 along z, so x is the shortest way out.
  auto& b = StaticBox({1.5f, 0.2f, 0}, {2, 2, 2}, "B");
  auto& ca = *a.GetComponent<BoxCollider>();
  auto& cb = *b.GetComponent<BoxCollider>();
  Vec3 dir;
  float dist = 0;
  ASSERT_TRUE(Physics::ComputePenetration(ca, cb, dir, dist));
  EXPECT_NEAR(dir.x, -1, 1e-3f);  // move a towards -x
  EXPECT_NEAR(dist, 0.5f, 1e-3f);
  // The direction is the one in which the first collider must move, so swapping the two turns it
  // round.
  ASSERT_TRUE(Physics::ComputePenetration(cb, ca, dir, dist));
  EXPECT_NEAR(dir.x, 1, 1e-3f);
  // At other poses: apart, then overlapping along z.
  EXPECT_FALSE(Physics::ComputePenetration(ca, {0, 0, 0}, Quat::Identity(), cb, {5, 0, 0}, Quat::Identity(), dir, dist));
  // The poses passed in replace those of the objects. The boxes now overlap by 2 - 1.8 = 0.2 along
  // z, and a has to move back.
  ASSERT_TRUE(Physics::ComputePenetration(ca, {0, 0, 0}, Quat::Identity(), cb, {0, 0, 1.8f}, Quat::Identity(), dir, dist));
  EXPECT_NEAR(dir.z, -1, 1e-3f);
  EXPECT_NEAR(dist, 0.2f, 1e-3f);
}

TEST_F(QueryTest, MeshColliderIsHitFromBothSides) {
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->AddQuad({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5});
  auto& floor = SceneObject::Create("Floor");
  floor.AddComponent<MeshCollider>().SetMesh(mesh);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.Distance, 3, 1e-4f);
  // Only the axis of the normal is checked; its sign is left open.
  EXPECT_NEAR(std::fabs(hit.Normal.y), 1, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({0, -3, 0}, {0, 1, 0}, hit));
  EXPECT_NEAR(hit.Distance, 3, 1e-4f);
  // The same mesh scaled (mirrored in x) covers twice the ground.
  auto& wide = SceneObject::Create("Wide Floor");
  wide.GetTransform().SetPosition({100, 0, 0});
  // The quad's half size grows from 5 to 10, so it covers x from 90 to 110. The ray at (108, 8)
  // hits only if the scale is applied, and the one at 112 is outside. The negative x mirrors the
  // triangles, which must not make them disappear.
  wide.GetTransform().SetLocalScale({-2, 1, 2});
  wide.AddComponent<MeshCollider>().SetMesh(mesh);
  EXPECT_TRUE(Physics::Raycast({108, 3, 8}, {0, -1, 0}, hit));
  EXPECT_FALSE(Physics::Raycast({112, 3, 0}, {0, -1, 0}, hit));
  EXPECT_FALSE(Physics::Raycast({6, 3, 0}, {0, -1, 0}, hit)) << "the unscaled one keeps its size";
  // A broken mesh is reported and collides with nothing.
  auto bad = std::make_shared<TriangleMesh>();
  // There is one vertex, but the indices also name 1 and 2, which do not exist.
  bad->Vertices = {{0, 0, 0}};
  bad->Indices = {0, 1, 2};
  auto& broken = SceneObject::Create("Broken");
  broken.GetTransform().SetPosition({0, 10, 0});
  broken.AddComponent<MeshCollider>().SetMesh(bad);
  EXPECT_FALSE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit, 9.5f));
  EXPECT_TRUE(LogContains("no valid mesh"));
}

TEST_F(QueryTest, MovedStaticColliderIsFoundWhereItIsAfterSync) {
  auto& box = StaticBox({0, 0, 10}, {2, 2, 2}, "Door");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box.GetTransform().SetPosition({0, 0, 20});
  // Brings the changed transform into the physics world without running a step. The scale change
  // further down relies on a step instead.
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.Distance, 19, 1e-3f);
  box.GetTransform().SetLocalScale({1, 1, 4});  // now 8 deep: front face at 16
  Steps(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.Distance, 16, 1e-3f);
}

TEST_F(QueryTest, ScreenPointToRayGoesThroughThePoint) {
  ScreenRayCamera cam;
  cam.Position = {0, 2, -10};
  cam.ViewSize = {800, 600};
  // Half of 90 degrees is 45, whose tangent is 1. One unit ahead the view is therefore 1 high and
  // 800 / 600 = 4/3 wide on each side of the centre, which gives the angles expected below.
  cam.VerticalFieldOfView = 90;
  Ray centre = ScreenPointToRay(cam, {400, 300});
  EXPECT_NEAR(centre.Direction.z, 1, 1e-5f);
  // The ray starts on the near plane, not at the camera's position.
  EXPECT_NEAR(centre.Origin.z, -10 + cam.NearClip, 1e-5f);
  // Screen y counts upwards, so 600 is the top edge and 0 the bottom.
  Ray top = ScreenPointToRay(cam, {400, 600});  // top edge: 45 degrees up
  EXPECT_NEAR(Vec3::Angle(top.Direction, {0, 0, 1}), 45, 1e-3f);
  EXPECT_GT(top.Direction.y, 0);
  Ray right = ScreenPointToRay(cam, {800, 300});
  EXPECT_NEAR(std::atan2(right.Direction.x, right.Direction.z), std::atan(4.f / 3.f), 1e-4f);
  cam.Orthographic = true;
  // Without perspective the direction stays the same and the origin moves instead.
  // OrthographicSize is half the view's height, so the top right corner lies that far up and 4/3
  // of it to the right.
  Ray ortho = ScreenPointToRay(cam, {800, 600});
  EXPECT_NEAR(ortho.Direction.z, 1, 1e-5f);
  EXPECT_NEAR(ortho.Origin.x, cam.OrthographicSize * 800.f / 600.f, 1e-4f);
  EXPECT_NEAR(ortho.Origin.y, 2 + cam.OrthographicSize, 1e-4f);
  // The target is centred at the camera's height of 2, straight ahead, so the centre ray made
  // earlier has to hit it.
  StaticBox({0, 2, 5}, {1, 1, 1}, "Target");
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(centre, hit));
}
