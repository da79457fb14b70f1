/*
 * Checks which trigger and collision callbacks the physics step delivers, how often, in what order
 * and with what contact data. A recording component attached to an object turns each callback into
 * a line of text in one log owned by the fixture, and the tests count those lines or compare their
 * positions after a fixed number of steps. A step lasts 0.02 s and many bodies move without
 * gravity, so positions can be worked out by hand. A listener must be attached before the steps
 * whose callbacks it should catch. The last test covers layer names, masks and the settings read
 * from JSON.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// Records every callback it hears as "<event> <other object's name>".
struct Recorder : Component {
  // Points to the fixture's log and is set by Listen. While it is null, callbacks are dropped
  // silently.
  std::vector<std::string>* log = nullptr;
  std::string tag;
  // A copy of the latest enter, because the tests look at its contacts and impulse only after the
  // steps have finished.
  Collision lastEnter;
  void Rec(const std::string& what, const Collider& other) {
    // The tag goes in front without a separator, so the tag "V." gives "V.TriggerEnter Flyer". The
    // tests compare whole lines, so the tag must bring its own dot.
    if (log) log->push_back(tag + what + " " + other.GetSceneObject().Name());
  }
  void OnTriggerEnter(Collider& o) override { Rec("TriggerEnter", o); }
  void OnTriggerStay(Collider& o) override { Rec("TriggerStay", o); }
  void OnTriggerExit(Collider& o) override { Rec("TriggerExit", o); }
  void OnCollisionEnter(const Collision& c) override {
    lastEnter = c;
    Rec("CollisionEnter", *c.OtherCollider);
  }
  void OnCollisionStay(const Collision& c) override { Rec("CollisionStay", *c.OtherCollider); }
  void OnCollisionExit(const Collision& c) override { Rec("CollisionExit", *c.OtherCollider); }
};

// Throws on enter only, to show that one failing listener does not silence another on the same
// object.
struct Thrower : Component {
  void OnTriggerEnter(Collider&) override { throw std::runtime_error("trigger boom"); }
};

class CallbackTest : public PhysicsTest {
 protected:
  std::vector<std::string> log;

  // Every recorder of a test writes to the same log, which makes the order between objects
  // comparable. The tag tells the listeners apart.
  Recorder& Listen(SceneObject& o, const std::string& tag = "") {
    auto& r = o.AddComponent<Recorder>();
    r.log = &log;
    r.tag = tag;
    return r;
  }
  // No RigidBody is added, so the volume is static and the other side of a pair has to bring the
  // body.
  SceneObject& TriggerVolume(const Vec3& at, const Vec3& size, const char* name = "Volume") {
    auto& v = SceneObject::Create(name);
    v.GetTransform().SetPosition(at);
    auto& c = v.AddComponent<BoxCollider>();
    c.SetSize(size);
    c.SetIsTrigger(true);
    return v;
  }
  // A body flying through along +x without gravity.
  SceneObject& Flyer(const Vec3& at, float speed, const char* name = "Flyer") {
    auto& o = Box(at, {0.5f, 0.5f, 0.5f}, 1, name);
    auto* rb = o.GetComponent<RigidBody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({speed, 0, 0});
    return o;
  }
  // Counts whole-line matches, so the tag, the event and the object's name must all be right. A
  // misspelt entry counts as 0.
  int Count(const std::string& entry) const {
    int n = 0;
    for (auto& l : log)
      if (l == entry) ++n;
    return n;
  }
};

}  // namespace

TEST_F(CallbackTest, BodyPassingThroughTriggerEntersAndExitsOnceEach) {
  auto& volume = TriggerVolume({0, 0, 0}, {2, 2, 2});
  Listen(volume, "V.");
  // The flyer is 0.5 wide and overlaps the volume while its centre is between x = -1.25 and 1.25.
  // At 0.2 m per step that is about 12 steps, and 100 steps carry it from -4 to 16, well past the
  // far side.
  auto& flyer = Flyer({-4, 0, 0}, 10);
  Listen(flyer, "F.");
  Steps(100);
  EXPECT_EQ(Count("V.TriggerEnter Flyer"), 1);
  EXPECT_EQ(Count("V.TriggerExit Flyer"), 1);
  EXPECT_EQ(Count("F.TriggerEnter Volume"), 1);
  EXPECT_EQ(Count("F.TriggerExit Volume"), 1);
  EXPECT_GE(Count("V.TriggerStay Flyer"), 8);  // ~2.5 m at 0.2 m per step
  // Enter comes before the stays, exit after them.
  auto first = std::find(log.begin(), log.end(), "V.TriggerEnter Flyer");
  auto stay = std::find(log.begin(), log.end(), "V.TriggerStay Flyer");
  auto exit = std::find(log.begin(), log.end(), "V.TriggerExit Flyer");
  // These compare first occurrences in the log. The counts above have already shown that all three
  // entries exist.
  EXPECT_LT(first, stay);
  EXPECT_LT(stay, exit);
  // The trigger never pushed it.
  EXPECT_NEAR(flyer.GetComponent<RigidBody>()->Velocity().x, 10, 1e-4f);
  for (auto& l : log) EXPECT_EQ(l.find("Collision"), std::string::npos) << l;
}

TEST_F(CallbackTest, LayerMatrixAndExcludeMaskKeepTriggersQuiet) {
  struct Case {
    const char* name;
    bool ignoreInMatrix;
    bool excludeOnVolume;
    bool expectEvents;
  } cases[] = {
      {"both collide", false, false, true},
      {"matrix ignores Car x Trigger", true, false, false},
      {"volume excludes Car", false, true, false},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one engine and one log, so each starts with an empty log and destroys its
    // objects at the end. Otherwise events from an earlier row would be counted again.
    log.clear();
    int car = LayerMask::NameToLayer("Car"), trig = LayerMask::NameToLayer("Trigger");
    // The flag is written in every row, also when false, so the third row undoes the ignore set by
    // the second and tests the exclude mask alone.
    Physics::IgnoreLayerCollision(car, trig, c.ignoreInMatrix);
    auto& volume = TriggerVolume({0, 0, 0}, {2, 2, 2});
    volume.SetLayer(trig);
    if (c.excludeOnVolume) volume.GetComponent<BoxCollider>()->SetExcludeLayers(LayerMask::GetMask("Car"));
    Listen(volume, "V.");
    auto& flyer = Flyer({-4, 0, 0}, 10);
    flyer.SetLayer(car);
    Steps(100);
    EXPECT_EQ(Count("V.TriggerEnter Flyer"), c.expectEvents ? 1 : 0);
    EXPECT_EQ(Count("V.TriggerExit Flyer"), c.expectEvents ? 1 : 0);
    Destroy(volume);
    Destroy(flyer);
  }
}

TEST_F(CallbackTest, ChangingTheMatrixWhileInsideEndsThePair) {
  auto& volume = TriggerVolume({0, 0, 0}, {4, 4, 4});
  Listen(volume, "V.");
  // At rest inside the volume, so only the change to the layer matrix can begin or end the pair.
  auto& flyer = Flyer({0, 0, 0}, 0);
  flyer.SetLayer(LayerMask::NameToLayer("Player"));
  Steps(3);
  EXPECT_EQ(Count("V.TriggerEnter Flyer"), 1);
  // Layer 0 is the volume's layer, as it was never given another. Leaving out the last argument
  // means ignore, and passing false below lets the layers meet again.
  Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Player"), 0);
  Steps(3);
  EXPECT_EQ(Count("V.TriggerExit Flyer"), 1);
  Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Player"), 0, false);
  Steps(3);
  // The count is cumulative: the second enter comes from lifting the ignore, although neither
  // object has moved.
  EXPECT_EQ(Count("V.TriggerEnter Flyer"), 2);
}

TEST_F(CallbackTest, StaticTriggerDoesNotReportStaticColliders) {
  auto& volume = TriggerVolume({0, 0, 0}, {4, 4, 4});
  Listen(volume, "V.");
  // The wall sits at the origin, wholly inside the volume. The log stays empty because neither
  // side has a body, not because they miss each other.
  auto& wall = SceneObject::Create("Wall");
  wall.AddComponent<BoxCollider>();
  Steps(5);
  EXPECT_TRUE(log.empty());
}

TEST_F(CallbackTest, TriggerCanBeSwitchedAtRunTime) {
  Ground();
  auto& box = Box({0, 0.5f, 0});
  auto& dropped = Box({0, 3, 0}, {1, 1, 1}, 1, "Dropped");
  Steps(100);
  EXPECT_NEAR(dropped.GetTransform().Position().y, 1.5f, 0.05f);  // resting on the box
  box.GetComponent<BoxCollider>()->SetIsTrigger(true);
  // As a trigger the box is no longer held up by the ground, so without this it would fall away.
  box.GetComponent<RigidBody>()->SetUseGravity(false);
  // After 100 steps the dropped body may be asleep and would not notice that its support has gone.
  dropped.GetComponent<RigidBody>()->WakeUp();
  // Attached only now, so the log holds nothing from the time when the box was still solid.
  Listen(box, "B.");
  Steps(40);
  EXPECT_NEAR(dropped.GetTransform().Position().y, 0.5f, 0.05f);  // fell through onto the ground
  EXPECT_EQ(Count("B.TriggerEnter Dropped"), 1);
}

TEST_F(CallbackTest, CollisionReportsContactsImpulseAndClosingSpeed) {
  Ground();
  auto& ground = *World::Get().FindObjectByName("Ground");
  auto& g = Listen(ground, "G.");
  auto& box = Box({0, 5, 0});
  auto& b = Listen(box, "B.");
  // The fall of 4.5 m takes about 0.96 s, or 48 steps. The rest of the 150 leaves the box lying on
  // the ground for the stay callbacks.
  Steps(150);
  EXPECT_EQ(Count("B.CollisionEnter Ground"), 1);
  EXPECT_EQ(Count("G.CollisionEnter Box"), 1);
  EXPECT_GT(Count("B.CollisionStay Ground"), 10);
  // Dropped from 4.5 m: about sqrt(2 g h) = 9.4 m/s when it lands.
  EXPECT_NEAR(b.lastEnter.RelativeVelocity.y, -9.4f, 0.4f);
  // The velocity is this object's minus the other's: -9.4 - 0 for the box and 0 - (-9.4) for the
  // ground.
  EXPECT_NEAR(g.lastEnter.RelativeVelocity.y, 9.4f, 0.4f);
  EXPECT_GT(b.lastEnter.ContactCount(), 0);
  for (auto& c : b.lastEnter.Contacts) {
    EXPECT_NEAR(c.Normal.y, 1, 1e-3f);  // from the ground towards the box
    EXPECT_NEAR(c.Point.y, 0, 0.2f);  // within a step of travel at impact
    EXPECT_EQ(c.ThisCollider, box.GetComponent<BoxCollider>());
  }
  EXPECT_GT(b.lastEnter.Impulse.y, 5.f);  // stops ~9.4 kg m/s in a step or two
  // Both sides report the same impulse with opposite signs, each as it acts on the listener's own
  // object.
  EXPECT_LT(g.lastEnter.Impulse.y, -5.f);
  // The ground has a collider but no RigidBody, so a listener must expect a null OtherBody.
  EXPECT_EQ(b.lastEnter.OtherBody, nullptr);
  EXPECT_EQ(g.lastEnter.OtherBody, box.GetComponent<RigidBody>());
  EXPECT_EQ(Count("B.CollisionExit Ground"), 0);
  // Moving the box away by its transform also ends the contact, and the exit arrives within two
  // steps.
  box.GetTransform().SetPosition({0, 5, 0});
  Steps(2);
  EXPECT_EQ(Count("B.CollisionExit Ground"), 1);
}

TEST_F(CallbackTest, ColliderOnAChildAlsoTellsTheBodysObject) {
  auto& volume = TriggerVolume({0, 0, 0}, {2, 2, 2});
  auto& car = SceneObject::Create("Car");
  car.GetTransform().SetPosition({-4, 0, 0});
  auto& rb = car.AddComponent<RigidBody>();
  rb.SetUseGravity(false);
  rb.SetVelocity({10, 0, 0});
  auto& bumper = SceneObject::Create("Bumper", &car.GetTransform());
  // The collider is on the child while the body is on the parent. One overlap is therefore
  // reported to both objects, once each.
  bumper.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
  Listen(car, "Car.");
  Listen(bumper, "Bumper.");
  Steps(100);
  EXPECT_EQ(Count("Car.TriggerEnter Volume"), 1);
  EXPECT_EQ(Count("Bumper.TriggerEnter Volume"), 1);
  (void)volume;
}

TEST_F(CallbackTest, EachPartOfACompoundBodyReportsForItself) {
  auto& volume = TriggerVolume({0, 0, 0}, {2, 2, 2});
  Listen(volume, "V.");
  auto& car = SceneObject::Create("Car");
  car.GetTransform().SetPosition({0, 3, 0});
  auto& rb = car.AddComponent<RigidBody>();
  rb.SetUseGravity(false);
  auto& roof = SceneObject::Create("Roof", &car.GetTransform());
  roof.GetTransform().SetLocalPosition({0, 1, 0});
  roof.AddComponent<BoxCollider>();
  auto& floor = SceneObject::Create("Floor", &car.GetTransform());
  // The part's centre is at 3 - 2.2 = 0.8 and its underside at 0.55, below the volume's top at 1.
  // The roof spans 3.5 to 4.5 and stays clear.
  floor.GetTransform().SetLocalPosition({0, -2.2f, 0});  // dips into the volume
  floor.AddComponent<BoxCollider>().SetSize({1, 0.5f, 1});
  Steps(2);
  EXPECT_EQ(Count("V.TriggerEnter Floor"), 1);
  EXPECT_EQ(Count("V.TriggerEnter Roof"), 0);
}

TEST_F(CallbackTest, CollisionNamesTheTouchingPartOfACompound) {
  Ground();
  auto& car = SceneObject::Create("Car");
  car.GetTransform().SetPosition({0, 2, 0});
  car.AddComponent<RigidBody>();
  auto& roof = SceneObject::Create("Roof", &car.GetTransform());
  roof.GetTransform().SetLocalPosition({0, 1, 0});
  roof.AddComponent<BoxCollider>();
  auto& wheelArch = SceneObject::Create("Arch", &car.GetTransform());
  wheelArch.GetTransform().SetLocalPosition({0, -0.5f, 0});
  // The arch's underside is at 2 - 0.5 - 0.25 = 1.25, well below the roof, so it lands first. That
  // fall takes about 25 of the 60 steps.
  wheelArch.AddComponent<BoxCollider>().SetSize({2, 0.5f, 2});
  auto& r = Listen(car, "C.");
  Steps(60);
  EXPECT_EQ(Count("C.CollisionEnter Ground"), 1);
  ASSERT_NE(r.lastEnter.ThisCollider, nullptr);
  EXPECT_EQ(r.lastEnter.ThisCollider->GetSceneObject().Name(), "Arch");
}

TEST_F(CallbackTest, TriggerOnABodyMeetsTheStaticRoad) {
  // A foot peg: a small trigger under a moving body that scrapes a static mesh.
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->AddQuad({-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50});
  auto& road = SceneObject::Create("Road");
  road.SetLayer(LayerMask::NameToLayer("Road"));
  road.AddComponent<MeshCollider>().SetMesh(mesh);
  auto& bike = Flyer({0, 1, 0}, 5, "Bike");
  auto& peg = SceneObject::Create("Peg", &bike.GetTransform());
  // The peg's centre is at 1 - 0.9 = 0.1 and its radius is 0.2, so it reaches 0.1 below the road.
  // The bike's own box ends at 0.75 and never touches it.
  peg.GetTransform().SetLocalPosition({0, -0.9f, 0});
  auto& c = peg.AddComponent<SphereCollider>();
  c.SetRadius(0.2f);
  c.SetIsTrigger(true);
  Listen(peg, "P.");
  Steps(5);
  EXPECT_EQ(Count("P.TriggerEnter Road"), 1);
  EXPECT_GT(Count("P.TriggerStay Road"), 2);
  // Rising 0.1 m per step, the peg needs only a step or two to clear the road, and ten steps lift
  // it by 1 m.
  bike.GetComponent<RigidBody>()->SetVelocity({0, 5, 0});  // lifts off
  Steps(10);
  EXPECT_EQ(Count("P.TriggerExit Road"), 1);
}

TEST_F(CallbackTest, OrderIsByPairInCreationOrder) {
  auto& a = TriggerVolume({0, 0, 0}, {2, 2, 2}, "A");
  // The volumes are 10 apart, so each flyer meets just one of them. Both pairs begin in the same
  // step, and only creation order decides which is reported first.
  auto& b = TriggerVolume({0, 0, 10}, {2, 2, 2}, "B");
  Listen(a, "A.");
  Listen(b, "B.");
  auto& f1 = Flyer({0, 0, 0}, 0, "F1");
  auto& f2 = Flyer({0, 0, 10}, 0, "F2");
  Steps(1);
  std::vector<std::string> expected = {"A.TriggerEnter F1", "B.TriggerEnter F2"};
  std::vector<std::string> enters(log.begin(), log.begin() + 2);
  EXPECT_EQ(enters, expected);
  (void)f1;
  (void)f2;
}

TEST_F(CallbackTest, DestroyedColliderEndsSilentlyDisabledOneExits) {
  auto& volume = TriggerVolume({0, 0, 0}, {4, 4, 4});
  Listen(volume, "V.");
  auto& a = Flyer({0, 0, 0}, 0, "A");
  auto& b = Flyer({0.5f, 0, 0}, 0, "B");
  Steps(2);
  ASSERT_EQ(Count("V.TriggerEnter A"), 1);
  ASSERT_EQ(Count("V.TriggerEnter B"), 1);
  // The two ways of leaving are compared in the same steps: destroying A gives the volume no exit,
  // while disabling B's collider does.
  Destroy(a);
  b.GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(2);
  EXPECT_EQ(Count("V.TriggerExit A"), 0);
  EXPECT_EQ(Count("V.TriggerExit B"), 1);
}

TEST_F(CallbackTest, ExceptionInACallbackIsLoggedAndOthersStillRun) {
  auto& volume = TriggerVolume({0, 0, 0}, {4, 4, 4});
  // Placed on the same object as the recorder and added before it, so both are due the same enter
  // callback.
  volume.AddComponent<Thrower>();
  Listen(volume, "V.");
  Flyer({0, 0, 0}, 0);
  Steps(2);
  EXPECT_TRUE(LogContains("trigger boom"));
  EXPECT_EQ(Count("V.TriggerEnter Flyer"), 1);
}

TEST_F(CallbackTest, LayerNamesMasksAndSettingsFromData) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::LayerToName(LayerMask::NameToLayer("Road")), "Road");
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::GetMask("Road", "Car"), (1 << LayerMask::NameToLayer("Road")) | (1 << LayerMask::NameToLayer("Car")));
  // An unknown name adds no bit to the mask and is only logged. Its index of -1 could not be used
  // as a shift.
  EXPECT_EQ(LayerMask::GetMask("Road", "Nope"), 1 << LayerMask::NameToLayer("Road"));
  EXPECT_TRUE(LogContains("Unknown layer name 'Nope'"));

  // Empties the captured messages, so the checks below can match only what the loading reports.
  ClearLog();
  // Good and bad entries are mixed: "x" is no layer number, "Road" already has a layer, "Ghost" is
  // unknown and "junk" is no pair. The result is false, yet the valid entries still take effect.
  // Ramp can be used under "ignore" although the same text has just introduced it.
  bool ok = Physics::LoadLayerSettings(R"({"layers": {"20": "Ramp", "x": "Bad", "21": "Road"},
                                          "ignore": [["Ramp", "Car"], ["Car", "Ghost"], "junk"]})");
  EXPECT_FALSE(ok);
  EXPECT_EQ(LayerMask::NameToLayer("Ramp"), 20);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(20, LayerMask::NameToLayer("Car")));
  EXPECT_TRUE(LogContains("skipped layer entry 'x'"));
  EXPECT_TRUE(LogContains("already layer"));
  EXPECT_TRUE(LogContains("unknown layer in ignore entry"));
  EXPECT_TRUE(LogContains("skipped ignore entry"));
  EXPECT_FALSE(Physics::LoadLayerSettings("{not json"));
  EXPECT_FALSE(Physics::LoadLayerSettingsFile("/nonexistent/layers.json"));
  // "layers" may be left out: a text with only an ignore list loads and returns true.
  EXPECT_TRUE(Physics::LoadLayerSettings(R"({"ignore": [["Rider", "Bike"]]})"));

  // A reset brings the defaults back.
  Application::Get().Reset();
  EXPECT_EQ(LayerMask::NameToLayer("Ramp"), -1);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("Rider"), LayerMask::NameToLayer("Bike")));
}
