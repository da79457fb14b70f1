/*
 * Checks how a signal bus creates, raises and drops its signals, and how handlers get at the data
 * a signal carries. A handler takes no arguments: it fetches the signal's instance from the bus
 * and reads the fields there, so a sender fills the instance first and triggers it afterwards. The
 * typed tests run the same checks on three signal types, and the others cover payloads, removed
 * signals, destroyed components and the bus bound in the container. Most handlers just add a name
 * to a list in the fixture, which is then compared as a whole, order included.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/injection/Container.h"
#include "framework/signals/AdSignals.h"
#include "framework/signals/BootSignals.h"
#include "framework/signals/GameSignals.h"
#include "framework/signals/LevelSignals.h"
#include "framework/signals/SignalSystem.h"
#include "framework/audio/TrackSignals.h"
#include "framework/signals/UiSignals.h"
#include "tests/support/EngineTest.h"

using namespace Game::Signals;

namespace {

// Each test gets a new fixture, and with it an empty bus and an empty list of calls.
class SignalSystemTest : public testing_support::EngineTest {
 protected:
  SignalSystem bus;
  std::vector<std::string> calls;
  // The handler copies the name but reaches the list through this, so it must not run after the
  // fixture is gone.
  SignalAction Record(std::string name) {
    return [this, name] { calls.push_back(name); };
  }
};

// The same behaviour whichever way a signal keeps its handlers.
template <class T>
class SignalStyleTest : public SignalSystemTest {};
using Styles = ::testing::Types<CloseCallSignal,           // base list
                                Levels::ExitLevelSignal,   // own list
                                GamePausedSignal>;         // own event list
// Each TYPED_TEST below runs once for each of the three types. The fixture's base depends on the
// type there, which is why members need "this->" and the bus calls need the word "template".
TYPED_TEST_SUITE(SignalStyleTest, Styles);

// Adding the same action again makes a second entry at the end of the order. It is neither merged
// with the first nor moved next to it, hence one, two, one.
TYPED_TEST(SignalStyleTest, HandlersRunInOrderAddedAndTwiceWhenAddedTwice) {
  auto one = this->Record("one");
  this->bus.template Listen<TypeParam>(one);
  this->bus.template Listen<TypeParam>(this->Record("two"));
  this->bus.template Listen<TypeParam>(one);
  this->bus.template Trigger<TypeParam>();
  EXPECT_EQ(this->calls, (std::vector<std::string>{"one", "two", "one"}));
}

// A plain object, not an engine component. It counts calls, so a method registered twice can be
// told from one registered once.
struct Listener {
  int heard = 0;
  void OnSignal() { ++heard; }
};

// Handlers can be removed by the id that Listen returned or by object and method. An id works
// once: the second try returns false and changes nothing.
TYPED_TEST(SignalStyleTest, RemoveListenerTakesOutThatHandlerOnly) {
  ListenerId first = this->bus.template Listen<TypeParam>(this->Record("first"));
  this->bus.template Listen<TypeParam>(this->Record("second"));
  auto& signal = this->bus.template GetOrCreate<TypeParam>();
  EXPECT_TRUE(signal.RemoveListener(first));
  EXPECT_FALSE(signal.RemoveListener(first));
  this->bus.template Trigger<TypeParam>();
  EXPECT_EQ(this->calls, (std::vector<std::string>{"second"}));

  // A method added twice: removal takes its last occurrence, one call is left.
  Listener l;
  this->bus.template Listen<TypeParam>(&l, &Listener::OnSignal);
  this->bus.template Listen<TypeParam>(&l, &Listener::OnSignal);
  EXPECT_TRUE(signal.RemoveListener(&l, &Listener::OnSignal));
  // This raise also runs "second" again, so only the listener's own count is checked after it.
  this->bus.template Trigger<TypeParam>();
  EXPECT_EQ(l.heard, 1);
}

TYPED_TEST(SignalStyleTest, HandlerRemovedDuringRaiseIsSkippedAndAddedOneWaits) {
  auto& signal = this->bus.template GetOrCreate<TypeParam>();
  // Captured by reference, because the id is known only once the second Listen below has returned,
  // after the first handler was already registered.
  ListenerId second = 0;
  this->bus.template Listen<TypeParam>([&] {
    this->calls.push_back("first");
    // The raise is already under way here. The removed handler has not had its turn yet and must
    // lose it, while the one added on the next line must not join this raise.
    signal.RemoveListener(second);
    this->bus.template Listen<TypeParam>(this->Record("late"));
  });
  second = this->bus.template Listen<TypeParam>(this->Record("second"));
  this->bus.template Trigger<TypeParam>();
  EXPECT_EQ(this->calls, (std::vector<std::string>{"first"}));
}

// Trigger only looks a signal up, so raising one that nobody has asked for leaves the count at 0.
// GetOrCreate makes the instance, and later calls return that same object.
TEST_F(SignalSystemTest, TriggerOfUnknownSignalCreatesNothing) {
  bus.Trigger<UI::UiSfxSignal>();
  EXPECT_EQ(bus.SignalCount(), 0);
  auto& sfx = bus.GetOrCreate<UI::UiSfxSignal>();
  EXPECT_EQ(sfx.SfxPath, "");
  EXPECT_EQ(sfx.Action.Count(), 1);  // only the empty handler
  bus.Trigger<UI::UiSfxSignal>();    // calls only the empty handler
  EXPECT_EQ(bus.SignalCount(), 1);
  EXPECT_EQ(&bus.GetOrCreate<UI::UiSfxSignal>(), &sfx);
}

TEST_F(SignalSystemTest, PayloadIsReadFromTheRaisedInstanceAndKeptBetweenRaises) {
  std::vector<std::string> heard;
  bus.Listen<UI::UiSfxSignal>([&] {
    auto& s = bus.GetOrCreate<UI::UiSfxSignal>();
    // std::to_string prints a float with six decimals, so 0.5 is heard as 0.500000.
    heard.push_back(s.SfxPath + "@" + std::to_string(s.VolumeMultiplier));
  });
  auto& sfx = bus.GetOrCreate<UI::UiSfxSignal>();
  sfx.SfxPath = "UI/Map_Click";
  sfx.VolumeMultiplier = 0.5f;
  bus.Trigger<UI::UiSfxSignal>();
  sfx.SfxPath = "UI/Click";  // this sender leaves the multiplier as it was
  // The bus does not reset the fields after a raise. A sender that skips a field passes on what
  // the previous sender left in it, here 0.5.
  bus.Trigger<UI::UiSfxSignal>();
  EXPECT_EQ(heard, (std::vector<std::string>{"UI/Map_Click@0.500000", "UI/Click@0.500000"}));
}

TEST_F(SignalSystemTest, RemovedSignalIsGoneWithItsHandlers) {
  // One-shot: raise directly, then drop the instance.
  auto& initialized = bus.GetOrCreate<Levels::ExitLevelSignal>();
  bus.Listen<Levels::ExitLevelSignal>(Record("old"));
  initialized.Invoke();
  // Removing drops the instance together with its handlers. The Trigger that follows finds nothing
  // to run, and the next Listen starts a new instance that knows only "new".
  bus.Remove(initialized);
  EXPECT_EQ(bus.SignalCount(), 0);
  bus.Trigger<Levels::ExitLevelSignal>();
  bus.Listen<Levels::ExitLevelSignal>(Record("new"));
  bus.Trigger<Levels::ExitLevelSignal>();
  EXPECT_EQ(calls, (std::vector<std::string>{"old", "new"}));
}

// Both buses hold a signal of the same type. Remove goes by the instance and not by the type, so
// the one in this bus keeps its handler.
TEST_F(SignalSystemTest, RemoveOfForeignInstanceDoesNothing) {
  SignalSystem other;
  bus.Listen<Ads::ShowAdSignal>(Record("ad"));
  bus.Remove(other.GetOrCreate<Ads::ShowAdSignal>());
  bus.Trigger<Ads::ShowAdSignal>();
  EXPECT_EQ(calls, (std::vector<std::string>{"ad"}));
}

// The raise that is running still reaches "after", although the first handler has removed the
// whole signal. This differs from removing a single handler during a raise, which is skipped. The
// second Trigger finds no signal, so each name appears once.
TEST_F(SignalSystemTest, HandlerMayRemoveTheSignalBeingRaised) {
  bus.Listen<Ads::AdWatchedSignal>([&] {
    calls.push_back("watched");
    bus.Remove(bus.GetOrCreate<Ads::AdWatchedSignal>());
  });
  bus.Listen<Ads::AdWatchedSignal>(Record("after"));
  bus.Trigger<Ads::AdWatchedSignal>();
  bus.Trigger<Ads::AdWatchedSignal>();
  EXPECT_EQ(calls, (std::vector<std::string>{"watched", "after"}));
  EXPECT_EQ(bus.SignalCount(), 0);
}

// The count lives in the test and is reached by pointer, so it can still be read after the
// component is destroyed. The pointer must be set before the first raise.
struct PauseListener : engine::Component {
  int* heard = nullptr;
  void OnPaused() { ++*heard; }
};

TEST_F(SignalSystemTest, DestroyedComponentIsNotCalled) {
  int heard = 0;
  auto& obj = engine::SceneObject::Create("hud");
  auto& listener = obj.AddComponent<PauseListener>();
  listener.heard = &heard;
  bus.Listen<GamePausedSignal>(&listener, &PauseListener::OnPaused);
  bus.Trigger<GamePausedSignal>();
  engine::Destroy(obj);
  // One frame passes between Destroy and the next raise, so the test makes no claim about a raise
  // within the same frame.
  Frames(1);
  bus.Trigger<GamePausedSignal>();
  EXPECT_EQ(heard, 1);
}

TEST_F(SignalSystemTest, ResetCrashedBikeSignalStoresTheRespawnPoint) {
  // A checkpoint writes the position without raising it.
  bus.GetOrCreate<ResetCrashedBikeSignal>().RespawnPosition = engine::Vec3{10, 0, 5};
  std::optional<engine::Vec3> position, direction;
  bus.Listen<ResetCrashedBikeSignal>([&] {
    auto& s = bus.GetOrCreate<ResetCrashedBikeSignal>();
    position = s.RespawnPosition;
    direction = s.RespawnDirection;
  });
  // Neither writing the position nor adding the handler raises the signal, so nothing has been
  // copied yet.
  EXPECT_FALSE(position.has_value());
  bus.Trigger<ResetCrashedBikeSignal>();
  ASSERT_TRUE(position.has_value());
  EXPECT_EQ(*position, (engine::Vec3{10, 0, 5}));
  // Nobody wrote a direction, so it arrives as an empty optional, which a handler has to allow
  // for.
  EXPECT_FALSE(direction.has_value());
}

TEST_F(SignalSystemTest, NewSceneGetsItsOwnEmptyBus) {
  taJect::Container::Initialize();
  try {
    taJect::Container::Resolve<SignalSystem>();
    ADD_FAILURE() << "no bus was bound";
  } catch (const std::runtime_error& e) {
    // The message gives the type's full name with dots in place of the C++ colons.
    EXPECT_STREQ(e.what(), "Can't resolve contract for Game.Signals.SignalSystem: no scene binding");
  }
  auto first = std::make_unique<SignalSystem>();
  // The container is given a raw pointer and the unique_ptr here stays the owner, so a bus has to
  // outlive its binding.
  taJect::Container::Bind<SignalSystem>().To(first.get());
  first->Listen<Boot::LoadGameSignal>(Record("boot"));

  taJect::Container::ClearAllBindings();
  auto second = std::make_unique<SignalSystem>();
  taJect::Container::Bind<SignalSystem>().To(second.get());
  SignalSystem* resolved = taJect::Container::Resolve<SignalSystem>();
  EXPECT_EQ(resolved, second.get());
  EXPECT_EQ(resolved->SignalCount(), 0);
  resolved->Trigger<Boot::LoadGameSignal>();
  EXPECT_TRUE(calls.empty());
  // Runs while both buses still exist, before the unique_ptrs delete them.
  taJect::Container::Initialize();
}

TEST_F(SignalSystemTest, SignalsCarryTheirPayloadFields) {
  auto track = std::make_shared<Game::Audio::Track>(Game::Audio::Track{"Author", "Song", engine::Color::Red(), "Disk", ""});
  bus.GetOrCreate<Tracks::PlayTrackSignal>().Track = track;
  auto& note = bus.GetOrCreate<NotificationSignal>();
  note.Text = "Entrega concluída";
  note.Icon = "DeliveryIcon";
  note.Color = engine::Color::Green();
  // Read through a new look-up and not through the earlier reference, which shows that the payload
  // stays on the instance held by the bus.
  EXPECT_EQ(bus.GetOrCreate<Tracks::PlayTrackSignal>().Track->TrackName, "Song");
  EXPECT_EQ(bus.GetOrCreate<NotificationSignal>().Color, engine::Color::Green());
  EXPECT_EQ(taJect::FullName(typeid(Levels::ExitLevelSignal)), "Game.Signals.Levels.ExitLevelSignal");
}

}  // namespace
