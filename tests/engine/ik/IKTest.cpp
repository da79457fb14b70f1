// The limb solver (reach, out of reach, bend plane), the full-body biped (body
// effector, arms drawing the chest by their reach, rotation weight, rest pose each
// solve) and the look-at solver, on a small skeleton built in the test.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ik/BipedIK.h"
#include "engine/ik/LimbSolver.h"
#include "engine/ik/LookAtIK.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class IKTest : public testing_support::EngineTest {
 protected:
  // The position is local to the parent, so the skeletons below are written as offsets from bone
  // to bone. Without a parent it is a world position.
  SceneObject& Bone(const char* name, SceneObject* parent, Vec3 at) {
    auto& o = SceneObject::Create(name, parent ? &parent->GetTransform() : nullptr);
    o.GetTransform().SetLocalPosition(at);
    return o;
  }
  SceneObject& Point(const char* name, Vec3 at) { return Bone(name, nullptr, at); }
};

TEST_F(IKTest, ALimbReachesATargetInItsRangeAndBendsTowardItsGoal) {
  // The limb hangs straight down from y = 1 with two bones of 0.3, so it can reach 0.6 from its
  // upper joint.
  auto& upper = Bone("Upper", nullptr, {0, 1, 0});
  auto& lower = Bone("Lower", &upper, {0, -0.3f, 0});
  auto& end = Bone("End", &lower, {0, -0.3f, 0});
  Vec3 goalPoint{0, 1, 1};  // elbow forward
  LimbGoal goal;
  // This is sqrt(0.04 + 0.16 + 0.01) = 0.46 from the upper joint, inside the 0.6 reach, so the
  // limb has to bend.
  goal.Target = {0.2f, 0.6f, 0.1f};
  // goal keeps the address of the local goalPoint, which must stay alive through the solves that
  // follow.
  goal.BendGoal = &goalPoint;
  goal.BendGoalWeight = 1;
  float left = LimbSolver::Solve(upper.GetTransform(), lower.GetTransform(), end.GetTransform(), goal);
  // Solve returns the distance still missing between the end bone and its target.
  EXPECT_NEAR(left, 0, 1e-5f);
  EXPECT_NEAR(Vec3::Distance(end.GetTransform().Position(), goal.Target), 0, 1e-4f);
  EXPECT_NEAR(Vec3::Distance(upper.GetTransform().Position(), lower.GetTransform().Position()), 0.3f, 1e-4f)
      << "bones keep their lengths";
  EXPECT_GT(lower.GetTransform().Position().z, 0.1f) << "the elbow bends toward the goal";

  goal.Target = {0, 1, 2};  // out of reach: straight toward it
  left = LimbSolver::Solve(upper.GetTransform(), lower.GetTransform(), end.GetTransform(), goal);
  // The target is 2 away and the limb spans 0.6, which leaves 1.4. The end stops at z = 0.6 on the
  // line to the target.
  EXPECT_NEAR(left, 1.4f, 1e-3f);
  EXPECT_NEAR(end.GetTransform().Position().z, 0.6f, 1e-3f);
  EXPECT_NEAR(end.GetTransform().Position().y, 1, 1e-3f);

  goal.Target = {0, 0, 0};
  goal.PositionWeight = 0;  // weight 0 leaves the limb alone
  Vec3 before = end.GetTransform().Position();
  LimbSolver::Solve(upper.GetTransform(), lower.GetTransform(), end.GetTransform(), goal);
  EXPECT_EQ(end.GetTransform().Position(), before);
}

// Adds a standing rig to the bone helpers: hips at y = 1, shoulders at y = 1.5, arms 0.54 long and
// legs 0.9 long. The numbers in the tests below depend on these offsets.
class BipedTest : public IKTest {
 protected:
  void SetUp() override {
    IKTest::SetUp();
    auto& root = Bone("Rider", nullptr, {});
    auto& r = Ik().References;
    r.Root = &root;
    r.Pelvis = &Bone("Hips", &root, {0, 1, 0});
    r.Spine = &Bone("Spine", r.Pelvis.Get(), {0, 0.15f, 0});
    r.Chest = &Bone("Chest", r.Spine.Get(), {0, 0.2f, 0});
    r.Neck = &Bone("Neck", r.Chest.Get(), {0, 0.2f, 0});
    r.Head = &Bone("Head", r.Neck.Get(), {0, 0.1f, 0});
    r.LeftUpperArm = &Bone("LUA", r.Chest.Get(), {-0.2f, 0.15f, 0});
    r.LeftForearm = &Bone("LFA", r.LeftUpperArm.Get(), {0, -0.28f, 0});
    r.LeftHand = &Bone("LH", r.LeftForearm.Get(), {0, -0.26f, 0});
    r.RightUpperArm = &Bone("RUA", r.Chest.Get(), {0.2f, 0.15f, 0});
    r.RightForearm = &Bone("RFA", r.RightUpperArm.Get(), {0, -0.28f, 0});
    r.RightHand = &Bone("RH", r.RightForearm.Get(), {0, -0.26f, 0});
    r.LeftThigh = &Bone("LT", r.Pelvis.Get(), {-0.1f, 0, 0});
    r.LeftCalf = &Bone("LC", r.LeftThigh.Get(), {0, -0.45f, 0});
    r.LeftFoot = &Bone("LF", r.LeftCalf.Get(), {0, -0.45f, 0});
    r.RightThigh = &Bone("RT", r.Pelvis.Get(), {0.1f, 0, 0});
    r.RightCalf = &Bone("RC", r.RightThigh.Get(), {0, -0.45f, 0});
    r.RightFoot = &Bone("RF", r.RightCalf.Get(), {0, -0.45f, 0});
    // Comes after the references are filled in. A fatal failure inside SetUp makes gtest skip the
    // test body, so no test solves on a rig that failed to initialize.
    ASSERT_TRUE(Ik().Initialize());
  }
  // Creates the component on first use and returns the same one from then on. SetUp makes the
  // first call; gtest builds a new fixture for each test, so the pointer starts out null.
  FullBodyBipedIK& Ik() {
    if (!_ik) _ik = &SceneObject::Create("IK").AddComponent<FullBodyBipedIK>();
    return *_ik;
  }
  Vec3 At(const Ref<SceneObject>& bone) { return bone->GetTransform().Position(); }
  FullBodyBipedIK* _ik = nullptr;
};

TEST_F(BipedTest, TheBodyMovesToItsTargetAndTheLimbsReachTheirs) {
  auto& s = Ik().Solver;
  auto& hip = Point("Hip Target", {0, 0.9f, 0.1f});
  // With the hips moved to their target, the right shoulder comes to about (0.2, 1.4, 0.1). The
  // hand target is then 0.37 away, within the arm's 0.54.
  auto& hand = Point("Hand Target", {0.3f, 1.2f, 0.4f});
  // The tilt gives RotationWeight something to match, as the bones were all built without
  // rotation.
  hand.GetTransform().SetEulerAngles({0, 0, 30});
  // About 0.61 from the moved thigh, less than the leg's 0.9, so the knee must bend and the goal
  // decides which way.
  auto& foot = Point("Foot Target", {0.15f, 0.3f, 0.2f});
  auto& knee = Point("Knee Goal", {0.2f, 0.8f, 1.0f});
  s.BodyEffector.Target = &hip;
  s.BodyEffector.PositionWeight = 1;
  s.RightHandEffector.Target = &hand;
  s.RightHandEffector.PositionWeight = 1;
  s.RightHandEffector.RotationWeight = 1;
  s.RightFootEffector.Target = &foot;
  s.RightFootEffector.PositionWeight = 1;
  s.RightLegChain.BendGoal = &knee;
  s.RightLegChain.BendGoalWeight = 1;
  Ik().Solve();
  EXPECT_NEAR(Vec3::Distance(At(Ik().References.Pelvis), {0, 0.9f, 0.1f}), 0, 1e-4f);
  // Entry 1 is the right hand's remaining distance.
  EXPECT_NEAR(Ik().Residuals()[1], 0, 1e-4f);
  EXPECT_NEAR(Vec3::Distance(At(Ik().References.RightHand), {0.3f, 1.2f, 0.4f}), 0, 1e-3f);
  EXPECT_LT(Quat::Angle(Ik().References.RightHand->GetTransform().Rotation(), hand.GetTransform().Rotation()), 0.1f);
  EXPECT_NEAR(Vec3::Distance(At(Ik().References.RightFoot), {0.15f, 0.3f, 0.2f}), 0, 1e-3f);
  EXPECT_GT(At(Ik().References.RightCalf).z, 0.3f) << "the knee bends forward, toward its goal";
  // The left hand has no target of its own, so it shows whether the rest of the body drifts from
  // one solve to the next.
  Vec3 leftHand = At(Ik().References.LeftHand);

  // Each solve starts from the rest pose: the same targets give the same pose.
  Ik().Solve();
  EXPECT_NEAR(Vec3::Distance(At(Ik().References.LeftHand), leftHand), 0, 1e-5f);
  // The solver's overall weight overrides the effectors, which are still at 1: the hips return
  // from 0.9 to their height of 1.
  s.IKPositionWeight = 0;
  Ik().Solve();
  EXPECT_NEAR(At(Ik().References.Pelvis).y, 1, 1e-5f) << "weight 0: the rest pose";
}

TEST_F(BipedTest, AnOutOfReachHandDrawsTheChestByItsReach) {
  auto& s = Ik().Solver;
  // 1.2 straight ahead of the right shoulder, while the arm spans 0.54. It is 0.66 short unless
  // the chest comes forward.
  auto& hand = Point("Hand Target", {0.2f, 1.5f, 1.2f});
  s.RightHandEffector.Target = &hand;
  s.RightHandEffector.PositionWeight = 1;
  s.RightArmChain.Pull = 1;
  // Solves with the given reach and returns how far forward the chest ends up. Results can be
  // compared because a solve does not build on the pose before it.
  auto chestZ = [&](float reach) {
    s.RightArmChain.Reach = reach;
    Ik().Solve();
    return At(Ik().References.Chest).z;
  };
  float none = chestZ(0), some = chestZ(0.2f), more = chestZ(0.8f);
  EXPECT_NEAR(none, 0, 1e-5f);
  EXPECT_GT(some, 0.02f);
  EXPECT_GT(more, some + 0.05f) << "more reach, further toward the bars";
  EXPECT_GT(Ik().Residuals()[1], 0) << "still out of reach: the arm points at it";
}

TEST_F(BipedTest, TheHeadKeepsItsRotationByTheMappingWeightAndLooksAtItsTarget) {
  auto& s = Ik().Solver;
  // Far enough away that the full Reach set below draws the chest forward, which would carry the
  // head along if HeadMapping did not hold its rotation.
  auto& hand = Point("Hand Target", {0.2f, 1.6f, 1.5f});
  s.RightHandEffector.Target = &hand;
  s.RightHandEffector.PositionWeight = 1;
  s.RightArmChain.Reach = 1;
  s.HeadMapping.MaintainRotationWeight = 1;
  Ik().Solve();
  EXPECT_LT(Quat::Angle(Ik().References.Head->GetTransform().Rotation(), Quat::Identity()), 0.01f);

  auto& look = SceneObject::Create("Look").AddComponent<LookAtIK>();
  Vec3 head = At(Ik().References.Head);
  // The offset is (sin 60, 0, cos 60), a direction 60 degrees from forward, placed 3 units out at
  // head height.
  auto& target = Point("Look Target", head + Vec3{0.8660254f, 0, 0.5f} * 3);  // 60 degrees right
  look.Head = Ik().References.Head;
  look.Target = &target;
  look.Weight = 1;
  look.Solve();
  EXPECT_NEAR(Vec3::Angle(Ik().References.Head->GetTransform().Forward(), Vec3::Forward()), 60, 0.5f);
  look.Weight = 0.5f;
  // Puts the head back to its rest rotation first. Otherwise the look-at would start from the head
  // already turned to 60 degrees, and half weight would not come out at 30.
  Ik().Solve();
  look.Solve();
  EXPECT_NEAR(Vec3::Angle(Ik().References.Head->GetTransform().Forward(), Vec3::Forward()), 30, 0.5f) << "half way";
  // The direction (1, 0, -0.2) lies about 101 degrees from forward, slightly behind the shoulder,
  // so the turn stops at the 70 degree limit.
  target.GetTransform().SetPosition(head + Vec3{1, 0, -0.2f} * 3);
  look.Weight = 1;
  Ik().Solve();
  look.Solve();
  EXPECT_NEAR(Vec3::Angle(Ik().References.Head->GetTransform().Forward(), Vec3::Forward()), 70, 0.5f)
      << "clamped";
}

}  // namespace
