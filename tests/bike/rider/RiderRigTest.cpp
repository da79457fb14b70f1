// The rider's posture on the bike, the throttle hand and the trick-pose gates, on the
// scripted-wheel bike: a mount with its target points and a bare rider (a root with a
// "Head", the IK solver whose weights the posture sets, a look-at solver). A holder made
// before the rider puts the bike's pose and speed back each frame before the rider's
// frame step reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "bike/rider/BikeRiderSetup.h"
#include "bike/rider/RiderCatalogue.h"
#include "bike/rider/VelkoPose.h"
#include "bike/rider/VelkoRagdoll.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ik/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/ik/BipedIK.h"
#include "engine/ik/LookAtIK.h"
#include "engine/physics/RigidBody.h"
#include "tests/bike/vehicle/BikeRuleTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vec3;
using Game::Scriptables::Poses::PoseConfig;
using Game::Scriptables::Poses::VelkoPose;

class Holder : public engine::Component {
 public:
  std::function<void()> Hold;
  void Update() override {
    // The function stays empty until the first HoldAt, and calling an empty std::function would
    // throw.
    if (Hold) Hold();
  }
};

class RiderRigTest : public bike_test::BikeRuleTest {
 protected:
  void SetUp() override {
    BikeRuleTest::SetUp();
    _holder = &Bike->GetSceneObject().AddComponent<Holder>();
    auto& mountObject = engine::SceneObject::Create("Rider Mount", &Bike->GetTransform());
    Mount = &mountObject.AddComponent<VelkoBike::BikeRiderSetup>();
    Mount->Bike = Bike;
    // The points are children of the mount, so their local positions are in the bike's frame and
    // the tests can read posture shifts from them directly.
    auto target = [&](const char* name, Vec3 at) {
      auto& o = engine::SceneObject::Create(name, &mountObject.GetTransform());
      o.GetTransform().SetLocalPosition(at);
      return engine::Ref<engine::SceneObject>(&o);
    };
    Mount->HipTransform = target("HipPos", {0, 1.0f, -0.3f});
    Mount->LeftArmPos = target("Left Hand Pos", {-0.3f, 1.2f, 0.4f});
    Mount->RightArmPos = target("Right Hand Pos", {0.3f, 1.2f, 0.4f});
    Mount->LeftArmPole = target("Left Arm Pole", {-0.7f, 1.2f, 0});
    Mount->RightArmPole = target("Right Arm Pole", {0.7f, 1.2f, 0});
    Mount->LeftLegPos = target("Left Foot Pos", {-0.2f, 0.5f, -0.1f});
    Mount->RightLegPos = target("Right Foot Pos", {0.2f, 0.5f, -0.1f});
    Mount->LeftLegPole = target("Left Leg Pole", {-0.3f, 1.1f, 0.7f});
    Mount->RightLegPole = target("Right Leg Pole", {0.3f, 1.1f, 0.7f});

    // Setup builds the rider from the prefab path in the catalogue entry, so this path and the one
    // in the entry below must match.
    engine::Prefabs::Register("Riders/Test Rider", [](engine::SceneObject& root) {
      engine::SceneObject::Create("Head", &root.GetTransform()).GetTransform().SetLocalPosition({0, 1.6f, 0});
      root.AddComponent<engine::Animator>();
      auto& ik = root.AddComponent<engine::FullBodyBipedIK>();
      ik.SetEnabled(false);  // no bones: the weights are what these tests read
      root.AddComponent<engine::LookAtIK>();
      auto& rider = root.AddComponent<VelkoBike::VelkoRagdoll>();
      rider._ik = &ik;
      rider._animator = root.GetComponent<engine::Animator>();
    });
    auto catalogue = std::make_shared<Plugins::VelkoBike::Riders::RiderCatalogue>();
    catalogue->Riders.push_back({"ch00", "Riders/Test Rider", "Test", "", {}, 0, false});
    Mount->RiderCatalogue = catalogue;
  }
  void TearDown() override {
    // Prefab registrations outlive the scene objects of a test, so they are cleared here to keep
    // this rider out of later tests.
    engine::Prefabs::Clear();
    BikeRuleTest::TearDown();
  }

  // The order of the poses is their slot number for SetPose, DoPose and GetPoseData.
  VelkoBike::VelkoRagdoll& MakeRider(std::vector<std::shared_ptr<VelkoPose>> poses = {}) {
    Rider = Mount->Setup("ch00", poses);
    EXPECT_NE(Rider, nullptr);
    return *Rider;
  }
  // Holds pitch (negative nose up), roll and forward speed at every frame.
  void HoldAt(float kph, float pitch, float roll) {
    // The values are captured by copy and applied again each frame until the next call replaces
    // them. The rotation is set first because the velocity follows the bike's forward axis, so a
    // pitched bike also moves along its pitch. Clearing the spin keeps physics from turning the
    // bike away between frames.
    _holder->Hold = [this, kph, pitch, roll] {
      Bike->GetTransform().SetLocalEulerAngles({pitch, 0, roll});
      Body->SetAngularVelocity({});
      Body->SetVelocity(Bike->GetTransform().Forward() * (kph / 3.6f));
    };
  }
  // Euler angles come back as 0 to 360, so left leans are mapped to negative values: 352.5 becomes
  // -7.5.
  float RiderRoll() const {
    float z = Rider->GetTransform().LocalEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
  float HipShift() const { return Mount->HipTransform->GetTransform().LocalPosition().x; }
  engine::FullBodyBipedIK& IK() const { return *Rider->_ik; }

  // Mount and holder exist after SetUp, but Rider stays null until MakeRider runs, so the helpers
  // that read it must come after that.
  VelkoBike::BikeRiderSetup* Mount = nullptr;
  VelkoBike::VelkoRagdoll* Rider = nullptr;
  Holder* _holder = nullptr;
};

// The rider leans half the bike's roll at 20 km/h and 1.2 times the roll at 70. The slow lean is
// capped: a roll of -30 gives -7.5, not -15. The hip shift changes sign between slow and fast, is
// zero at 47.5 km/h, and grows only to 0.12 at a roll of 30 where 10 already gives 0.06.
struct PostureCase {
  const char* name;
  float kph, roll;
  int hipDirection;
  float lean, hipX;  // settled rider roll and hip target shift
};

class RiderPostureTable : public RiderRigTest, public ::testing::WithParamInterface<PostureCase> {};

TEST_P(RiderPostureTable, LeanAndHipSwaySettleBySpeedAndRoll) {
  const auto& c = GetParam();
  // The direction flips the sign of the hip shift for a mount built the other way round, while the
  // lean stays the same, as the MirroredMount case shows.
  Mount->HipDirectionOffset = c.hipDirection;
  MakeRider();
  HoldAt(c.kph, 0, c.roll);
  // Lean and hip approach their goals over time. A step is 0.02 s, so this gives them two seconds
  // to settle.
  Steps(100);
  EXPECT_NEAR(RiderRoll(), c.lean, 0.05f);
  EXPECT_NEAR(HipShift(), c.hipX, 1e-3f);
  // The rider is not a child of the bike, so matching positions mean that its frame step has
  // carried it along.
  EXPECT_NEAR(Rider->GetTransform().Position().x, Bike->GetTransform().Position().x, 1e-4f) << "seated on the bike";
  EXPECT_NEAR(Rider->GetTransform().Position().z, Bike->GetTransform().Position().z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Posture, RiderPostureTable,
    ::testing::Values(PostureCase{"SlowHalfTheRoll", 20, 10, 1, 5, -0.06f},
                      PostureCase{"FastMoreThanTheRoll", 70, 10, 1, 12, 0.06f},
                      PostureCase{"SlowDeepLeftCapped", 20, -30, 1, -7.5f, 0.12f},
                      PostureCase{"FastDeepLeft", 70, -30, 1, -36, -0.12f},
                      PostureCase{"MirroredMount", 20, 10, -1, 5, 0.06f},
                      PostureCase{"HalfwaySpeedNoSway", 47.5f, 10, 1, 10.8f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RiderRigTest, ArmReachFollowsTheWheelieAndTheWristTwistsWithTheThrottle) {
  MakeRider();
  HoldAt(30, 0, 0);
  Steps(3);
  EXPECT_NEAR(IK().Solver.LeftArmChain.Reach, 0.2f, 1e-5f) << "level";
  EXPECT_NEAR(IK().Solver.RightArmChain.BendGoalWeight, 1.f, 1e-5f) << "bars straight";
  EXPECT_NEAR(IK().Solver.HeadMapping.MaintainRotationWeight, 0.7f, 1e-5f);

  // Rear wheel down, front wheel up: the state of a wheelie. The AF values noted in these tests
  // are 1 at level and fall by 1/90 for each degree of nose-up pitch, so 45 degrees gives 0.5.
  SetGrounded(true, false);
  HoldAt(30, -45, 0);  // AF 0.5
  Steps(3);
  EXPECT_NEAR(IK().Solver.LeftArmChain.Reach, 0.5f, 1e-4f) << "wheelie: the arms reach further";

  auto& hand = Mount->RightArmPos->GetTransform();
  Vec3 rest = hand.LocalPosition();
  Hold(1);
  // Six steps are 0.12 s, just over the time needed to reach full throttle.
  Steps(6);  // 10 units of throttle per second: full after 0.1 s
  float z = hand.LocalEulerAngles().z;
  EXPECT_NEAR(z, 60, 0.1f) << "the wrist turns 60 degrees at full throttle";
  EXPECT_NEAR(hand.LocalPosition().y, rest.y - 0.06f, 1e-4f);
  Hold(0);
  Steps(1);
  // One step lowers the smoothed throttle by 10 x 0.02 = 0.2, and 0.8 of 60 degrees is 48.
  EXPECT_NEAR(hand.LocalEulerAngles().z, 48, 0.1f) << "back at 10 units per second";
}

// At 20 km/h the normal rule would give at most half the roll. Past the limit the rider takes the
// bike's 85 degrees as they are, and the hip keeps the shift it had at a roll of 10.
TEST_F(RiderRigTest, BeyondEightyDegreesOfRollTheRiderCopiesTheBikeAndFreezes) {
  MakeRider();
  HoldAt(20, 0, 10);
  Steps(30);
  float hip = HipShift();
  HoldAt(20, 0, 85);
  Steps(10);
  EXPECT_NEAR(RiderRoll(), 85, 0.05f);
  EXPECT_NEAR(HipShift(), hip, 1e-6f) << "the posture is frozen";
}

TEST_F(RiderRigTest, FirstPersonHidesTheHeadAndSetsTheForwardLeanFromTheSpeed) {
  MakeRider();
  auto* head = Rider->HeadTransform();
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(Bike->RiderHead.Get(), head);
  Bike->IsFirstPerson = true;
  // The flag and the event are set by hand. The head is checked without a step in between, so the
  // handler itself must do the scaling.
  Bike->ChangedToFirstPerson.Invoke();
  EXPECT_EQ(head->GetTransform().LocalScale(), Vec3::Zero());
  HoldAt(85, 0, 0);
  Steps(2);
  EXPECT_NEAR(Rider->TargetForwardLean(), 2.5f, 1e-4f);
  // The head must return to full scale and not merely become non-zero, or the rider would be left
  // with a shrunken head.
  Bike->ChangedToThirdPerson.Invoke();
  EXPECT_EQ(head->GetTransform().LocalScale(), Vec3::One());
}

// An empty list and an unknown id are different failures: the first yields null, which callers
// have to handle, while the second still yields a rider and logs the fallback.
TEST_F(RiderRigTest, AnEmptyCatalogueGivesNoRiderAndAnUnknownIdTheFirstEntry) {
  Mount->RiderCatalogue = std::make_shared<Plugins::VelkoBike::Riders::RiderCatalogue>();
  EXPECT_EQ(Mount->Setup("ch00", std::vector<std::shared_ptr<VelkoPose>>{}), nullptr);
  EXPECT_TRUE(LogContains("[Rider Setup] The rider catalogue is empty"));

  auto catalogue = std::make_shared<Plugins::VelkoBike::Riders::RiderCatalogue>();
  // Both entries use the same prefab, so the rider's id is what tells which entry was chosen.
  catalogue->Riders.push_back({"ch02m", "Riders/Test Rider", "A", "", {}, 0, false});
  catalogue->Riders.push_back({"ch01f", "Riders/Test Rider", "B", "", {}, 0, false});
  Mount->RiderCatalogue = catalogue;
  auto* rider = Mount->Setup("nobody", std::vector<std::shared_ptr<VelkoPose>>{});
  ASSERT_NE(rider, nullptr);
  EXPECT_EQ(rider->RiderId, "ch02m");
  EXPECT_TRUE(LogContains("[Rider Setup] Could not load rider for id nobody. Reverting to fallback."));
  EXPECT_EQ(rider->GetTransform().Parent(), Bike->GetTransform().Parent()) << "made beside the bike";
  rider->SetRiding();
  EXPECT_TRUE(rider->_animator->GetBool("Riding"));
  EXPECT_FALSE(rider->_animator->GetBool("Idle"));
}

// The fixture's crash counter and the rider listen to the same bike events. Clearing the whole
// list on destruction would leave the counter at 0, and leaving the rider's handlers in place
// would call into a destroyed object.
TEST_F(RiderRigTest, ARiderDestroyedTakesOnlyItsOwnHandlersOffTheBike) {
  MakeRider();
  engine::Destroy(Rider->GetSceneObject());
  // The step lets the destruction take effect before the crash is raised.
  Steps(1);
  Bike->Crash(true, false);
  EXPECT_EQ(Crashes, 1) << "the crash handler added before the rider still hears it";
}

// ---- trick poses

std::shared_ptr<VelkoPose> Pose(const char* name, const std::function<void(PoseConfig&)>& shape) {
  auto p = std::make_shared<VelkoPose>();
  p->Name = name;
  // The hip and right hand goals lie well above the mount's rest heights of 1.0 and 1.2, so both
  // the move and the return can be measured.
  p->Pose.HipPos = {0, 1.3f, -0.3f};
  p->Pose.RightHandActive = true;
  p->Pose.RightHandPos = {0.5f, 1.8f, 0};
  // The shape function runs last so that a test can override the defaults above, as the
  // road-touching pose does with the right hand.
  shape(p->Pose);
  return p;
}

TEST_F(RiderRigTest, APoseStartsOnTheNextFrameOrAtItsActivationAngle) {
  int doing = 0;
  Bike->DoingPose.Add([&] { ++doing; });
  auto plain = Pose("Plain", [](PoseConfig&) {});
  auto waiting = Pose("Waiting", [](PoseConfig& c) {
    c.RequiresActivationAngle = true;
    c.ActivationAngle = 0.7f;
  });
  MakeRider({plain, waiting});
  HoldAt(30, 0, 0);
  Steps(1);
  // The rider has slots 0 and 1. Indexes outside them are ignored and leave nothing pending.
  Rider->SetPose(7);  // an empty slot
  Rider->SetPose(-1);
  EXPECT_FALSE(Rider->HasPendingPose());
  EXPECT_EQ(Rider->GetPoseData(2), nullptr);

  // SetPose only queues the pose. The rider's next frame step strikes it and raises DoingPose.
  Rider->SetPose(0);
  EXPECT_FALSE(Rider->IsPosing());
  Steps(1);
  EXPECT_TRUE(Rider->IsPosing());
  EXPECT_EQ(doing, 1);
  Steps(40);
  EXPECT_NEAR(Mount->HipTransform->GetTransform().LocalPosition().y, 1.3f, 1e-3f) << "the hip moved there";
  EXPECT_NEAR(Mount->RightArmPos->GetTransform().LocalPosition().y, 1.8f, 1e-3f);
  EXPECT_TRUE(plain->Pose.TransitionFinished);
  Rider->ClearPose();
  // Posing ends at once, while the hip and hands still need the following steps to travel back.
  EXPECT_FALSE(Rider->IsPosing());
  Steps(40);
  EXPECT_NEAR(Mount->HipTransform->GetTransform().LocalPosition().y, 1.0f, 1e-3f) << "back to where it was";

  // A pose with an activation angle stays pending while AF is above it: 0.78 waits and 0.69 passes
  // 0.7. The event count shows that the wait raised no DoingPose.
  SetGrounded(true, false);
  Rider->SetPose(1);
  HoldAt(30, -20, 0);  // AF 0.78
  Steps(5);
  EXPECT_FALSE(Rider->IsPosing()) << "waits for the activation angle";
  EXPECT_TRUE(Rider->HasPendingPose());
  HoldAt(30, -28, 0);  // AF 0.69
  Steps(1);
  EXPECT_TRUE(Rider->IsPosing());
  EXPECT_EQ(doing, 2);
}

// AngleRequired becomes binding only once it has been reached. The flat bike has AF 1, above 0.6,
// yet the pose holds. At 0.59 the hit is recorded, and rising to 0.67 then ends the pose and
// clears the record.
TEST_F(RiderRigTest, AHeldPoseReturnsWhenTheWheelieDropsBack) {
  auto held = Pose("Held", [](PoseConfig& c) { c.AngleRequired = 0.6f; });
  MakeRider({held});
  SetGrounded(true, false);
  HoldAt(30, 0, 0);
  Rider->DoPose(0);
  Steps(20);
  EXPECT_TRUE(Rider->IsPosing()) << "struck even at flat angles until the angle was reached";
  HoldAt(30, -37, 0);  // AF 0.59
  Steps(1);
  EXPECT_TRUE(Rider->HitPoseAngle());
  EXPECT_TRUE(Rider->IsPosing());
  HoldAt(30, -30, 0);  // AF 0.67
  Steps(1);
  EXPECT_FALSE(Rider->IsPosing());
  EXPECT_FALSE(Rider->HitPoseAngle());
}

// As a limit the angle works the other way round: the pose is allowed only above 0.3. It is
// refused at 0.29, starts at 0.67 and ends within one step of returning to 0.29.
TEST_F(RiderRigTest, ALimitPoseEndsAtItsAngleAndCannotStartBeyondIt) {
  auto limit = Pose("Limit", [](PoseConfig& c) {
    c.AngleRequired = 0.3f;
    c.AngleRequirementIsLimit = true;
  });
  MakeRider({limit});
  SetGrounded(true, false);
  HoldAt(30, -64, 0);  // AF 0.29
  Steps(1);
  Rider->DoPose(0);
  Steps(1);
  EXPECT_FALSE(Rider->IsPosing());
  HoldAt(30, -30, 0);
  Steps(1);
  Rider->DoPose(0);
  Steps(1);
  EXPECT_TRUE(Rider->IsPosing());
  HoldAt(30, -64, 0);
  Steps(1);
  EXPECT_FALSE(Rider->IsPosing()) << "the limit ends it";
}

TEST_F(RiderRigTest, IntermediatePosesHoldTheirHipDurationAndAReturnStopsTheSequence) {
  auto seq = Pose("Sequence", [](PoseConfig&) {});
  seq->HasIntermediatePoses = true;
  seq->HeadIk = true;
  // Each intermediate pose lasts its hip duration of 0.25 s, so the main pose is due after 0.5 s.
  for (float y : {1.1f, 1.2f}) {
    PoseConfig step;
    step.HipPos = {0, y, -0.3f};
    step.HipDuration = 0.25f;
    seq->IntermediatePoses.push_back(step);
  }
  MakeRider({seq});
  HoldAt(30, 0, 0);
  Steps(1);
  // DoPose skips the queue, so the first intermediate pose is current before a frame has run.
  Rider->DoPose(0);
  EXPECT_EQ(Rider->CurrentPose(), &seq->IntermediatePoses[0]);
  EXPECT_EQ(Rider->GetComponent<engine::LookAtIK>()->Weight, 1.f) << "head IK while posing";
  Steps(12);  // 0.24 s
  EXPECT_EQ(Rider->CurrentPose(), &seq->IntermediatePoses[0]);
  // 14 steps are 0.28 s, past the first pose's 0.25 s. The 13 after that bring the total to 0.54
  // s, past the second.
  Steps(2);
  EXPECT_EQ(Rider->CurrentPose(), &seq->IntermediatePoses[1]);
  Steps(13);
  EXPECT_EQ(Rider->CurrentPose(), &seq->Pose);

  Rider->ClearPose();
  // The return has to finish first so that the second run starts from the rest posture.
  Steps(30);
  Rider->DoPose(0);
  Steps(3);
  // The return comes 0.06 s into the first intermediate pose. The 40 steps after it would be
  // enough to reach the main pose if the sequence were still running.
  Rider->ReturnFromPose();
  Steps(40);
  EXPECT_EQ(Rider->CurrentPose(), &seq->IntermediatePoses[0]) << "no strike after the return";
  EXPECT_FALSE(Rider->IsPosing());
  EXPECT_NEAR(Mount->HipTransform->GetTransform().LocalPosition().y, 1.0f, 1e-3f);
}

TEST_F(RiderRigTest, TheGroundedHandReachesForTheRoadOnceThePoseHasArrived) {
  auto& ground = engine::SceneObject::Create("Ground");
  // The box is 1 m thick and centred half a metre down, which puts its top, the road, at height 0.
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
  auto touch = Pose("Touch", [](PoseConfig& c) {
    c.AngleRequired = 1;  // held at any angle
    c.RightHandActive = false;
    c.LeftHandActive = true;
    c.LeftHandGrounded = true;
    c.LeftHandPos = {-0.6f, 0.16f, 0};
    c.HipDuration = 0.3f;
  });
  MakeRider({touch});
  HoldAt(10, 0, 0);
  Steps(1);
  Rider->DoPose(0);
  // 60 steps are 1.2 s, well past the hip's 0.3 s. The hand starts reaching for the road only when
  // the transition has finished.
  Steps(60);
  ASSERT_TRUE(touch->Pose.TransitionFinished);
  EXPECT_NEAR(Mount->LeftArmPos->GetTransform().Position().y, 0.05f, 0.01f) << "on the road, 5 cm up";

  // With the road gone the hand must go back to the pose's own height and not keep the last
  // contact. That height is local to the mount, whereas the contact above is checked in world
  // space.
  ground.SetActive(false);
  Steps(5);
  EXPECT_NEAR(Mount->LeftArmPos->GetTransform().LocalPosition().y, 0.16f, 1e-3f) << "nothing below: back to the pose";
}

}  // namespace
