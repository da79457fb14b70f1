/*
 * Checks the random generators for repeatable sequences, range bounds and saving of state. Tests
 * seed the shared generator with InitState, then compare draws or saved states. Where an exact end
 * of a range must be hit, a scripted generator is swapped in through SetGenerator. That swap
 * affects the shared generator, so the fixture undoes it after each test.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/app/Application.h"
#include "tests/support/EngineTest.h"

using engine::Random;
using engine::RandomGenerator;

namespace {
// Returns scripted raw draws.
struct ScriptedBits : RandomGenerator {
  // Must be filled before the first draw, since the modulo by its size needs at least one entry.
  // After the last entry the draws start again from the first.
  std::vector<uint32_t> bits;
  size_t next = 0;
  uint32_t NextUInt() override { return bits.at(next++ % bits.size()); }
};

class RandomTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    // Null brings back the built-in generator, even when a failed assertion has cut a test short
    // before its own restore.
    Random::SetGenerator(nullptr);
    EngineTest::TearDown();
  }
};
}  // namespace

TEST_F(RandomTest, SameSeedSameSequence) {
  Random::InitState(42);
  std::vector<float> a;
  for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0.f, 100.f) + static_cast<float>(Random::Range(0, 1000)));
  Random::InitState(42);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(a[i], Random::Range(0.f, 100.f) + static_cast<float>(Random::Range(0, 1000)));
  Random::InitState(43);
  EXPECT_NE(a[0], Random::Range(0.f, 100.f) + static_cast<float>(Random::Range(0, 1000)));
}

TEST_F(RandomTest, IntegerRangeExcludesTheUpperBound) {
  Random::InitState(7);
  std::vector<int> seen(4, 0);
  for (int i = 0; i < 4000; ++i) {
    int v = Random::Range(2, 6);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 6);
    ++seen[v - 2];
  }
  // 4000 draws over the 4 values 2 to 5 average 1000 each, so 850 leaves room for chance.
  for (int n : seen) EXPECT_GT(n, 850);  // roughly uniform
  // With no room between the bounds, equal or reversed, the first argument comes back.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  for (int i = 0; i < 100; ++i) {
    int v = Random::Range(INT_MIN, INT_MAX);  // the span does not fit an int
    ASSERT_LT(v, INT_MAX);
    EXPECT_EQ(Random::Range(-3, -2), -3);
  }
}

TEST_F(RandomTest, FloatRangeReachesBothEnds) {
  auto scripted = std::make_unique<ScriptedBits>();
  // The expected results fit the low 23 bits divided by 0x7fffff: 0 gives 0, both 0x7fffff and
  // 0xffffffff give 1, and 0x400000 gives just over 0.5.
  scripted->bits = {0u, 0x7fffffu, 0xffffffffu, 0x400000u};
  Random::SetGenerator(std::move(scripted));
  EXPECT_EQ(Random::Range(1.5f, 2.5f), 1.5f);
  EXPECT_EQ(Random::Range(1.5f, 2.5f), 2.5f);
  EXPECT_EQ(Random::Value(), 1.f);
  EXPECT_NEAR(Random::Value(), 0.5f, 1e-6f);
  Random::SetGenerator(nullptr);
  for (int i = 0; i < 1000; ++i) {
    float v = Random::Range(-1.f, 1.f);
    ASSERT_GE(v, -1.f);
    ASSERT_LE(v, 1.f);
    float w = Random::Range(3.f, 3.f);
    ASSERT_EQ(w, 3.f);
  }
}

TEST_F(RandomTest, GeometricDraws) {
  Random::InitState(1);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_LE(Random::InsideUnitSphere().Magnitude(), 1.0001f);
    ASSERT_NEAR(Random::OnUnitSphere().Magnitude(), 1.f, 1e-4f);
    ASSERT_LE(Random::InsideUnitCircle().Magnitude(), 1.0001f);
  }
}

TEST_F(RandomTest, SeparateGeneratorLeavesTheSharedOneAlone) {
  Random::InitState(99);
  auto before = Random::GetState();
  RandomGenerator own(5);
  for (int i = 0; i < 10; ++i) own.Range(0, 10);
  // Ten draws from own must leave the shared state as it was, so a private generator cannot shift
  // a seeded sequence.
  EXPECT_EQ(Random::GetState(), before);
  RandomGenerator a(5), b(5);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextUInt(), b.NextUInt());
  double d = a.NextDouble();
  EXPECT_GE(d, 0.0);
  EXPECT_LT(d, 1.0);
}

TEST_F(RandomTest, StateRoundTripsAndSwapKeepsBuiltInState) {
  Random::InitState(3);
  Random::Value();
  auto saved = Random::GetState();
  float expected = Random::Value();
  Random::SetState(saved);
  EXPECT_EQ(Random::Value(), expected);

  Random::SetState(saved);
  Random::SetGenerator(std::make_unique<RandomGenerator>(1234));
  Random::Value();  // drawn from the swapped one
  Random::SetGenerator(nullptr);
  // The built-in generator kept its place while it was swapped out, so its next draw is the one
  // that followed saved.
  EXPECT_EQ(Random::Value(), expected);

  Random::SetState({0, 0, 0, 0});  // a stuck state is refused
  EXPECT_NE(Random::GetState(), (RandomGenerator::State{0, 0, 0, 0}));
}

TEST_F(RandomTest, ApplicationResetKeepsTheSharedState) {
  Random::InitState(11);
  auto s = Random::GetState();
  engine::Application::Get().Reset();
  EXPECT_EQ(Random::GetState(), s);
}
