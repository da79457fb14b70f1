/*
 * Pins down how the static Container ties a type to an instance, a getter or a shared object, and
 * what comes back out. It keeps two tables, scene and permanent, which outlive a single test, so
 * the fixture reinitialises them before and after the body. A test binds with Bind or
 * BindPermanent followed by To, then reads back with the throwing Resolve, the logging TryResolve
 * or the null-returning Find. Many checks compare the whole failure text, so a change of wording
 * in the container has to be made here too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/injection/Container.h"
#include "tests/support/EngineTest.h"

using taJect::Container;

namespace RideTests::Services {
// Has no virtual functions and no engine base, so nothing in the object tells whether it is still
// alive. That is why PlainObjectTiedToOwnerGoesWithIt has to name an owner when it binds one.
struct Wallet {
  int Money = 0;
};
struct IClock {
  virtual ~IClock() = default;
  virtual int Now() const = 0;
};
struct FixedClock : IClock {
  int Now() const override { return 7; }
};
struct Plain {};
// A component, so the container can notice its destruction without being given an owner.
struct Speedo : engine::Component {};
struct TurboSpeedo : Speedo {};
// Shares only engine::Component with Speedo. A Speedo passed as Component* can therefore be bound
// to Radio at compile time and must be refused at run time.
struct Radio : engine::Component {};
}  // namespace RideTests::Services

namespace {
using namespace RideTests::Services;

class ContainerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Has to empty the permanent table too, which ClearAllBindings leaves alone. The first
    // permanent binding wins, so one left by an earlier test would beat the one made here.
    Container::Initialize();
  }
  void TearDown() override {
    // The test body has returned by now, so bindings to its local variables hold dangling
    // pointers; they are dropped before the engine shuts down.
    Container::Initialize();
    EngineTest::TearDown();
  }

  // The message of Resolve's failure, or "" when it succeeded.
  template <class T>
  static std::string ResolveFailure() {
    // Catches just std::runtime_error; an exception of another type escapes and fails the test
    // instead of being read as a resolve failure.
    try {
      Container::Resolve<T>();
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    // Also reached when a getter yields null, because Resolve returns that null without throwing.
    return "";
  }
  // Permanent counterpart of ResolveFailure. A failing call also leaves an error line in the log,
  // so a test that counts errors has to include it.
  template <class T>
  static std::string ResolvePermanentFailure() {
    try {
      Container::ResolvePermanent<T>();
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(ContainerTest, SceneBindingLastWinsPermanentFirstWinsSilently) {
  Wallet first, second;
  Container::Bind<Wallet>().To(&first);
  Container::Bind<Wallet>().To(&second);
  // A second scene binding replaces the first one.
  EXPECT_EQ(Container::Resolve<Wallet>(), &second);

  Container::BindPermanent<Wallet>().To(&first);
  // The later instance is dropped without an exception, and the count of 0 below shows that no
  // error is logged either.
  Container::BindPermanent<Wallet>().To(&second);
  EXPECT_EQ(Container::ResolvePermanent<Wallet>(), &first);
  EXPECT_EQ(CountLogged(engine::LogType::Error), 0);
}

TEST_F(ContainerTest, FailureNamesTheFullTypeAndCause) {
  // The type appears with its namespaces, joined by dots instead of the C++ double colon; the
  // cause follows after a second colon.
  EXPECT_EQ(ResolveFailure<Wallet>(), "Can't resolve contract for RideTests.Services.Wallet: no scene binding");
  EXPECT_EQ(ResolvePermanentFailure<Wallet>(),
            "Can't resolve contract for RideTests.Services.Wallet: no permanent binding");
  // ResolvePermanent logs before it throws; Resolve only throws.
  ASSERT_EQ(CountLogged(engine::LogType::Error), 1);
  // back() needs a non-empty log, which the ASSERT above guarantees.
  EXPECT_EQ(Logged().back().message, "Can't resolve contract for RideTests.Services.Wallet: no permanent binding");
}

TEST_F(ContainerTest, ClearAllBindingsDropsSceneTableOnly) {
  Wallet scene, permanent;
  Container::Bind<Wallet>().To(&scene);
  Container::BindPermanent<Wallet>().To(&permanent);
  Container::ClearAllBindings();
  EXPECT_FALSE(Container::HasBinding<Wallet>());
  EXPECT_EQ(ResolveFailure<Wallet>(), "Can't resolve contract for RideTests.Services.Wallet: no scene binding");
  EXPECT_EQ(Container::ResolvePermanent<Wallet>(), &permanent);
}

TEST_F(ContainerTest, TablesAreSeparate) {
  Wallet w;
  Container::BindPermanent<Wallet>().To(&w);
  EXPECT_FALSE(Container::HasBinding<Wallet>());
  // Starts non-null so that the check below proves a miss writes null into the pointer, rather
  // than leaving it as it was.
  Wallet* out = &w;
  EXPECT_FALSE(Container::TryResolve(out));
  EXPECT_EQ(out, nullptr);
  // Resolve does not fall back to the permanent table, although a Wallet is bound there. Find is
  // the call that looks in both.
  EXPECT_NE(ResolveFailure<Wallet>(), "");

  Plain p;
  Container::Bind<Plain>().To(&p);
  EXPECT_TRUE(Container::HasBinding<Plain>());
  // The same check the other way round: a scene binding does not satisfy the permanent lookup, and
  // the pointer is again overwritten with null.
  Plain* outPlain = &p;
  EXPECT_FALSE(Container::TryResolvePermanent(outPlain));
  EXPECT_EQ(outPlain, nullptr);
  EXPECT_NE(ResolvePermanentFailure<Plain>(), "");
}

TEST_F(ContainerTest, TryResolveLogsEveryMiss) {
  Wallet* out = nullptr;
  EXPECT_FALSE(Container::TryResolve(out));
  EXPECT_FALSE(Container::TryResolvePermanent(out));
  // An ASSERT, because the next two lines index the log and would read past its end if a miss had
  // not been logged.
  ASSERT_EQ(CountLogged(engine::LogType::Error), 2);
  EXPECT_EQ(Logged()[0].message, "Can't resolve contract for RideTests.Services.Wallet: no scene binding");
  EXPECT_EQ(Logged()[1].message, "Can't resolve contract for RideTests.Services.Wallet: no permanent binding");

  Wallet w;
  Container::Bind<Wallet>().To(&w);
  EXPECT_TRUE(Container::TryResolve(out));
  EXPECT_EQ(out, &w);
  // Still 2: a successful TryResolve adds no error line.
  EXPECT_EQ(CountLogged(engine::LogType::Error), 2);
}

TEST_F(ContainerTest, BindWithoutToLeavesTypeUnbound) {
  Wallet w;
  Container::Bind<Wallet>().To(&w);
  // By the end of this statement the earlier binding is gone. Bind without To therefore works as
  // an unbind, not as a harmless query.
  Container::Bind<Wallet>();
  EXPECT_FALSE(Container::HasBinding<Wallet>());
}

TEST_F(ContainerTest, GetterIsCalledAtEachResolutionAndMayYieldNull) {
  Wallet a, b;
  Wallet* current = nullptr;
  int calls = 0;
  // Captures by reference, so changing current alters what the next resolution returns without
  // binding again.
  Container::Bind<Wallet>().To([&] {
    ++calls;
    return current;
  });
  // Null from a getter is a valid result. This differs from binding a null instance, which
  // NullInstanceFails shows to be an error.
  EXPECT_EQ(Container::Resolve<Wallet>(), nullptr);
  current = &a;
  EXPECT_EQ(Container::Resolve<Wallet>(), &a);
  current = &b;
  Wallet* out = nullptr;
  EXPECT_TRUE(Container::TryResolve(out));
  EXPECT_EQ(out, &b);
  // Two Resolve calls and one TryResolve make 3, so the getter's result is not cached between
  // resolutions.
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(CountLogged(engine::LogType::Error), 0);
}

TEST_F(ContainerTest, GetterErrorIsAFailureWithItsMessage) {
  // The explicit return type is needed: a body that just throws would be deduced as returning
  // void, not Wallet*.
  Container::Bind<Wallet>().To([]() -> Wallet* { throw std::runtime_error("level data not ready"); });
  // The text of the getter's exception takes the place of the cause, after the usual prefix with
  // the type name.
  EXPECT_EQ(ResolveFailure<Wallet>(), "Can't resolve contract for RideTests.Services.Wallet: level data not ready");
  EXPECT_TRUE(Container::HasBinding<Wallet>());  // a failed resolution changes nothing
}

TEST_F(ContainerTest, NullInstanceFails) {
  // A typed null pointer; the literal nullptr is bound further down, so both ways of passing null
  // are covered.
  Wallet* none = nullptr;
  // To accepts the null; the failure comes when the type is resolved.
  Container::Bind<Wallet>().To(none);
  EXPECT_EQ(ResolveFailure<Wallet>(),
            "Can't resolve contract for RideTests.Services.Wallet: the bound instance is null");
  Wallet* out = nullptr;
  EXPECT_FALSE(Container::TryResolve(out));
  EXPECT_TRUE(LogContains("Can't resolve contract for RideTests.Services.Wallet: the bound instance is null"));

  Container::BindPermanent<Wallet>().To(nullptr);
  EXPECT_NE(ResolvePermanentFailure<Wallet>(), "");
}

TEST_F(ContainerTest, BaseContractResolvesDerivedInstance) {
  FixedClock clock;
  Container::Bind<IClock>().To(&clock);
  // Stops the test on a mismatch, since the next line calls through the resolved pointer.
  ASSERT_EQ(Container::Resolve<IClock>(), static_cast<IClock*>(&clock));
  EXPECT_EQ(Container::Resolve<IClock>()->Now(), 7);

  auto& obj = engine::SceneObject::Create("speedo");
  auto& turbo = obj.AddComponent<TurboSpeedo>();
  Container::Bind<Speedo>().To(&turbo);
  EXPECT_EQ(Container::Resolve<Speedo>(), &turbo);
  // An engine object bound through a base pointer resolves as what it really is.
  Container::Bind<TurboSpeedo>().To(static_cast<Speedo*>(&turbo));
  // To was handed a Speedo*, so the match with TurboSpeedo has to come from the object's run-time
  // type.
  EXPECT_EQ(Container::Resolve<TurboSpeedo>(), &turbo);
}

TEST_F(ContainerTest, ObjectThatIsNotAnInstanceFailsAtResolution) {
  auto& obj = engine::SceneObject::Create("speedo");
  auto& speedo = obj.AddComponent<Speedo>();
  Container::Bind<Radio>().To(static_cast<engine::Component*>(&speedo));  // binding succeeds
  EXPECT_TRUE(Container::HasBinding<Radio>());
  // The message names Speedo although the pointer was bound as Component*: the class reported is
  // the real one.
  EXPECT_EQ(ResolveFailure<Radio>(),
            "Can't resolve contract for RideTests.Services.Radio: the bound RideTests.Services.Speedo is not an "
            "instance of RideTests.Services.Radio");
  // The object is a plain Speedo, so asking for the derived class has to fail even though the
  // pointer type is its direct base.
  Container::Bind<TurboSpeedo>().To(&speedo);
  EXPECT_NE(ResolveFailure<TurboSpeedo>(), "");

  // A plain object given as its base is not taken for a derived one.
  struct OtherClock : IClock {
    int Now() const override { return 1; }
  } other;
  // FixedClock and OtherClock have just IClock in common. An unchecked downcast here would hand
  // out a FixedClock pointer to an object of another class.
  Container::Bind<FixedClock>().To(static_cast<IClock*>(&other));
  EXPECT_NE(ResolveFailure<FixedClock>(), "");
}

TEST_F(ContainerTest, DestroyedComponentResolvesAsMissing) {
  auto& obj = engine::SceneObject::Create("speedo");
  auto& speedo = obj.AddComponent<Speedo>();
  Container::Bind<Speedo>().To(&speedo);
  Frames(1);
  // Proves the binding works before the object is destroyed, so the failure below can be put down
  // to the destruction.
  ASSERT_EQ(Container::Resolve<Speedo>(), &speedo);

  engine::Destroy(obj);
  Frames(1);  // destroy runs at the end of the frame: the memory is gone now
  // The entry stays in the table and the destruction is noticed on resolving. HasBinding returning
  // true is therefore no promise that Resolve will succeed.
  EXPECT_TRUE(Container::HasBinding<Speedo>());
  EXPECT_EQ(ResolveFailure<Speedo>(), "Can't resolve contract for RideTests.Services.Speedo: object was destroyed");
  // Holds the address of the destroyed component; the failed call has to replace it with null so
  // that the caller does not keep a dangling pointer.
  Speedo* out = &speedo;
  EXPECT_FALSE(Container::TryResolve(out));
  EXPECT_EQ(out, nullptr);
  EXPECT_TRUE(LogContains("Can't resolve contract for RideTests.Services.Speedo: object was destroyed"));
}

TEST_F(ContainerTest, PlainObjectTiedToOwnerGoesWithIt) {
  auto& obj = engine::SceneObject::Create("bike");
  auto& owner = obj.AddComponent<Speedo>();
  auto wallet = std::make_unique<Wallet>();
  // The second argument ties the binding to the life of owner; the wallet itself stays owned by
  // the unique_ptr.
  Container::Bind<Wallet>().To(wallet.get(), owner);
  EXPECT_EQ(Container::Resolve<Wallet>(), wallet.get());
  engine::World::Get().DestroyImmediate(obj);
  // From here the bound pointer dangles. Resolve has to judge by the owner and must not read the
  // wallet.
  wallet.reset();
  EXPECT_EQ(ResolveFailure<Wallet>(), "Can't resolve contract for RideTests.Services.Wallet: object was destroyed");
}

TEST_F(ContainerTest, OwnedPermanentInstanceLivesInTheTable) {
  auto first = std::make_shared<Wallet>();
  auto second = std::make_shared<Wallet>();
  // Weak pointers watch both wallets without keeping them alive.
  std::weak_ptr<Wallet> firstAlive = first, secondAlive = second;
  // Moving gives away the test's one strong reference, so from here the table alone decides
  // whether the wallet lives.
  Container::BindPermanent<Wallet>().To(std::move(first));
  Container::BindPermanent<Wallet>().To(std::move(second));
  EXPECT_TRUE(secondAlive.expired());  // the dropped duplicate is freed
  ASSERT_FALSE(firstAlive.expired());
  EXPECT_EQ(Container::ResolvePermanent<Wallet>(), firstAlive.lock().get());
}

TEST_F(ContainerTest, DuplicateGetterReachesTheCaller) {
  Wallet w;
  Container::BindPermanent<Wallet>().To(&w);
  // The quiet first-wins rule holds for instances, as raw pointers and shared ones show above. A
  // getter for a type that already has a permanent binding makes To throw.
  EXPECT_THROW(Container::BindPermanent<Wallet>().To([&] { return &w; }), std::runtime_error);
}

TEST_F(ContainerTest, ToAfterClearWritesIntoTheDroppedTable) {
  Wallet w;
  // Keeps the object returned by Bind, so that the table can be cleared between Bind and To.
  auto binding = Container::Bind<Wallet>();
  Container::ClearAllBindings();
  // Allowed, but without effect on later lookups: the binding still points at the table that was
  // current when Bind ran.
  binding.To(&w);
  EXPECT_FALSE(Container::HasBinding<Wallet>());
}

}  // namespace

namespace {

// Find: quiet when nothing is bound, the scene table before the permanent one, and a
// logged error (never an exception) for each kind of broken binding.
TEST_F(ContainerTest, FindIsQuietWhenUnboundAndLogsABrokenBinding) {
  EXPECT_EQ(Container::Find<Wallet>(), nullptr);
  Container::Bind<IClock>().To([]() -> IClock* { return nullptr; });
  EXPECT_EQ(Container::Find<IClock>(), nullptr) << "a getter may yield null";
  EXPECT_EQ(CountLogged(engine::LogType::Error), 0);

  Wallet scene, permanent;
  Container::BindPermanent<Wallet>().To(&permanent);
  // With no scene binding for Wallet yet, Find goes on to the permanent table.
  EXPECT_EQ(Container::Find<Wallet>(), &permanent);
  Container::Bind<Wallet>().To(&scene);
  // Both tables now hold a Wallet and the scene instance wins.
  EXPECT_EQ(Container::Find<Wallet>(), &scene);
  EXPECT_EQ(CountLogged(engine::LogType::Error), 0);

  auto& obj = engine::SceneObject::Create("speedo");
  Container::Bind<Speedo>().To(&obj.AddComponent<Speedo>());
  Container::Bind<Plain>().To([]() -> Plain* { throw std::runtime_error("no plain today"); });
  // Leaves the Speedo binding pointing at a destroyed object. Together with the throwing Plain
  // getter this gives the two broken bindings checked below.
  engine::World::Get().DestroyImmediate(obj);
  // One row per broken binding. Find takes its type as a template argument, so each row wraps its
  // own call in a function; why is both the text expected in the log and the label of a failed
  // check.
  struct Broken {
    const char* why;
    std::function<bool()> found;
  };
  for (const Broken& b : {Broken{"object was destroyed", [] { return Container::Find<Speedo>() != nullptr; }},
                          Broken{"no plain today", [] { return Container::Find<Plain>() != nullptr; }}}) {
    // Taken anew for each row, because the log keeps growing; the check is for exactly one new
    // error per Find.
    int before = CountLogged(engine::LogType::Error);
    EXPECT_FALSE(b.found()) << b.why;
    EXPECT_EQ(CountLogged(engine::LogType::Error), before + 1) << b.why;
    EXPECT_TRUE(LogContains(b.why));
  }
}

}  // namespace
