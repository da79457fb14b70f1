/*
 * Steps the engine world frame by frame and checks when component callbacks, scene loads,
 * routines, hooks and reset listeners run. Components defined here push "tag.Callback" strings
 * through the global gCalls pointer into the fixture's calls vector. A test builds objects, often
 * clears that vector to drop the entries from setup, steps with Frames or Seconds, and compares
 * what was recorded. Routine tests keep their own log inside the component instead. Hooks,
 * listeners and registered scenes belong to shared engine state, so the tests that add them remove
 * them again before they end.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {
// Lets components, which hold no link to the fixture, write into its calls vector. It is null
// outside a test, so both writers check it before pushing.
std::vector<std::string>* gCalls = nullptr;

struct Recorder : Component {
  std::string tag;
  explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
  void Rec(const char* what) {
    if (gCalls) gCalls->push_back(tag + "." + what);
  }
  void Awake() override { Rec("Awake"); }
  void OnEnable() override { Rec("OnEnable"); }
  void Start() override { Rec("Start"); }
  void FixedUpdate() override { Rec("FixedUpdate"); }
  void Update() override { Rec("Update"); }
  void LateUpdate() override { Rec("LateUpdate"); }
  void OnDisable() override { Rec("OnDisable"); }
  void OnDestroy() override { Rec("OnDestroy"); }
};

struct Thrower : Component {
  int updates = 0;
  void Update() override {
    ++updates;
    throw std::runtime_error("boom");
  }
};

// Adds a component from inside a Start callback, to show where the newcomer's own Start lands
// relative to components that were already waiting.
struct Spawner : Component {
  void Start() override {
    if (gCalls) gCalls->push_back("spawner.Start");
    GetSceneObject().AddComponent<Recorder>("late");
  }
};

class LifecycleTest : public testing_support::EngineTest {
 protected:
  std::vector<std::string> calls;
  void SetUp() override {
    EngineTest::SetUp();
    gCalls = &calls;
  }
  void TearDown() override {
    // The base teardown goes first, while gCalls still points at a live vector, so a callback
    // fired during it can still record itself.
    EngineTest::TearDown();
    gCalls = nullptr;
  }
  // Keeps the entries that begin with prefix, in recorded order. rfind with position 0 can match
  // nowhere but at the start, so "a.On" picks "a.OnDisable" and skips "a.Update".
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
};
}  // namespace

TEST_F(LifecycleTest, OneFrameRunsCallbacksInOrder) {
  auto& o = SceneObject::Create("a");
  o.AddComponent<Recorder>("a");
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  calls.clear();
  // Makes a fixed step as long as a frame, so that one frame holds one FixedUpdate. With a step of
  // 0.02 s, a first frame of 0.0167 s would not yet fill a step.
  Time::SetFixedDeltaTime(1.f / 60.f);
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepAccumulatesAtPointZeroTwo) {
  auto& o = SceneObject::Create("a");
  o.AddComponent<Recorder>("a");
  Frames(60);  // one second at 60 fps: 50 fixed steps
  int fixed = 0;
  for (auto& c : calls) fixed += c == "a.FixedUpdate";
  EXPECT_EQ(fixed, 50);
  EXPECT_NEAR(Time::TimeSeconds(), 1.f, 1e-4f);
  EXPECT_EQ(Time::FrameCount(), 60);
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivated) {
  auto& o = SceneObject::Create("a");
  // The object is switched off before the component is added, which holds back Awake as well as
  // OnEnable until the first activation.
  o.SetActive(false);
  o.AddComponent<Recorder>("a");
  EXPECT_TRUE(calls.empty());
  Frames(1);
  EXPECT_TRUE(calls.empty());
  o.SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  o.SetActive(false);
  EXPECT_EQ(calls.back(), "a.OnDisable");
}

TEST_F(LifecycleTest, ChildFollowsParentActivation) {
  auto& p = SceneObject::Create("p");
  auto& c = SceneObject::Create("c", &p.GetTransform());
  c.AddComponent<Recorder>("c");
  calls.clear();
  p.SetActive(false);
  EXPECT_FALSE(c.ActiveInHierarchy());
  // The child's own flag stays on while its effective state goes off with the parent. That is why
  // activating p alone brings c back below.
  EXPECT_TRUE(c.ActiveSelf());
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
  p.SetActive(true);
  EXPECT_EQ(calls.back(), "c.OnEnable");
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsEmpty) {
  auto& o = SceneObject::Create("a");
  auto& r = o.AddComponent<Recorder>("a");
  // The Ref handles are what may be tested after the destroy; the plain references o and r must
  // not be touched once the object is gone.
  Ref<Recorder> ref(r);
  Ref<SceneObject> oref(o);
  Frames(1);
  calls.clear();

  // Asks for the destroy in the middle of a frame's Update pass. The test on target keeps a later
  // Update from dereferencing an emptied Ref.
  struct Killer : Component {
    Ref<SceneObject> target;
    void Update() override {
      if (target) engine::Destroy(*target);
    }
  };
  auto& k = SceneObject::Create("k");
  k.AddComponent<Killer>().target = oref;
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(oref);
  // The prefix filters out per-frame calls such as a.Update, so the check does not depend on
  // whether a was still updated in its last frame.
  auto d = Only("a.On");
  EXPECT_EQ(d, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
  auto& o = SceneObject::Create("a");
  auto& t = o.AddComponent<Thrower>();
  o.AddComponent<Recorder>("after");
  Frames(2);
  // A throw does not disable the component: it is updated again in the second frame, which gives 2
  // updates and 2 logged exceptions.
  EXPECT_EQ(t.updates, 2);
  EXPECT_EQ(Only("after.Update").size(), 2u);
  EXPECT_EQ(CountLogged(LogType::Exception), 2);
  EXPECT_TRUE(LogContains("boom"));
}

TEST_F(LifecycleTest, ComponentAddedInStartStartsAfterExistingOnes) {
  auto& a = SceneObject::Create("a");
  a.AddComponent<Spawner>();
  auto& b = SceneObject::Create("b");
  b.AddComponent<Recorder>("b");
  Frames(1);
  auto starts = std::vector<std::string>{};
  for (auto& c : calls)
    if (c.find(".Start") != std::string::npos) starts.push_back(c);
  // late was added while spawner's Start ran, so it queues behind b, yet it still starts within
  // the same frame.
  EXPECT_EQ(starts, (std::vector<std::string>{"spawner.Start", "b.Start", "late.Start"}));
}

TEST_F(LifecycleTest, PrefabBuildsBeforeAnyAwake) {
  // Stores the child count seen by Awake. The builder adds this component before it creates the
  // child, so 1 means Awake waited for the whole builder, 0 would mean it ran at once, and -1 that
  // it did not run.
  struct Needs : Component {
    int seen = -1;
    void Awake() override { seen = GetTransform().ChildCount(); }
  };
  Prefabs::Register("thing", [](SceneObject& root) {
    root.AddComponent<Needs>();
    SceneObject::Create("child", &root.GetTransform()).AddComponent<Recorder>("child");
  });
  SceneObject* o = Instantiate("thing");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->GetComponent<Needs>()->seen, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
  EXPECT_EQ(Instantiate("missing"), nullptr);
  EXPECT_TRUE(LogContains("Prefab 'missing' is not registered"));
}

TEST_F(LifecycleTest, SingleLoadReplacesScenesAndKeepsPersistentObjects) {
  SceneManager::Register(1, "Scenes/A", "A", [](Scene&) { SceneObject::Create("inA").AddComponent<Recorder>("inA"); });
  SceneManager::Register(2, "Scenes/B", "B", [](Scene&) { SceneObject::Create("inB"); });
  std::vector<std::string> loaded;
  // The handler writes to the local loaded by reference, so it has to be removed through h before
  // this function returns.
  int h = SceneManager::SceneLoaded().Add([&](Scene& s, LoadSceneMode) { loaded.push_back(s.Name()); });
  SceneManager::LoadScene(1);
  // Created while scene A is loaded, so it would go the way of inA if it were not marked to
  // persist.
  auto& keep = SceneObject::Create("keeper");
  DontDestroyOnLoad(keep);
  SceneManager::LoadScene("Scenes/B");
  EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "B");
  EXPECT_EQ(World::Get().FindObjectByName("inA"), nullptr);
  EXPECT_NE(World::Get().FindObjectByName("inB"), nullptr);
  EXPECT_NE(World::Get().FindObjectByName("keeper"), nullptr);
  EXPECT_EQ(Only("inA.OnDestroy").size(), 1u);
  SceneManager::SceneLoaded().Remove(h);
  SceneManager::ClearRegistry();
}

TEST_F(LifecycleTest, AsyncLoadHoldsAtNinetyPercentUntilActivationAllowed) {
  SceneManager::Register(3, "Scenes/C", "C", [](Scene&) { SceneObject::Create("inC"); });
  auto op = SceneManager::LoadSceneAsync(3, LoadSceneMode::Additive);
  // Set before the first frame, so the load stops at 0.9 and the scene cannot be found by name
  // until the flag is turned on.
  op->AllowSceneActivation = false;
  Frames(10);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(SceneManager::GetSceneByName("C"), nullptr);
  op->AllowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.f);
  EXPECT_NE(World::Get().FindObjectByName("inC"), nullptr);
  SceneManager::ClearRegistry();
}

namespace {
// Goes through several kinds of wait and logs a word after each, so the last entry tells where the
// routine is parked. Both coroutines use this after resuming, so the component must outlive them.
struct Waiter : Component {
  std::vector<std::string> log;
  bool flag = false;
  Routine Run() {
    log.push_back("start");
    co_await NextFrame{};
    log.push_back("frame");
    co_await WaitForSeconds{0.5f};
    log.push_back("half");
    co_await WaitUntil{[this] { return flag; }};
    log.push_back("flag");
    co_await Child();
    log.push_back("after-child");
  }
  Routine Child() {
    log.push_back("child");
    co_await NextFrame{};
    log.push_back("child-done");
  }
};
}  // namespace

TEST_F(LifecycleTest, RoutinesWaitAcrossFramesAndNest) {
  auto& o = SceneObject::Create("w");
  auto& w = o.AddComponent<Waiter>();
  w.StartRoutine(w.Run());
  // StartRoutine runs the body up to its first co_await at once, before any frame passes.
  EXPECT_EQ(w.log, (std::vector<std::string>{"start"}));
  Frames(1);
  EXPECT_EQ(w.log.back(), "frame");
  // 0.4 s falls short of the 0.5 s wait; the further 0.2 s brings the total to 0.6 s and past it.
  Seconds(0.4f);
  EXPECT_EQ(w.log.back(), "frame");
  Seconds(0.2f);
  EXPECT_EQ(w.log.back(), "half");
  Frames(3);
  EXPECT_EQ(w.log.back(), "half");
  w.flag = true;
  // One frame sees the flag, logs "flag", enters Child and logs "child" before Child suspends on
  // its own wait.
  Frames(1);
  EXPECT_EQ(w.log.back(), "child");
  // Child ends and its caller resumes within the same frame, so no extra frame is lost on the way
  // back.
  Frames(1);
  EXPECT_EQ(w.log.back(), "after-child");
}

TEST_F(LifecycleTest, RoutineStopsWhenObjectDeactivated) {
  auto& o = SceneObject::Create("w");
  auto& w = o.AddComponent<Waiter>();
  w.StartRoutine(w.Run());
  o.SetActive(false);
  Frames(3);
  EXPECT_EQ(w.log, (std::vector<std::string>{"start"}));
  // Deactivation drops the routine instead of pausing it, so nothing is left to resume.
  EXPECT_EQ(World::Get().RoutineCount(), 0);
}

TEST_F(LifecycleTest, RealtimeWaitRunsWhilePaused) {
  struct P : Component {
    int stage = 0;
    Routine Run() {
      co_await WaitForSecondsRealtime{0.5f};
      stage = 1;
    }
  };
  auto& p = SceneObject::Create("p").AddComponent<P>();
  // Scale 0 stops game time, while 40 frames of 1/60 s add up to about 0.67 s of unscaled time,
  // past the 0.5 s wait.
  Time::SetTimeScale(0);
  p.StartRoutine(p.Run());
  Frames(40);
  EXPECT_EQ(p.stage, 1);
  EXPECT_FLOAT_EQ(Time::TimeSeconds(), 0.f);
}

TEST_F(LifecycleTest, ADroppedPhysicsBacklogIsLoggedOncePerStretch) {
  auto warnings = [&] {
    int n = 0;
    // The && binds tighter than +=, so n grows by 1 for an entry that passes both tests.
    for (auto& l : Logged()) n += l.type == LogType::Warning && l.message.find("Physics fell behind") != std::string::npos;
    return n;
  };
  Frames(5);
  EXPECT_EQ(warnings(), 0);
  // Frames clamped to a third of a second need 16.7 steps of 0.02 s: the rest is dropped.
  Application::Get().SetFrameTime(1.f);
  Frames(4);
  EXPECT_EQ(warnings(), 1);
  Application::Get().SetFrameTime(1.f / 60.f);
  // Normal frames end the first stretch, so the slow frames that follow warn once more and bring
  // the count to 2.
  Frames(3);
  Application::Get().SetFrameTime(1.f);
  Frames(2);
  EXPECT_EQ(warnings(), 2);
}

TEST_F(LifecycleTest, HookThrowingAnythingIsLoggedAndTheOtherHooksRun) {
  int after = 0;
  // An int is not a std::exception, so a handler for that type alone would let it escape from the
  // frame.
  int throwing = World::Get().AddHook(FramePhase::AfterUpdate, [](float) { throw 42; });
  int counting = World::Get().AddHook(FramePhase::AfterUpdate, [&](float) { ++after; });
  Frames(2);
  EXPECT_EQ(after, 2);
  EXPECT_EQ(CountLogged(LogType::Exception), 2);
  World::Get().RemoveHook(throwing);
  // This hook refers to the local after, so it must be gone before the test returns.
  World::Get().RemoveHook(counting);
}

TEST_F(LifecycleTest, ARemovedResetListenerIsNotCalled) {
  int kept = 0, removed = 0;
  int keptId = World::Get().AddResetListener([&] { ++kept; });
  int removedId = World::Get().AddResetListener([&] { ++removed; });
  EXPECT_NE(keptId, removedId);
  World::Get().RemoveResetListener(removedId);
  World::Get().Reset();
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(removed, 0);
  // The listener refers to the local kept. The second Reset shows that the removal took effect:
  // the count stays at 1.
  World::Get().RemoveResetListener(keptId);
  World::Get().Reset();
  EXPECT_EQ(kept, 1);
}
