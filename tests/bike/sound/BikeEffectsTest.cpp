// Backfire flames and pops (rate limit, hard upshifts only), burnout smoke, and the
// plate and peg sparks with their grinding loops, on the scripted-wheel bike.
#include <gtest/gtest.h>

#include "bike/effects/BurnoutController.h"
#include "bike/sound/BikeEffects.h"
#include "bike/sound/VelkoSound.h"
#include "bike/vehicle/VelkoBike.h"
#include "tests/bike/vehicle/VelkoBikeTestPeer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"
#include "tests/bike/vehicle/BikeRuleTestSupport.h"

namespace {

// Drives the bike's visual effects directly and counts particles and loop volumes. The fixture
// hangs a sound component with two grinding sources, one flame system and its controller on the
// bike, and makes two colliders that differ by layer. Tests then raise bike events or call the
// trigger callbacks by hand, so no real contact is needed. Volumes change over time, so they are
// read after a run of frames, while particle counts are read straight after the call.
class BikeEffectsTest : public bike_test::BikeRuleTest {
 protected:
  void SetUp() override {
    BikeRuleTest::SetUp();
    auto& o = engine::SceneObject::Create("Sound", &Bike->GetTransform());
    Sound = &o.AddComponent<VelkoBike::VelkoSound>();
    auto source = [&](const char* name) {
      return engine::Ref<engine::AudioSource>(
          &engine::SceneObject::Create(name, &o.GetTransform()).AddComponent<engine::AudioSource>());
    };
    // Only the two grinding loops are assigned; no test here needs the exhaust sources.
    Sound->_plateGrind = source("Plate");
    Sound->_paddleGrind = source("Paddle");
    Sound->Initialize();
    Flames = &engine::SceneObject::Create("Flames", &Bike->GetTransform()).AddComponent<engine::ParticleSystem>();
    Flames->StartLifetime = 5;
    Backfire = &Bike->GetSceneObject().AddComponent<VelkoBike::Effects::BackfireController>();
    Backfire->_systems = {Flames};
    auto& road = engine::SceneObject::Create("Road");
    // The layer marks this collider as a road surface. Wall keeps its default layer, and the peg
    // test relies on that difference.
    road.SetLayer(engine::LayerMask::NameToLayer("Road"));
    Road = &road.AddComponent<engine::BoxCollider>();
    Wall = &engine::SceneObject::Create("Wall").AddComponent<engine::BoxCollider>();
    // One frame lets the added components start. No test subscribes the flame controller to the
    // bike's event by hand, so it has to be hooked up by now.
    Steps(1);
  }
  VelkoBike::VelkoSound* Sound = nullptr;
  engine::ParticleSystem* Flames = nullptr;
  VelkoBike::Effects::BackfireController* Backfire = nullptr;
  engine::BoxCollider* Road = nullptr;
  engine::BoxCollider* Wall = nullptr;
};

TEST_F(BikeEffectsTest, BackfiresAreRateLimitedAndOnlyHardUpshiftsFlame) {
  Bike->Backfire.Invoke();
  // Reads a single system's particles, so one emission may give one or two. The tests below use
  // Emissions() instead, which counts bursts whatever their size.
  int first = Flames->ParticleCount();
  EXPECT_GE(first, 1);
  EXPECT_LE(first, 2);
  Steps(2);  // 0.04 s later
  Bike->Backfire.Invoke();
  EXPECT_EQ(Backfire->Emissions(), 1) << "two backfires 0.05 s apart give one emission";
  // The third event comes 0.12 s after the first (six frames of 0.02 s), late enough to be
  // accepted.
  Steps(4);
  Bike->Backfire.Invoke();
  EXPECT_EQ(Backfire->Emissions(), 2);

  VelkoBike::VelkoBikeTestPeer peer(*Bike);
  peer.SetCurrentRpmRatio(0.4f);  // as the gearbox leaves it after the shift
  Backfire->GearChangeEmit(1);
  EXPECT_EQ(Backfire->Emissions(), 2) << "an upshift at a low rpm ratio gives none";
  // Together with the 0.4 above, this puts the threshold for a hard shift over 0.4 and no higher
  // than 0.5.
  peer.SetCurrentRpmRatio(0.5f);
  // Tried at the ratio that does flame on an upshift, so only the direction can hold it back.
  Backfire->GearChangeEmit(-1);
  EXPECT_EQ(Backfire->Emissions(), 2) << "never on a downshift";
  // No frame has passed since the second emission, so a rate-limited call would be refused here.
  Backfire->GearChangeEmit(1);
  EXPECT_EQ(Backfire->Emissions(), 3) << "a hard upshift flames, without the rate limit";
}

TEST_F(BikeEffectsTest, BurnoutSmokeRunsFastAndPuffsOneParticle) {
  auto& smoke = engine::SceneObject::Create("Smoke", &Bike->GetTransform()).AddComponent<engine::ParticleSystem>();
  auto& burnout = Bike->GetSceneObject().AddComponent<VelkoBike::Effects::BurnoutController>();
  burnout._smoke = &smoke;
  // No frame runs between this call and the checks, so the doubled simulation speed must be in
  // place when Emit returns.
  burnout.Emit();
  EXPECT_EQ(smoke.ParticleCount(), 1);
  EXPECT_FLOAT_EQ(smoke.SimulationSpeed, 2);
}

TEST_F(BikeEffectsTest, PegsSparkOnlyOnTheRoadThePlateOnAnything) {
  auto& peg = engine::SceneObject::Create("Peg", &Bike->GetTransform()).AddComponent<VelkoBike::Effects::PaddleSparks>();
  peg._velkoBike = Bike;
  peg._sound = Sound;
  peg._particles = &engine::SceneObject::Create("P", &peg.GetTransform()).AddComponent<engine::ParticleSystem>();
  // Room for 100 particles and a lifetime of 10 s, against about 1.5 s of stepped time, keep every
  // spark alive. ParticleCount therefore works as a running total.
  peg._particles->MaxParticles = 100;
  peg._particles->StartLifetime = 10;
  SetSpeed(126);
  peg.OnTriggerEnter(*Wall);
  peg.OnTriggerStay(*Wall);
  // Fifteen frames give a wrongly started loop time to become audible before the volume is
  // checked.
  Steps(15);
  EXPECT_EQ(peg._particles->ParticleCount(), 0);
  EXPECT_FLOAT_EQ(Sound->_paddleGrind->Volume(), 0) << "not the road: no grinding";
  peg.OnTriggerEnter(*Road);
  // Set again because the frames since the first call may have changed the speed, and the spark
  // count depends on it.
  SetSpeed(126);
  peg.OnTriggerStay(*Road);
  EXPECT_EQ(peg._particles->ParticleCount(), 5) << "half of the amount at 125 km/h";
  Steps(15);
  EXPECT_NEAR(Sound->_paddleGrind->Volume(), 0.4f, 1e-4f);
  peg.OnTriggerExit(*Road);
  // Leaving the road has to bring the loop back to silence within the same 0.3 s it was given to
  // rise.
  Steps(15);
  EXPECT_NEAR(Sound->_paddleGrind->Volume(), 0, 1e-4f);

  auto& plate =
      engine::SceneObject::Create("Plate", &Bike->GetTransform()).AddComponent<VelkoBike::Effects::LicensePlateSparks>();
  plate._velkoBike = Bike;
  plate._sound = Sound;
  plate._particles = &engine::SceneObject::Create("P", &plate.GetTransform()).AddComponent<engine::ParticleSystem>();
  plate._particles->MaxParticles = 100;
  plate._particles->StartLifetime = 10;
  // A sound area around the ride is no surface: nothing grinds or sparks in it.
  auto& area = engine::SceneObject::Create("Sound Area").AddComponent<engine::BoxCollider>();
  area.SetSize({500, 50, 500});
  // The callbacks are called directly, so the size plays no part; the trigger flag is what tells
  // this volume from the solid wall below.
  area.SetIsTrigger(true);
  SetSpeed(260);
  plate.OnTriggerEnter(area);
  plate.OnTriggerStay(area);
  Steps(15);
  EXPECT_EQ(plate._particles->ParticleCount(), 0);
  EXPECT_FLOAT_EQ(Sound->_plateGrind->Volume(), 0);
  // The same wall that the peg ignored: the plate accepts a solid collider on any layer.
  plate.OnTriggerEnter(*Wall);
  SetSpeed(260);
  plate.OnTriggerStay(*Wall);
  EXPECT_EQ(plate._particles->ParticleCount(), 10);
  Steps(15);
  EXPECT_NEAR(Sound->_plateGrind->Volume(), 0.4f, 1e-4f);

  Bike->Crashed = true;  // sliding on its side: the body, not the plate
  SetSpeed(30);
  plate.OnTriggerStay(*Wall);
  // The ten earlier sparks are still alive, so an unchanged total means the crashed bike added
  // none.
  EXPECT_EQ(plate._particles->ParticleCount(), 10);
}

}  // namespace
