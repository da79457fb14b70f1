// Pairs that go on across sleep, and static colliders merged into the level's chunks:
// each still answers queries and callbacks as itself (layer, tag, material).
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// Counts every callback by "<event> <other object's name>".
struct Tally : Component {
  std::vector<std::string>* log = nullptr;
  std::string prefix;
  void Rec(const char* what, const Collider& other) {
    log->push_back(prefix + what + " " + other.GetSceneObject().Name());
  }
  void OnTriggerEnter(Collider& o) override { Rec("TriggerEnter", o); }
  void OnTriggerStay(Collider& o) override { Rec("TriggerStay", o); }
  void OnTriggerExit(Collider& o) override { Rec("TriggerExit", o); }
  void OnCollisionEnter(const Collision& c) override { Rec("CollisionEnter", *c.OtherCollider); }
  void OnCollisionStay(const Collision& c) override { Rec("CollisionStay", *c.OtherCollider); }
  void OnCollisionExit(const Collision& c) override { Rec("CollisionExit", *c.OtherCollider); }
};

class StaticChunkTest : public PhysicsTest {
 protected:
  std::vector<std::string> log;

  void Listen(SceneObject& o, const std::string& prefix = "") {
    auto& t = o.AddComponent<Tally>();
    t.log = &log;
    t.prefix = prefix;
  }
  int Count(const std::string& entry) const {
    int n = 0;
    for (auto& l : log)
      if (l == entry) ++n;
    return n;
  }
  SceneObject& StaticBox(const Vec3& at, const Vec3& size, const char* name) {
    auto& o = SceneObject::Create(name);
    o.GetTransform().SetPosition(at);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
  }
  // The 4 x 2 x 4 trigger over the ground's middle, listened to.
  SceneObject& Volume(int layer = 0) {
    auto& v = StaticBox({0, 1, 0}, {4, 2, 4}, "Volume");
    v.SetLayer(layer);
    v.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Listen(v);
    return v;
  }
  // Steps until the body sleeps (at most seconds); true if it did.
  bool SleepsWithin(RigidBody& rb, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / Dt) && !rb.IsSleeping(); ++i) Steps(1);
    return rb.IsSleeping();
  }
};

}  // namespace

TEST_F(StaticChunkTest, TriggerEnterStayExitOnceEachAlsoWhenTheBodySleepsInsideAndWakes) {
  Ground();
  Volume();
  auto& box = Box({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 1, "Box");
  auto* rb = box.GetComponent<RigidBody>();
  ASSERT_TRUE(SleepsWithin(*rb, 6));
  log.clear();
  Steps(50);  // asleep inside: one stay a step, nothing else
  EXPECT_EQ(Count("TriggerStay Box"), 50);
  EXPECT_EQ(Count("TriggerEnter Box") + Count("TriggerExit Box"), 0);
  // Woken and pushed out along +x: the pair goes on, then ends once.
  log.clear();
  rb->SetUseGravity(false);
  rb->SetVelocity({5, 0, 0});
  Steps(60);
  EXPECT_EQ(Count("TriggerEnter Box"), 0);
  EXPECT_EQ(Count("TriggerExit Box"), 1);
  EXPECT_GT(Count("TriggerStay Box"), 0);
  EXPECT_GT(box.GetTransform().Position().x, 3.f);

  // And a body that falls through from above and sleeps inside enters exactly once.
  Fresh();
  log.clear();
  Ground();
  Volume();
  auto& faller = Box({0, 5, 0}, {0.5f, 0.5f, 0.5f}, 1, "Faller");
  ASSERT_TRUE(SleepsWithin(*faller.GetComponent<RigidBody>(), 8));
  Steps(20);
  EXPECT_EQ(Count("TriggerEnter Faller"), 1);
  EXPECT_EQ(Count("TriggerExit Faller"), 0);
}

TEST_F(StaticChunkTest, ASleeperKeepsItsContactWhenANeighbourInItsChunkGoes) {
  Ground();
  auto& post = StaticBox({3, 0.5f, 0}, {0.2f, 1, 0.2f}, "Post");
  auto& box = Box({0, 0.5f, 0}, {1, 1, 1}, 1, "Box");
  Listen(box);
  auto* rb = box.GetComponent<RigidBody>();
  ASSERT_TRUE(SleepsWithin(*rb, 6));
  log.clear();
  post.GetComponent<BoxCollider>()->SetEnabled(false);  // its chunk is rebuilt
  Steps(5);
  Destroy(post);
  Steps(5);
  EXPECT_EQ(Count("CollisionStay Ground"), 10);
  EXPECT_EQ(Count("CollisionExit Ground") + Count("CollisionEnter Ground"), 0);
  EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(StaticChunkTest, MergedStaticsAnswerAsThemselvesWithTheirLayerTagAndMaterial) {
  int wall = 20;
  // Two boxes side by side in one chunk, on different layers and with different tags.
  auto& left = StaticBox({-1, 0.5f, 10}, {1, 1, 1}, "Left");
  left.SetLayer(wall);
  left.SetTag("SmallObject");
  auto& right = StaticBox({1, 0.5f, 10}, {1, 1, 1}, "Right");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-1, 0.5f, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.Object(), &left);
  EXPECT_EQ(hit.Object()->Tag(), "SmallObject");
  EXPECT_NEAR(hit.Distance, 9.5f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({-1, 0.5f, 0}, {0, 0, 1}, hit, 100, ~(1 << wall)));  // masked out
  ASSERT_TRUE(Physics::Raycast({1, 0.5f, 0}, {0, 0, 1}, hit, 100, ~(1 << wall)));
  EXPECT_EQ(hit.Object(), &right);
  RaycastHit swept;
  ASSERT_TRUE(Physics::SphereCast({1, 0.5f, 0}, 0.25f, {0, 0, 1}, swept));
  EXPECT_EQ(swept.Object(), &right);
  EXPECT_NEAR(swept.Distance, 9.25f, 1e-3f);
  auto overlaps = Physics::OverlapSphere({0, 0.5f, 10}, 1.2f);
  ASSERT_EQ(overlaps.size(), 2u);
  EXPECT_EQ(&overlaps[0]->GetSceneObject(), &left);
  EXPECT_EQ(&overlaps[1]->GetSceneObject(), &right);

  // A ball dropped on each pad: only the bouncy one sends it back up; each pad hears
  // of its own ball.
  auto bouncy = std::make_shared<PhysicMaterial>();
  bouncy->Bounciness = 1;
  bouncy->BounceCombine = PhysicMaterialCombine::Maximum;
  auto& padA = StaticBox({-5, -0.5f, 0}, {2, 1, 2}, "Bouncy Pad");
  padA.GetComponent<BoxCollider>()->SetMaterial(bouncy);
  auto& padB = StaticBox({5, -0.5f, 0}, {2, 1, 2}, "Plain Pad");
  Listen(padA, "A: ");
  Listen(padB, "B: ");
  auto ball = [&](const Vec3& at, const char* name) -> SceneObject& {
    auto& o = SceneObject::Create(name);
    o.GetTransform().SetPosition(at);
    o.AddComponent<SphereCollider>().SetRadius(0.25f);
    o.AddComponent<RigidBody>().SetMass(1);
    return o;
  };
  auto& ballA = ball({-5, 2, 0}, "Ball A");
  auto& ballB = ball({5, 2, 0}, "Ball B");
  float peakA = 0, peakB = 0;
  bool landed = false;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    if (Count("A: CollisionEnter Ball A") > 0) landed = true;
    if (landed) {
      peakA = std::max(peakA, ballA.GetTransform().Position().y);
      peakB = std::max(peakB, ballB.GetTransform().Position().y);
    }
  }
  EXPECT_GE(Count("A: CollisionEnter Ball A"), 1);
  EXPECT_GE(Count("B: CollisionEnter Ball B"), 1);
  EXPECT_EQ(Count("A: CollisionEnter Ball B") + Count("B: CollisionEnter Ball A"), 0);
  EXPECT_GT(peakA, 1.f);
  EXPECT_LT(peakB, 0.5f);
}

TEST_F(StaticChunkTest, AQueryOnOneLayerSkipsChunksWithoutItAndSeesALayerChangeAtOnce) {
  const int cars = 21, road = 22;
  // A long street (its own wider cell) and a small kerb box beside it, both merged.
  auto& street = StaticBox({0, -0.25f, 0}, {8, 0.5f, 600}, "Street");
  street.SetLayer(road);
  auto& kerb = StaticBox({6, 0.25f, 20}, {1, 0.5f, 1}, "Kerb");
  kerb.SetLayer(road);
  Steps(1);
  struct Case {
    const char* what;
    Vec3 at;
    float radius;
    int mask;
    const char* expect;  // nullptr: nothing
  };
  const Case cases[] = {
      {"street, road mask", {0, 0, 250}, 1, 1 << road, "Street"},
      {"street, car mask", {0, 0, 250}, 1, 1 << cars, nullptr},
      {"kerb, road mask", {6, 0.25f, 20}, 0.3f, 1 << road, "Kerb"},
      {"kerb, car mask", {6, 0.25f, 20}, 0.3f, 1 << cars, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto found = Physics::OverlapSphere(c.at, c.radius, c.mask);
    bool expected = c.expect != nullptr;
    ASSERT_EQ(found.size(), expected ? 1u : 0u);
    if (expected) {
      EXPECT_EQ(found[0]->GetSceneObject().Name(), c.expect);
    }
    RaycastHit hit;
    EXPECT_EQ(Physics::SphereCast(c.at + Vec3{0, 3, 0}, 0.2f, {0, -1, 0}, hit, 10, c.mask), expected);
  }
  // The kerb turns into a parked car's layer: a query right away finds it on that layer.
  kerb.SetLayer(cars);
  auto found = Physics::OverlapSphere({6, 0.25f, 20}, 0.3f, 1 << cars);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found[0]->GetSceneObject(), &kerb);
  Steps(1);
  EXPECT_EQ(Physics::OverlapSphere({6, 0.25f, 20}, 0.3f, 1 << cars).size(), 1u);
  EXPECT_TRUE(Physics::OverlapSphere({6, 0.25f, 20}, 0.3f, 1 << road).empty());
}

// A body asleep for a while is passed over by the step until something concerns it: each
// way of moving it wakes it, and its pairs go on meanwhile, one stay a step.
TEST_F(StaticChunkTest, ALongSleeperWakesForEachWayOfMovingItAndKeepsItsPairsMeanwhile) {
  const int volumeLayer = 23, boxLayer = 24;
  constexpr int Any = -1;
  struct Case {
    const char* what;
    std::function<void(SceneObject& box, SceneObject& ground)> act;
    std::function<void(const Vec3& position)> expect;
    bool atOnce;  // awake after the next step
    int triggerExits, groundEnters, groundExits;  // Any: not looked at
  };
  const Case cases[] = {
      {"a rolling ball hits it",
       [](SceneObject&, SceneObject&) {
         auto& ball = SceneObject::Create("Ball");
         ball.GetTransform().SetPosition({-1.5f, 0.25f, 0});
         ball.AddComponent<SphereCollider>().SetRadius(0.25f);
         auto& rb = ball.AddComponent<RigidBody>();
         rb.SetMass(1);
         rb.SetVelocity({3, 0, 0});
       },
       [](const Vec3& p) { EXPECT_GT(p.x, 0.03f); }, false, 0, Any, Any},
      {"its velocity is set",
       [](SceneObject& box, SceneObject&) { box.GetComponent<RigidBody>()->SetVelocity({6, 0, 0}); },
       [](const Vec3& p) { EXPECT_GT(p.x, 2.f); }, true, 1, Any, Any},
      {"a force pushes it",
       [](SceneObject& box, SceneObject&) { box.GetComponent<RigidBody>()->AddForce({150, 0, 0}); },
       [](const Vec3& p) { EXPECT_GT(p.x, 0.3f); }, true, 0, Any, Any},
      {"its position is written",
       [](SceneObject& box, SceneObject&) { box.GetTransform().SetPosition({1, 1.5f, 0}); },
       [](const Vec3& p) {
         EXPECT_NEAR(p.x, 1.f, 0.05f);
         EXPECT_NEAR(p.y, 0.25f, 0.03f);  // fell back onto the ground
       },
       true, 0, 1, 1},
      {"the ground under it goes",  // a destroyed collider's pairs end silently
       [](SceneObject&, SceneObject& ground) { Destroy(ground); },
       [](const Vec3& p) { EXPECT_LT(p.y, -1.f); }, true, 1, 0, 0},
      {"its layer stops meeting the volume",
       [&](SceneObject& box, SceneObject&) {
         LayerCollisionMatrix::SetIgnore(boxLayer, volumeLayer, true);
         box.SetLayer(boxLayer);
       },
       [](const Vec3& p) { EXPECT_NEAR(p.y, 0.25f, 0.03f); }, true, 1, Any, Any},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    log.clear();
    auto& ground = Ground();
    Volume(volumeLayer);
    auto& box = Box({0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, 1, "Box");
    Listen(box);
    auto* rb = box.GetComponent<RigidBody>();
    ASSERT_TRUE(SleepsWithin(*rb, 6));
    Steps(5);  // long enough asleep to be passed over
    log.clear();
    const Vec3 rest = box.GetTransform().Position();
    Steps(30);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(box.GetTransform().Position(), rest);
    EXPECT_EQ(Count("TriggerStay Box"), 30);     // the volume hears it
    EXPECT_EQ(Count("TriggerStay Volume"), 30);  // and it hears the volume
    EXPECT_EQ(Count("CollisionStay Ground"), 30);
    EXPECT_EQ(log.size(), 90u);  // nothing else
    log.clear();
    c.act(box, ground);
    Steps(1);
    if (c.atOnce) {
      EXPECT_FALSE(rb->IsSleeping());
    }
    Steps(59);
    c.expect(box.GetTransform().Position());
    EXPECT_EQ(Count("TriggerEnter Box"), 0);  // inside until it was moved
    EXPECT_EQ(Count("TriggerExit Box"), c.triggerExits);
    if (c.groundEnters != Any) {
      EXPECT_EQ(Count("CollisionEnter Ground"), c.groundEnters);
    }
    if (c.groundExits != Any) {
      EXPECT_EQ(Count("CollisionExit Ground"), c.groundExits);
    }
  }
}
