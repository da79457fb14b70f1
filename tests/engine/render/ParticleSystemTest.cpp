// The particle emitter: bursts up to its cap, particles that move, fall, grow and fade
// over their life and are drawn by pooled renderers that go dark when they die.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class ParticleSystemTest : public testing_support::EngineTest {
 protected:
  // Counts what would show, not the size of the pool: renderers of dead particles stay as children
  // but are not active and enabled.
  int Drawn(const ParticleSystem& p) {
    int n = 0;
    for (auto* r : p.GetComponentsInChildren<MeshRenderer>()) n += r->IsActiveAndEnabled() ? 1 : 0;
    return n;
  }
};

TEST_F(ParticleSystemTest, ABurstLivesItsLifeFallingGrowingAndFadingThenGoesDark) {
  auto& o = SceneObject::Create("Emitter");
  o.GetTransform().SetPosition({0, 2, 0});
  auto& p = o.AddComponent<ParticleSystem>();
  p.MaxParticles = 8;
  p.StartLifetime = 0.5f;
  // Both spreads are zero so that the numbers below can be worked out exactly.
  p.LifetimeSpread = 0;
  p.Direction = {0, 0, 1};
  p.StartSpeed = 4;
  p.SpeedSpread = 0;
  p.GravityModifier = 1;
  p.StartSize = 0.1f;
  p.EndSize = 0.3f;
  p.StartColor = {1, 1, 0};
  p.EndColor = {1, 0, 0};
  p.Emit(5);
  p.Emit(5);
  // The second burst finds room for three of its five, and the rest are dropped, not queued.
  EXPECT_EQ(p.ParticleCount(), 8) << "capped";
  EXPECT_EQ(p.EmittedCount(), 8);
  EXPECT_EQ(Drawn(p), 8);

  Frames(15);  // 0.25 s
  auto at = p.Positions();
  ASSERT_EQ(at.size(), 8u);
  EXPECT_NEAR(at[0].z, 1.0f, 0.05f) << "4 m/s forward";
  // With gravity near 9.8 the fall after 0.25 s is about 0.3 m, so a limit of 0.2 leaves room for
  // the frame steps.
  EXPECT_LT(at[0].y, 2 - 0.2f) << "falling";
  auto* r = p.GetComponentsInChildren<MeshRenderer>()[0];
  EXPECT_NEAR(r->GetTransform().LocalScale().x, 0.2f, 0.02f) << "half grown";
  EXPECT_NEAR(r->SharedMaterial()->BaseColor.g, 0.5f, 0.05f) << "half faded";

  // That makes 31 frames, about 0.517 s: one past the 0.5 s life, so rounding cannot keep a
  // particle alive.
  Frames(16);
  EXPECT_EQ(p.ParticleCount(), 0);
  EXPECT_EQ(Drawn(p), 0);
  p.Emit(2);
  EXPECT_EQ(Drawn(p), 2) << "the pool is reused";
  // Passing true counts the inactive renderers too: two lit and six dark.
  EXPECT_EQ(p.GetComponentsInChildren<MeshRenderer>(true).size(), 8u);
}

TEST_F(ParticleSystemTest, SimulationSpeedRunsTheParticlesFaster) {
  auto& p = SceneObject::Create("Smoke").AddComponent<ParticleSystem>();
  p.StartLifetime = 1;
  p.LifetimeSpread = 0;
  p.SimulationSpeed = 2;
  p.Emit(1);
  // About 0.517 s at double speed is 1.03 s of particle time, just past the life of 1.
  Frames(31);  // a little over half a second
  EXPECT_EQ(p.ParticleCount(), 0);
}

}  // namespace
