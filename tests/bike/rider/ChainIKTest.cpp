// The standalone chain solver: a three-bone arm reaching a target, bending toward its
// pole, stretching straight at one out of reach, and the error for a chain too long.
#include <gtest/gtest.h>

#include "bike/rider/IK.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vec3;

class ChainIKTest : public testing_support::EngineTest {
 protected:
  // Positions are local to the parent, so each bone's offset is also the length of the link above
  // it. A null parent puts the object at the scene root.
  engine::SceneObject& Bone(const char* name, engine::SceneObject* parent, Vec3 at) {
    auto& o = engine::SceneObject::Create(name, parent ? &parent->GetTransform() : nullptr);
    o.GetTransform().SetLocalPosition(at);
    return o;
  }
};

// Two links of 0.5 give a reach of 1. The goal is 0.6 away, so the elbow has to leave the straight
// line, by about 0.4, and the pole on +z decides to which side.
TEST_F(ChainIKTest, TheTipReachesTheTargetBendingTowardThePole) {
  auto& root = Bone("Shoulder", nullptr, {0, 1, 0});
  auto& mid = Bone("Elbow", &root, {0, -0.5f, 0});
  auto& tip = Bone("Hand", &mid, {0, -0.5f, 0});
  auto& target = Bone("Goal", nullptr, {0.6f, 1, 0});
  auto& pole = Bone("Pole", nullptr, {0, 1, 1});
  auto& ik = tip.AddComponent<VelkoBike::IK>();
  ik.ChainLength = 2;
  ik.Target = &target;
  ik.Pole = &pole;
  Frames(1);
  ASSERT_TRUE(ik.Initialized());
  EXPECT_NEAR(Vec3::Distance(tip.GetTransform().Position(), {0.6f, 1, 0}), 0, 0.01f);
  EXPECT_NEAR(Vec3::Distance(mid.GetTransform().Position(), root.GetTransform().Position()), 0.5f, 1e-3f);
  EXPECT_GT(mid.GetTransform().Position().z, 0.1f) << "the elbow toward the pole";

  // The target is now 3 away, so the tip stops at the full reach of 1.
  target.GetTransform().SetPosition({3, 1, 0});
  Frames(1);
  EXPECT_NEAR(tip.GetTransform().Position().x, 1, 1e-3f) << "straight toward it";

  // The target moves back within reach, so an unmoved tip shows that the flag stopped the solver.
  ik.HasCrashed = true;
  target.GetTransform().SetPosition({0, 0, 0.6f});
  Frames(1);
  EXPECT_NEAR(tip.GetTransform().Position().x, 1, 1e-3f) << "a crashed rider's chain is left alone";
}

TEST_F(ChainIKTest, AChainLongerThanItsAncestorsIsAnErrorAndATargetIsMadeWhenNoneIsSet) {
  auto& root = Bone("Root", nullptr, {});
  auto& tip = Bone("Tip", &root, {0, 1, 0});
  auto& tooLong = tip.AddComponent<VelkoBike::IK>();
  tooLong.ChainLength = 5;
  // The tip has a single ancestor, so a length of 5 fails. A second Awake with a valid length
  // recovers the same component.
  tooLong.Awake();
  EXPECT_FALSE(tooLong.Initialized());
  EXPECT_TRUE(LogContains("The chain value is longer than the ancestor chain!"));
  tooLong.ChainLength = 1;
  tooLong.Awake();
  EXPECT_TRUE(tooLong.Initialized());
  ASSERT_TRUE(tooLong.Target);
  EXPECT_EQ(tooLong.Target->Name(), "Tip Target");
}

}  // namespace
