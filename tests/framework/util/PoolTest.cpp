/*
 * Checks an object pool that treats a scene object's active flag as its "in use" mark. GetNext
 * looks for an inactive copy and switches it on, and a user gives a copy back by switching it off,
 * with no release call. A fixed pool returns null when all copies are busy, while a resizeable one
 * makes another. The remaining tests cover template choice, missing templates, and copies or
 * parents destroyed behind the pool's back.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "framework/util/Pool.h"
#include "tests/support/EngineTest.h"

using taPooler::Pool;

namespace {

struct Car : engine::Cloneable<Car> {
  // Copied along with the component, so a test can tell which template a copy was made from.
  int Kind = 0;
};

class PoolTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fixed seed makes the random template picks the same on each run.
    engine::Random::InitState(7);
    parent = &engine::SceneObject::Create("Traffic");
  }
  // Templates are ordinary scene objects outside the pool's parent, so destroying the parent
  // leaves them alive.
  Car& Template(const std::string& name, int kind) {
    auto& car = engine::SceneObject::Create(name).AddComponent<Car>();
    car.Kind = kind;
    return car;
  }
  engine::SceneObject* parent = nullptr;
};

TEST_F(PoolTest, CopiesAreNamedInactiveChildrenOfTheParent) {
  auto pool = Pool<Car>::CreatePool(&Template("Taxi", 1), &parent->GetTransform(), 3);
  ASSERT_EQ(pool.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pool[i]->GetSceneObject().Name(), "Taxi - Instance [" + std::to_string(i) + "]");
    // Copies have to start inactive, or the pool would take them for busy ones.
    EXPECT_FALSE(pool[i]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(pool[i]->GetSceneObject().Parent(), parent);
    EXPECT_EQ(pool[i]->Kind, 1);
  }
}

TEST_F(PoolTest, AFixedPoolGivesNothingWhenAllAreInUseAndTheFreedOneAfterwards) {
  auto pool = Pool<Car>::CreatePool(&Template("Taxi", 1), &parent->GetTransform(), 3);
  Car* a = pool.GetNext();
  Car* b = pool.GetNext();
  Car* c = pool.GetNext();
  EXPECT_TRUE(a && b && c);
  EXPECT_EQ(pool.GetNext(), nullptr);
  b->GetSceneObject().SetActive(false);
  // The freed copy is the one inactive object, so it must be the one handed out again.
  EXPECT_EQ(pool.GetNext(), b);
  EXPECT_TRUE(b->GetSceneObject().ActiveSelf());
  // Count covers all copies, busy or free.
  EXPECT_EQ(pool.Count(), 3);
}

TEST_F(PoolTest, AGrowingPoolNumbersExtrasFromTheRunningNumber) {
  auto pool = Pool<Car>::CreatePool(&Template("Text", 0), &parent->GetTransform(), 2);
  pool.Resizeable = true;
  pool[0]->GetSceneObject().SetActive(true);  // in use without GetNext
  pool[1]->GetSceneObject().SetActive(true);
  Car* extra = pool.GetNext();
  ASSERT_NE(extra, nullptr);
  // The pool made copies 0 and 1, yet the first extra is numbered 3, not 2.
  EXPECT_EQ(extra->GetSceneObject().Name(), "Text - Instance [3]");
  EXPECT_TRUE(extra->GetSceneObject().ActiveSelf());
  // Reusing a free one sets the running number to -1: the next extra is number 0.
  extra->GetSceneObject().SetActive(false);
  EXPECT_EQ(pool.GetNext(), extra);
  EXPECT_EQ(pool.GetNext()->GetSceneObject().Name(), "Text - Instance [0]");
  // Two original copies plus the extras [3] and [0]. Two of them now share the name "Text -
  // Instance [0]", so a name does not identify a copy.
  EXPECT_EQ(pool.Count(), 4);
}

TEST_F(PoolTest, SeveralTemplatesArePickedAtRandomForEachCopy) {
  std::vector<Pool<Car>::Template> templates = {&Template("Sedan", 0), &Template("Van", 1), &Template("Bus", 2)};
  auto pool = Pool<Car>::CreatePool(templates, &parent->GetTransform(), 10);
  std::set<int> kinds;
  pool.ForEach([&](Car& car) { kinds.insert(car.Kind); });
  // With even picks, ten copies would miss one of the three kinds about once in twenty runs, so
  // this check leans on the fixed seed.
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
  // A growing pool copies the first template.
  pool.Resizeable = true;
  // Takes all ten copies, so that the next call has to make a new one.
  for (int i = 0; i < 10; ++i) pool.GetNext();
  EXPECT_EQ(pool.GetNext()->Kind, 0);
}

TEST_F(PoolTest, PrefabTemplatesWork) {
  engine::Prefabs::Register("Police Bike", [](engine::SceneObject& o) { o.AddComponent<Car>().Kind = 9; });
  // A null parent is allowed when the pool is created.
  auto pool = Pool<Car>::CreatePool(engine::Prefabs::Find("Police Bike"), nullptr, 2);
  ASSERT_EQ(pool.Count(), 2);
  EXPECT_EQ(pool[1]->GetSceneObject().Name(), "Police Bike - Instance [1]");
  EXPECT_EQ(pool[1]->Kind, 9);
  // The prefab registry is static, so an entry left here would still be there for later tests.
  engine::Prefabs::Clear();
}

TEST_F(PoolTest, NoTemplateMakesAnEmptyPoolAndLogs) {
  auto pool = Pool<Car>::CreatePool(std::vector<Pool<Car>::Template>{}, &parent->GetTransform(), 5);
  EXPECT_EQ(pool.Count(), 0);
  EXPECT_TRUE(LogContains("[Pool] No template to copy"));
  // Allowing growth does not help without a template: GetNext still returns null, and so does an
  // index outside the pool.
  pool.Resizeable = true;
  EXPECT_EQ(pool.GetNext(), nullptr);
  EXPECT_EQ(pool[0], nullptr);
}

TEST_F(PoolTest, DestroyedInstancesAreSkippedAndThePoolNeverTouchesThem) {
  auto pool = Pool<Car>::CreatePool(&Template("Taxi", 1), &parent->GetTransform(), 2);
  // Destroyed directly, without telling the pool, which has to notice it on its own.
  engine::Destroy(pool[0]->GetSceneObject());
  int seen = 0;
  pool.ForEach([&](Car&) { ++seen; });
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(pool.GetNext(), pool[1]);
  EXPECT_EQ(pool.GetNext(), nullptr);
  engine::Destroy(*parent);
  // The template still exists and growth is allowed, so the missing parent alone makes the pool
  // refuse a new copy.
  pool.Resizeable = true;
  EXPECT_EQ(pool.GetNext(), nullptr);
  EXPECT_TRUE(LogContains("[Pool] The parent of the pool is gone"));
}

}  // namespace
