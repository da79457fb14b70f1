// The humanoid rider on a real bike on the ground: seated with hands on the bars and
// feet on the pegs, thrown off as a ragdoll of jointed bodies by a crash (falling under
// gravity onto the road, holding together), and put back by ResetRider.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "bike/input/BikeInput.h"
#include "bike/rider/BikeRiderSetup.h"
#include "bike/rider/VelkoRagdoll.h"
#include "bike/vehicle/VelkoBike.h"
#include "content/BikeTemplates.h"
#include "content/RiderTemplates.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ik/BipedIK.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody.h"
#include "framework/injection/Container.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vec3;

// Seats a rider on a bike standing on a flat road and follows it through a crash and a reset. Each
// test starts from the same pose: SetUp builds the road, the bike under World and the rider's
// mount, then runs 20 frames. The tests then call the bike or the rider directly, step frames
// where physics or posing must catch up, and compare bone positions with the mount's targets or
// the road. Bones are found by name below Rider, so the lookups work only while the rider exists.
class RiderRagdollTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    taJect::Container::Initialize();
    taJect::Container::Bind<BikeInput>().To(&Input);
    content::RegisterBikeTemplates();
    content::RegisterRiderTemplates();
    auto& road = engine::SceneObject::Create("Road");
    road.SetLayer(engine::LayerMask::NameToLayer("Road"));
    // The box is 1 high and centred at -0.5, so its top face lies at y = 0 and heights in the
    // tests read as heights above the road.
    road.GetTransform().SetPosition({0, -0.5f, 0});
    road.AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});
    World = &engine::SceneObject::Create("Level");
    auto* bikeObject = engine::Instantiate("bike", &World->GetTransform());
    ASSERT_NE(bikeObject, nullptr);
    Bike = bikeObject->GetComponent<VelkoBike::VelkoBike>();
    Bike->Initialize();
    Bike->Riding = true;
    Bike->OffBike = false;
    content::AddRiderMount(*bikeObject, *Bike);
    Mount = bikeObject->GetComponentInChildren<VelkoBike::BikeRiderSetup>();
    Rider = Mount->Setup("ch01f", std::vector<std::shared_ptr<Game::Scriptables::Poses::VelkoPose>>{});
    // A fatal failure in SetUp keeps the test body from running, so the tests use Rider without
    // checking it again.
    ASSERT_NE(Rider, nullptr);
    Frames(20);
  }
  void TearDown() override {
    engine::Prefabs::Clear();
    EngineTest::TearDown();
  }
  // Searches depth first from the rider's own object and returns the first match, or nullptr. At
  // dereferences the result unchecked, so it needs a name that exists.
  engine::SceneObject* FindBone(const char* name) {
    std::function<engine::SceneObject*(engine::SceneObject&)> find = [&](engine::SceneObject& o) -> engine::SceneObject* {
      if (o.Name() == name) return &o;
      for (const auto& c : o.Children())
        if (auto* f = find(*c)) return f;
      return nullptr;
    };
    return find(Rider->GetSceneObject());
  }
  Vec3 At(const char* bone) { return FindBone(bone)->GetTransform().Position(); }

  BikeInput Input;
  engine::SceneObject* World = nullptr;
  VelkoBike::VelkoBike* Bike = nullptr;
  VelkoBike::BikeRiderSetup* Mount = nullptr;
  VelkoBike::VelkoRagdoll* Rider = nullptr;
};

TEST_F(RiderRagdollTest, SeatedWithHandsOnTheBarsFeetOnThePegsAndHeadUp) {
  EXPECT_EQ(Rider->RiderId, "ch01f");
  EXPECT_EQ(Rider->GetTransform().Parent(), &World->GetTransform()) << "beside the bike";
  auto* ik = Rider->_ik.Get();
  ASSERT_NE(ik, nullptr);
  for (float r : ik->Residuals()) EXPECT_LT(r, 0.03f) << "every hand and foot on its target";
  EXPECT_LT(Vec3::Distance(At("Right Hand"), Mount->RightArmPos->GetTransform().Position()), 0.03f);
  EXPECT_LT(Vec3::Distance(At("Left Foot"), Mount->LeftLegPos->GetTransform().Position()), 0.03f);
  EXPECT_LT(Vec3::Distance(At("Hips"), Mount->HipTransform->GetTransform().Position()), 0.01f);
  EXPECT_GT(At("Head").y, At("Chest").y + 0.2f);
  EXPECT_GT(At("Left Calf").z, At("Left Foot").z) << "knees forward";
  for (auto* rb : Rider->GetComponentsInChildren<engine::RigidBody>(true)) {
    EXPECT_TRUE(rb->IsKinematic()) << "carried, not simulated";
    EXPECT_FALSE(rb->Enabled());
  }
  for (auto* c : Rider->GetComponentsInChildren<engine::Collider>(true)) EXPECT_TRUE(c->IsTrigger());
}

TEST_F(RiderRagdollTest, ACrashThrowsOffARagdollThatFallsAndResetRiderPutsItBack) {
  float hipsBefore = At("Hips").y;
  Bike->Crash(true, false);
  ASSERT_TRUE(Bike->Crashed);
  EXPECT_TRUE(Rider->IsRagdoll());
  EXPECT_EQ(Rider->GetTransform().Parent(), nullptr) << "detached where it was";
  EXPECT_FALSE(Rider->_ik->Enabled());
  // The list is read again after the fall and after the reset, so ResetRider has to switch these
  // same bodies back rather than make new ones.
  auto bodies = Rider->GetComponentsInChildren<engine::RigidBody>(true);
  // Without a minimum count the loops over bodies would pass on an empty list.
  ASSERT_GE(bodies.size(), 10u);
  for (auto* rb : bodies) {
    EXPECT_FALSE(rb->IsKinematic());
    EXPECT_FLOAT_EQ(rb->Drag(), 0.5f);
    EXPECT_FLOAT_EQ(rb->AngularDrag(), 1);
  }
  for (auto* c : Rider->GetComponentsInChildren<engine::Collider>(true)) EXPECT_FALSE(c->IsTrigger());

  Frames(120);
  float hipsAfter = At("Hips").y;
  EXPECT_LT(hipsAfter, hipsBefore - 0.5f) << "fell under gravity";
  EXPECT_GT(hipsAfter, -0.05f) << "onto the road, not through it";
  // Starts well above the road so that the bodies decide the minimum; an origin may sit slightly
  // below the surface, but less than 0.1.
  float lowest = 10;
  for (auto* rb : bodies) lowest = std::min(lowest, rb->GetTransform().Position().y);
  EXPECT_GT(lowest, -0.1f);
  for (auto* joint : Rider->GetComponentsInChildren<engine::CharacterJoint>(true))
    EXPECT_LT(joint->Gap(), 0.05f) << joint->GetSceneObject().Name() << " holds together";
  // Hips and Hips Body are separate objects, so this catches a bone left behind while its body
  // falls.
  EXPECT_LT(Vec3::Distance(At("Hips"), FindBone("Hips Body")->GetTransform().Position()), 1e-3f)
      << "the bones follow the bodies";

  Bike->ResetBike();
  Rider->ResetRider(&World->GetTransform().GetSceneObject());
  EXPECT_FALSE(Rider->IsRagdoll());
  EXPECT_EQ(Rider->GetTransform().Parent(), &World->GetTransform());
  EXPECT_TRUE(Rider->_ik->Enabled());
  for (auto* rb : bodies) EXPECT_TRUE(rb->IsKinematic());
  for (auto* c : Rider->GetComponentsInChildren<engine::Collider>(true)) EXPECT_TRUE(c->IsTrigger());
  // The pose gets a few frames to return; the limit is 0.02 here, against 0.01 after SetUp's 20
  // frames.
  Frames(3);
  EXPECT_LT(Vec3::Distance(At("Hips"), Mount->HipTransform->GetTransform().Position()), 0.02f) << "back on the bike";
}

TEST_F(RiderRagdollTest, TheRiderGoesWithItsBike) {
  // The rider hangs under World beside the bike, not below it, so it does not go merely as one of
  // the bike's children.
  engine::Destroy(Bike->GetSceneObject());
  Frames(2);
  EXPECT_EQ(engine::FindObjectOfType<VelkoBike::VelkoRagdoll>(true), nullptr);
}

}  // namespace
