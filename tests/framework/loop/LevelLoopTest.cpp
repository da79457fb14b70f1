/*
 * Exercises the loop that drives a level's systems, and the exit that ends the level.
 * LevelUpdateSystem passes Tick, FixedTick and LateTick on to its subscribers; some tests call the
 * passes by hand on a local loop, others let frames drive the loop of a LevelController. Recorder
 * writes its passes into a shared journal, so order and number can be compared. The level binds
 * its loop and signal bus in the static container, which is why that is reinitialised before each
 * test and why clearing it changes what pausing and quitting can do.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelController.h"
#include "framework/loop/LevelExitSystem.h"
#include "framework/loop/LevelRestartSystem.h"
#include "framework/loop/LevelSeams.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/signals/GameSignals.h"
#include "framework/signals/LevelSignals.h"
#include "tests/support/EngineTest.h"

using namespace Game;
using Game::Systems::ISystem;
using Game::Systems::Level::LevelExitSystem;
using Game::Systems::Level::LevelRestartSystem;
using Game::Systems::Level::LevelUpdateSystem;

namespace {

// Records its three passes into a shared journal.
class Recorder : public ISystem {
 public:
  // Keeps a reference to the journal, so the journal has to outlive the recorder.
  Recorder(std::string name, std::vector<std::string>& journal) : _name(std::move(name)), _journal(journal) {}
  void Tick() override {
    // Written before the hook runs, so a hook that throws still leaves its line in the journal.
    _journal.push_back(_name + ".Tick");
    if (OnTick) OnTick();
  }
  void FixedTick() override { _journal.push_back(_name + ".FixedTick"); }
  void LateTick() override { _journal.push_back(_name + ".LateTick"); }
  // Optional hook, run inside Tick alone. Tests use it to subscribe or to throw in the middle of a
  // pass.
  std::function<void()> OnTick;

 private:
  std::string _name;
  std::vector<std::string>& _journal;
};
// A base and a derived class that differ in type alone, for the lookup by exact class.
class GenericMissionSystem : public Recorder {
  using Recorder::Recorder;
};
class DeliveryMissionSystem : public GenericMissionSystem {
  using GenericMissionSystem::GenericMissionSystem;
};

class LevelLoopTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Has to run before MakeLevel, because adding the LevelController already binds the loop and
    // the bus.
    taJect::Container::Initialize();
  }
  // The returned level belongs to its scene object, so the reference is good until that object is
  // destroyed. Restart and exit systems are subscribed by the time this returns.
  Entities::LevelController& MakeLevel() {
    auto& root = engine::SceneObject::Create("Level");
    return root.AddComponent<Entities::LevelController>();
  }
  std::vector<std::string> journal;
};

TEST_F(LevelLoopTest, SystemsRunInSubscriptionOrderAndOneSubscribedDuringAPassRunsInIt) {
  LevelUpdateSystem loop;
  auto a = std::make_shared<Recorder>("A", journal);
  auto b = std::make_shared<Recorder>("B", journal);
  auto c = std::make_shared<Recorder>("C", journal);
  loop.Subscribe(a);
  loop.Subscribe(b);
  a->OnTick = [&] {
    // C joins while the pass is at A. It goes to the end of the list, so the same pass still
    // reaches it after B.
    loop.Subscribe(c);
    a->OnTick = nullptr;
  };
  loop.Tick();
  loop.FixedTick();
  loop.LateTick();
  EXPECT_EQ(journal, (std::vector<std::string>{"A.Tick", "B.Tick", "C.Tick", "A.FixedTick", "B.FixedTick",
                                               "C.FixedTick", "A.LateTick", "B.LateTick", "C.LateTick"}));
}

TEST_F(LevelLoopTest, TheSameSystemTwiceIsTickedTwice) {
  LevelUpdateSystem loop;
  auto a = std::make_shared<Recorder>("A", journal);
  loop.Subscribe(a);
  // Subscriptions are not checked for duplicates, so calling Subscribe twice by mistake doubles
  // the system's work.
  loop.Subscribe(a);
  loop.Tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"A.Tick", "A.Tick"}));
}

TEST_F(LevelLoopTest, PauseStopsEveryPassAndEachToggleRaisesItsSignal) {
  auto& level = MakeLevel();
  auto a = std::make_shared<Recorder>("A", journal);
  // Uses the level's own loop, which the engine frames below drive; a local loop would need its
  // passes called by hand.
  level.LevelUpdate().Subscribe(a);
  int paused = 0, resumed = 0;
  level.Signals().Listen<Signals::GamePausedSignal>([&] { ++paused; });
  level.Signals().Listen<Signals::GameResumedSignal>([&] { ++resumed; });

  level.LevelUpdate().TogglePause(true);
  // Already paused, yet the signal is raised again: the count below is 2. Listeners have to cope
  // with a repeated pause.
  level.LevelUpdate().TogglePause(true);
  Frames(10);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(paused, 2);

  level.LevelUpdate().TogglePause(false);
  Frames(3);  // 3 frames of 1/60 s: 3 frame passes and 2 physics steps
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.Tick"), 3);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.LateTick"), 3);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.FixedTick"), 2);
}

TEST_F(LevelLoopTest, TogglePauseWithoutABusStillSetsTheFlagAndLogs) {
  LevelUpdateSystem loop;
  taJect::Container::ClearAllBindings();
  // The bus is looked up in the container for this call. The flag takes effect even when that
  // lookup fails, and the failure is logged, not thrown.
  loop.TogglePause(true);
  EXPECT_TRUE(loop.IsPaused());
  EXPECT_TRUE(LogContains("[Level Update System] Could not raise the pause signal: Can't resolve contract for "
                          "Game.Signals.SignalSystem"));
}

TEST_F(LevelLoopTest, TryGetSystemMatchesTheExactClassOnly) {
  LevelUpdateSystem loop;
  auto delivery = std::make_shared<DeliveryMissionSystem>("D", journal);
  loop.Subscribe(std::make_shared<Recorder>("R", journal));
  loop.Subscribe(delivery);
  // The subscribed delivery system derives from this class, but asking for the base does not find
  // it. A caller has to name the concrete class.
  GenericMissionSystem* generic = nullptr;
  EXPECT_FALSE(loop.TryGetSystem(generic));
  EXPECT_EQ(generic, nullptr);
  DeliveryMissionSystem* found = nullptr;
  EXPECT_TRUE(loop.TryGetSystem(found));
  EXPECT_EQ(found, delivery.get());
}

TEST_F(LevelLoopTest, ASystemWhoseOwnerIsDestroyedIsNoLongerTickedOrFound) {
  LevelUpdateSystem loop;
  auto& host = engine::SceneObject::Create("Bike");
  auto a = std::make_shared<Recorder>("A", journal);
  // The second argument ties the subscription to the scene object; the loop does not depend on the
  // recorder itself dying.
  loop.Subscribe(a, host);
  loop.Tick();
  // No frame runs after this, so the object is marked for destruction but not yet removed. The
  // loop has to skip its system from this moment, even though the test still holds the recorder.
  engine::Destroy(host);
  loop.Tick();
  Recorder* found = nullptr;
  EXPECT_FALSE(loop.TryGetSystem(found));
  EXPECT_EQ(journal, std::vector<std::string>{"A.Tick"});
}

TEST_F(LevelLoopTest, AFailingSystemIsLoggedAndTheOthersStillRun) {
  LevelUpdateSystem loop;
  auto a = std::make_shared<Recorder>("A", journal);
  a->OnTick = [] { throw std::runtime_error("broken"); };
  loop.Subscribe(a);
  loop.Subscribe(std::make_shared<Recorder>("B", journal));
  loop.Tick();
  // A.Tick is there because the journal is written before the throw; B.Tick shows that the
  // exception did not end the pass.
  EXPECT_EQ(journal, (std::vector<std::string>{"A.Tick", "B.Tick"}));
  EXPECT_TRUE(LogContains("broken"));
}

TEST_F(LevelLoopTest, LevelRootBindsItsLoopAndBusAndSubscribesRestartThenExit) {
  auto& level = MakeLevel();
  EXPECT_EQ(taJect::Container::Resolve<LevelUpdateSystem>(), &level.LevelUpdate());
  EXPECT_EQ(taJect::Container::Resolve<Signals::SignalSystem>(), &level.Signals());
  // Nothing was subscribed by the test, so both entries come from the level root.
  ASSERT_EQ(level.LevelUpdate().Count(), 2);
  LevelRestartSystem* restart = nullptr;
  LevelExitSystem* exit = nullptr;
  EXPECT_TRUE(level.LevelUpdate().TryGetSystem(restart));
  EXPECT_TRUE(level.LevelUpdate().TryGetSystem(exit));
  // The lookup below fails at once, without a frame in between.
  engine::Destroy(level.GetSceneObject());
  LevelUpdateSystem* gone = nullptr;
  EXPECT_FALSE(taJect::Container::TryResolve(gone));  // bound with the root's life
}

// The run state and hub loader of the exit, as a stand-in.
class ExitServices : public Systems::Level::ILevelExitServices {
 public:
  void ResetMissionChoice() override {
    ++resets;
    // Notes whether the bus was still bound at this moment. That is how the test can tell a reset
    // before the bindings are cleared from one after.
    bindingsAtReset = taJect::Container::HasBinding<Signals::SignalSystem>();
  }
  void LoadHouseScene() override { loadedAt = engine::Time::TimeSeconds(); }
  int resets = 0;
  bool bindingsAtReset = false;
  // Negative means not loaded yet, as the engine's time does not go below zero.
  float loadedAt = -1;
};

TEST_F(LevelLoopTest, QuitToMenuRaisesExitResetsTheRunClearsBindingsAndLoadsTheHubAfterThreeSeconds) {
  auto services = std::make_shared<ExitServices>();
  // Bound permanently because QuitToMenu empties the scene table while the hub load is still three
  // seconds away.
  taJect::Container::BindPermanent<Systems::Level::ILevelExitServices>().To(services);
  auto& level = MakeLevel();
  int exits = 0;
  level.Signals().Listen<Signals::Levels::ExitLevelSignal>([&] { ++exits; });
  auto recorder = std::make_shared<Recorder>("A", journal);
  level.LevelUpdate().Subscribe(recorder);
  LevelExitSystem* exit = nullptr;
  ASSERT_TRUE(level.LevelUpdate().TryGetSystem(exit));

  float start = engine::Time::TimeSeconds();
  exit->QuitToMenu();
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(services->resets, 1);  // before the wait, while the scene was still bound
  EXPECT_TRUE(services->bindingsAtReset);
  // No frame has run since QuitToMenu, so the bindings were cleared inside the call and not at the
  // end of the wait.
  EXPECT_FALSE(taJect::Container::HasBinding<Signals::SignalSystem>());

  exit->QuitToMenu();  // a second quit during the wait: logged, harmless
  EXPECT_TRUE(LogContains("[Level Exit System] Could not quit to the menu"));
  // Still 1: the second quit fails before it can raise the signal again.
  EXPECT_EQ(exits, 1);

  // Stops just short of the three seconds; the 0.2 s further down take the total to 3.1 and past
  // the limit.
  Seconds(2.9f);
  EXPECT_LT(services->loadedAt, 0);
  // 2.9 s at 60 frames a second is about 174 ticks, so 100 leaves ample room while still ruling
  // out a loop that stopped on quitting.
  EXPECT_GT(std::count(journal.begin(), journal.end(), "A.Tick"), 100);  // the level keeps running
  Seconds(0.2f);
  // The tolerance is a little over one frame (1/60 s is about 0.017), since the load can happen no
  // sooner than the first frame after the wait.
  EXPECT_NEAR(services->loadedAt - start, 3.0f, 0.02f);
  EXPECT_EQ(services->resets, 1);
}

TEST_F(LevelLoopTest, TogglePauseDuringTheExitWaitIsNotFatal) {
  auto& level = MakeLevel();
  LevelExitSystem* exit = nullptr;
  ASSERT_TRUE(level.LevelUpdate().TryGetSystem(exit));
  exit->QuitToMenu();
  // Falls in the wait, when the bus is no longer bound: the flag is set and the failed signal ends
  // up in the log.
  level.LevelUpdate().TogglePause(true);
  EXPECT_TRUE(level.LevelUpdate().IsPaused());
  Frames(2);
  EXPECT_TRUE(LogContains("Could not raise the pause signal"));
}

}  // namespace
