// Cars on their lanes: following the ring, braking for a car ahead, and leaving when
// stuck out of sight, far away or against the lane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "city/traffic/DebugRunner.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/city/traffic/TrafficTestSupport.h"

namespace {

using engine::Vec3;
using taTraffic::PathCarActor;
using traffic_test::TrafficTest;

// Drives real traffic cars frame by frame and checks their speed, braking and removal, after first
// checking the plain formulas behind look-ahead, reach and bend speed. The driving tests share a
// fixture that lays a long lane, starts the controller and player with the lane's own spawning
// off, and places cars at chosen spots. Whether a camera exists and where it looks is part of each
// case, since being on screen changes when a car may be removed. The last test covers the debug
// runner's order of calls with actors that write a log.
struct ReadoutCase {
  float kph, lookAhead, reach;
};

TEST(TrafficReadouts, LookAheadReachAndBendSpeed) {
  // Look-ahead grows from 3 m at rest to 20 m at 80 km/h and then stays: at 20 km/h it is 3 + 17 /
  // 4 = 7.25. Reach holds its base up to 20 km/h and climbs to 5 at 80, so 40 km/h is a third of
  // the way.
  for (const auto& c : {ReadoutCase{0, 3, 1.5f}, ReadoutCase{20, 7.25f, 1.5f}, ReadoutCase{40, 11.5f, 1.5f + 3.5f / 3},
                        ReadoutCase{80, 20, 5}, ReadoutCase{160, 20, 5}}) {
    EXPECT_NEAR(PathCarActor::LookAheadLength(c.kph), c.lookAhead, 1e-4f) << c.kph;
    EXPECT_NEAR(PathCarActor::ReachDistance(1.5f, c.kph), c.reach, 1e-4f) << c.kph;
  }
  // Lane 30 km/h: a right-angle bend wants 10 km/h within 10 m, the lane speed from 30 m.
  EXPECT_NEAR(PathCarActor::BendTargetSpeed(30, 90, 5), 10, 1e-4f);
  // Half way between 10 m and 30 m, so half way between 10 and 30 km/h.
  EXPECT_NEAR(PathCarActor::BendTargetSpeed(30, 90, 20), 20, 1e-4f);
  EXPECT_NEAR(PathCarActor::BendTargetSpeed(30, 90, 40), 30, 1e-4f);
  EXPECT_NEAR(PathCarActor::BendTargetSpeed(30, 0, 5), 30, 1e-4f);
  // Half the angle takes off half as much: a right angle lowers 30 to 10, so 45 degrees lowers it
  // to 20.
  EXPECT_NEAR(PathCarActor::BendTargetSpeed(30, 45, 0), 20, 1e-4f);
}

class DriveTest : public TrafficTest {
 protected:
  // A long lane north along x = 0, back south at x = 40.
  taTraffic::Path& NorthLane() {
    std::vector<Vec3> points{{0, 0, -600}};
    // Points every 40 m up the long side; the three added after the loop close the ring down x =
    // 40, away from the cars under test.
    for (float z = -560; z < 600; z += 40) points.push_back({0, 0, z});
    points.insert(points.end(), {{0, 0, 600}, {40, 0, 600}, {40, 0, -600}});
    return Lane(points);
  }
  // Places one car and finds it again by position, as the spawn call's result is not used. It
  // looks within half a metre of the spot before any frame runs, so no other active car may stand
  // there.
  PathCarActor& SpawnAt(taTraffic::Path& lane, const Vec3& at) {
    int before = Traffic->CurrentActiveCarsCount;
    Traffic->Spawn(lane, at, lane.PathTopSpeed);
    EXPECT_EQ(Traffic->CurrentActiveCarsCount, before + 1);
    auto cars = ActiveCars();
    PathCarActor* newest = nullptr;
    for (auto* c : cars)
      if (Vec3::Distance(c->GetTransform().Position(), at) < 0.5f) newest = c;
    EXPECT_NE(newest, nullptr);
    return *newest;
  }
  static float Speed(PathCarActor& car) { return car.GetComponent<taTraffic::CarWheels>()->SpeedKpH(); }
  // The traffic on lane, its lane's own spawns off.
  void Start(taTraffic::Path& lane, const Vec3& player) {
    lane.SetEnabled(false);  // cars only where a test puts them
    Controller({&lane});
    Player(player);
    Frames(1);
  }
};

TEST_F(DriveTest, ACarKeepsToItsLaneAtTheLaneSpeedAndTurnsTheCorners) {
  // A 60 m square ring with its corners cut (two bends of 45 degrees each), watched from above.
  auto& lane = Lane({{0, 0, 10}, {0, 0, 50}, {10, 0, 60}, {50, 0, 60}, {60, 0, 50}, {60, 0, 10}, {50, 0, 0}, {10, 0, 0}}, 8);
  // The player stands in the middle of the ring, so no part of it is far enough away for the car
  // to be removed for distance.
  Start(lane, {30, 0, 30});
  MainCamera({30, 90, -50}, {30, 0, 30});
  auto& car = SpawnAt(lane, {0, 0, 10});
  float top = 0, worst = 0;
  int lastNode = car.CurrentPathNode(), laps = 0;
  for (int f = 0; f < 60 * 40; ++f) {
    Frames(1);
    ASSERT_TRUE(car.GetSceneObject().ActiveSelf()) << "removed at frame " << f;
    Vec3 p = car.GetTransform().Position();
    // Distance to the closest lane point, not to the line between points, so a car exactly on the
    // lane can still read above 0 and the limit allows for that.
    float off = 1e9f;
    for (int i = 0; i < lane.Lenght(); ++i) off = std::min(off, Vec3::Distance(p, lane[i].Position));
    worst = std::max(worst, off);
    top = std::max(top, Speed(car));
    // The node number climbs along the ring and drops when it wraps to the start, so a drop marks
    // a finished lap.
    if (car.CurrentPathNode() < lastNode) ++laps;
    lastNode = car.CurrentPathNode();
  }
  EXPECT_LT(worst, 3.5f) << "stays near the ring";
  EXPECT_GE(laps, 1) << "round the ring, in order";
  EXPECT_GT(top, 20.f);
  EXPECT_LT(top, 34.f);
}

struct BrakeCase {
  const char* name;
  float parkedX;  // the lane runs at x = 0
  bool stops;
};

class LookAheadTest : public DriveTest, public ::testing::WithParamInterface<BrakeCase> {};

TEST_P(LookAheadTest, ACarBrakesForACarAheadAndPassesOneBeside) {
  auto& lane = NorthLane();
  Start(lane, {20, 0, 0});
  MainCamera({20, 30, -40}, {0, 0, 40});
  auto& parked = ParkedCar({GetParam().parkedX, 0.75f, 60});
  auto& car = SpawnAt(lane, {0, 0, -40});
  bool fullBrake = false;
  float nearest = 1e9f;
  for (int f = 0; f < 60 * 20; ++f) {
    Frames(1);
    ASSERT_TRUE(car.GetSceneObject().ActiveSelf());
    // Kept once seen, since the brake may ease again as the car creeps closer. The small margin
    // absorbs rounding in the torque.
    fullBrake |= car.GetComponent<taTraffic::CarWheels>()->_wheels[2]->BrakeTorque() >= 800 - 1e-3f;
    // Gap along the lane between the two cars' positions, not their bumpers, which is why touching
    // corresponds to 4.2 and not 0. It is judged only in the case where the car stops.
    nearest = std::min(nearest, 60 - car.GetTransform().Position().z);
  }
  if (GetParam().stops) {
    EXPECT_TRUE(fullBrake);
    EXPECT_GT(nearest, 4.2f) << "never touched the car ahead";
    EXPECT_LT(nearest, 4.2f + 8.f) << "crept up close behind it";
    EXPECT_LT(Speed(car), 5.f);
  } else {
    EXPECT_FALSE(fullBrake);
    EXPECT_GT(car.GetTransform().Position().z, 90.f);
  }
  // The parked car must not have been pushed, which would also reveal a contact the gap check
  // missed.
  EXPECT_NEAR(parked.GetTransform().Position().z, 60, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cars, LookAheadTest,
                         ::testing::Values(BrakeCase{"InTheLane", 0, true}, BrakeCase{"Beside", 4, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DriveTest, AStuckCarOutOfSightLeavesAfterThreeSecondsAndItsSlotIsFree) {
  auto& lane = NorthLane();
  Start(lane, {20, 0, 0});  // no camera: nothing is on screen
  ParkedCar({0, 0.75f, 40});
  auto& car = SpawnAt(lane, {0, 0, 0});
  float stoppedAt = -1, removedAt = -1;
  for (int f = 0; f < 60 * 15 && removedAt < 0; ++f) {
    Frames(1);
    // Removal is tested first, so the frame in which the car vanishes cannot alter the stop time.
    // Going above 1 km/h again clears that time, so the slow start after spawning is not counted
    // and the last unbroken stop is what gets measured.
    if (!car.GetSceneObject().ActiveSelf()) removedAt = engine::Time::TimeSeconds();
    else if (stoppedAt < 0 && Speed(car) <= 1.f) stoppedAt = engine::Time::TimeSeconds();
    else if (Speed(car) > 1.f) stoppedAt = -1;
  }
  ASSERT_GT(stoppedAt, 0);
  ASSERT_GT(removedAt, 0);
  EXPECT_NEAR(removedAt - stoppedAt, 3.f, 0.1f);
  EXPECT_EQ(Traffic->CurrentActiveCarsCount, 0);
  // A second spawn shows that the removed car really gave its place back and the active count
  // starts again from 0.
  SpawnAt(lane, {0, 0, -100});
  EXPECT_EQ(Traffic->CurrentActiveCarsCount, 1);
}

TEST_F(DriveTest, AStuckCarOnScreenStays) {
  auto& lane = NorthLane();
  Start(lane, {20, 0, 0});
  MainCamera({10, 20, -30}, {0, 0, 30});
  ParkedCar({0, 0.75f, 40});
  auto& car = SpawnAt(lane, {0, 0, 0});
  Seconds(12);
  EXPECT_TRUE(car.GetSceneObject().ActiveSelf());
  // The stuck time has passed the three seconds that remove an unseen car, so only being on screen
  // keeps this one.
  EXPECT_GT(car.TimeStuck(), 3.f);
}

TEST_F(DriveTest, ACarOutOfSightLeavesPast100MetresAndOnScreenPast250) {
  auto& lane = NorthLane();
  Start(lane, {0, 0, 0});
  auto& car = SpawnAt(lane, {0, 0, 60});
  float removedAtZ = -1;
  for (int f = 0; f < 60 * 20 && removedAtZ < 0; ++f) {
    // Read before the frame, so it holds the car's last place on the lane before removal. With the
    // player at the origin, z is the distance itself.
    float z = car.GetTransform().Position().z;
    Frames(1);
    if (!car.GetSceneObject().ActiveSelf()) removedAtZ = z;
  }
  EXPECT_NEAR(removedAtZ, 100, 1.f);
  EXPECT_EQ(Traffic->CurrentActiveCarsCount, 0);

  // Watched by a camera behind it, the same car drives on past 100 m.
  MainCamera({0, 10, -20}, {0, 0, 100});
  auto& seen = SpawnAt(lane, {0, 0, 60});
  for (int f = 0; f < 60 * 30 && seen.GetSceneObject().ActiveSelf(); ++f) Frames(1);
  EXPECT_FALSE(seen.GetSceneObject().ActiveSelf());
  // The camera sits at z = -20, so 20 is added. Its height of 10 m is ignored: at 250 m that
  // changes the distance by only about 0.2 m, well inside the tolerance.
  float left = seen.GetTransform().Position().z + 20;  // from the camera
  EXPECT_NEAR(left, 250, 2.f);
}

struct AgainstCase {
  const char* name;
  float backwardsKph;
  bool removed;
};

class AgainstLaneTest : public DriveTest, public ::testing::WithParamInterface<AgainstCase> {};

TEST_P(AgainstLaneTest, ACarFacingAgainstItsLaneLeavesOnlyAbove10KmH) {
  auto& lane = NorthLane();
  Start(lane, {5, 0, 0});
  MainCamera({10, 10, -20}, {0, 0, 0});
  auto& car = SpawnAt(lane, {0, 0, 0});
  auto* body = car.GetComponent<engine::RigidBody>();
  car.GetTransform().SetRotation(engine::Quat::LookRotation(Vec3::Back()));
  // Both the transform and the body are turned, so the physics step does not work from the old
  // heading.
  body->MoveRotation(engine::Quat::LookRotation(Vec3::Back()));
  // Velocity is in metres per second, so 20 km/h becomes about 5.6 and 5 km/h about 1.4, one on
  // each side of the 10 km/h limit.
  body->SetVelocity(Vec3::Back() * (GetParam().backwardsKph / 3.6f));
  // Few frames on purpose: the verdict must fall while the car still has roughly the speed it was
  // given.
  Frames(4);
  EXPECT_EQ(!car.GetSceneObject().ActiveSelf(), GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(Speeds, AgainstLaneTest,
                         ::testing::Values(AgainstCase{"Fast", 20, true}, AgainstCase{"Slow", 5, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DriveTest, PauseFreezesEveryCarAndResumeLetsThemGo) {
  auto& lane = NorthLane();
  Start(lane, {20, 0, 0});
  MainCamera({10, 20, -30}, {0, 0, 30});
  auto& car = SpawnAt(lane, {0, 0, 0});
  Seconds(1);
  Traffic->Pause();
  // Lets the pause take hold before the position is noted, so any movement in those frames is not
  // held against it.
  Frames(2);
  Vec3 at = car.GetTransform().Position();
  Seconds(2);
  EXPECT_TRUE(car.Paused());
  EXPECT_LT(Vec3::Distance(car.GetTransform().Position(), at), 0.01f);
  Traffic->Resume();
  Seconds(2);
  EXPECT_GT(car.GetTransform().Position().z, at.z + 2);
}

// An actor that writes what happens to it.
class Recorder : public engine::Component, public taComp::IActor {
 public:
  // Points to the test's own list and is used without a check, so it must be set before the runner
  // first calls this actor.
  std::vector<std::string>* Log = nullptr;
  std::string Label;
  int Order = 0;
  void Initialize() override { Log->push_back("init " + Label); }
  void Tick() override { Log->push_back("tick " + Label); }
  int ExecutionOder() const override { return Order; }
};

TEST_F(TrafficTest, TheTestRunnerInitialisesByExecutionOrderAndTicksInAddedOrder) {
  std::vector<std::string> log;
  engine::SceneObject::Create("Runner").AddComponent<taComp::DebugRunner>();
  auto add = [&](const std::string& label, int order) {
    auto& o = engine::SceneObject::Create(label);
    auto& r = o.AddComponent<Recorder>();
    r.Log = &log;
    r.Label = label;
    r.Order = order;
    // Attached last, once the log, label and order are filled in, so the runner never meets a
    // half-prepared actor.
    o.AddComponent<taComp::AttachToDebugRunner>();
  };
  add("car", 0);
  add("lane", -100);
  add("car2", 0);
  Frames(1);
  // Order -100 puts the lane first for initialising, and the two cars at 0 keep the order they
  // were added in. Ticking ignores the number, so the lane falls back to second. One frame covers
  // both rounds.
  std::vector<std::string> expected{"init lane", "init car", "init car2", "tick car", "tick lane", "tick car2"};
  EXPECT_EQ(log, expected);
}

}  // namespace
