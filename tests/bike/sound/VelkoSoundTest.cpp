// The bike's sound on the null audio device (play positions move with the frame time):
// clip paths and the fallback warning, the engine's volumes by rpm ratio, the play
// position following the rpm, engine start, gear change and backfire pitches, wind.
#include <gtest/gtest.h>

#include <cmath>

#include "bike/sound/SoundProfile.h"
#include "bike/sound/VelkoSound.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/SceneObject.h"
#include "tests/bike/vehicle/BikeRuleTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using VelkoBike::SoundProfile;

// Tests the bike's sound with synthesised clips registered under the paths the sound component
// looks up. The fixture registers two exhaust folders and the shared effects, then wires the
// exhaust and backfire sources by hand. Tests call Initialize, then LoadBikeSounds, and only then
// resume or turn on the engine, because loading leaves it paused. Some tick the exhaust directly
// to control throttle and rpm ratio exactly; others step the whole bike to test events, ignition
// and wind.
void RegisterClips(const std::string& folder) {
  for (const char* file : {"exhaust_accel", "exhaust_decel", "exhaust_idle", "rev"}) {
    std::string path = folder + "/" + file;
    // The path is captured by value because the factory may run after this loop's string is gone.
    engine::AudioResources::Register(path, [path] { return engine::ClipSynth::Chirp(path, 50, 200, 4.f, 0.5f, 8000); });
  }
}

class VelkoSoundTest : public bike_test::BikeRuleTest {
 protected:
  void SetUp() override {
    BikeRuleTest::SetUp();
    // Passing null selects the null device, so the tests need no audio hardware.
    engine::AudioSystem::Get().SetDevice(nullptr);
    RegisterClips("tb_none");
    // Only the fallback folder and exhaust 0 exist. Any other exhaust number therefore has to go
    // through the fallback.
    RegisterClips("tb_00");
    for (const char* shared : {"Backfire_01", "Backfire_02", "Backfire_03", "Backfire_04", "Backfire_05", "Gear Change",
                               "Sfx Wheel Dirt", "Sfx Wheel Asphalt", "Wind", "Ignition", "Tire Squeal"}) {
      // Copied into a string so that the factory below owns its name.
      std::string name = shared;
      engine::AudioResources::Register(name, [name] { return engine::ClipSynth::Tone(name, 440, 0.2f); });
    }
    auto& o = engine::SceneObject::Create("Sound", &Bike->GetTransform());
    Sound = &o.AddComponent<VelkoBike::VelkoSound>();
    auto source = [&](const char* name) {
      return engine::Ref<engine::AudioSource>(
          &engine::SceneObject::Create(name, &o.GetTransform()).AddComponent<engine::AudioSource>());
    };
    // The component's sources are assigned before Initialize, which each test calls itself.
    Sound->_exhaust.Accel = source("Accel");
    Sound->_exhaust.Decel = source("Decel");
    Sound->_exhaust.Idle = source("Idle");
    Sound->_exhaust.RevLimiter = source("Rev");
    Sound->_backfire = source("Backfire");
  }
  void TearDown() override {
    // The registry is global, so the clips are removed before the next test registers its own.
    engine::AudioResources::Clear();
    BikeRuleTest::TearDown();
  }
  VelkoBike::VelkoSound* Sound = nullptr;
};

TEST_F(VelkoSoundTest, ClipsComeFromTheExhaustFolderOrTheFallbackWithAWarning) {
  Sound->Initialize();
  // An exhaust number of -1 selects the "none" folder directly. It is no fallback, so no warning
  // may appear.
  Sound->LoadBikeSounds("tb", -1);
  EXPECT_TRUE(LogContains("[Bike Audio] - Loading Exhaust Accel: tb_none/exhaust_accel"));
  EXPECT_TRUE(LogContains("[Bike Audio] - Loading Exhaust Decel: tb_none/exhaust_decel"));
  EXPECT_FALSE(LogContains("Resorting to fallback"));
  EXPECT_EQ(Sound->_exhaust.Accel->Clip()->Name(), "tb_none/exhaust_accel");

  // Numbers are padded to two digits: 0 becomes "tb_00", 3 becomes "tb_03".
  Sound->LoadBikeSounds("tb", 0);
  EXPECT_EQ(Sound->_exhaust.Idle->Clip()->Name(), "tb_00/exhaust_idle");
  // Has to stay ahead of the next load, which puts the fallback line in the log for good.
  EXPECT_FALSE(LogContains("Resorting to fallback"));

  Sound->LoadBikeSounds("tb", 3);  // no "tb_03": the fallback folder, warned on the null device too
  EXPECT_EQ(engine::AudioSystem::Get().Device().Name(), std::string("null"));
  EXPECT_TRUE(LogContains("[Bike Audio] - Loading Exhaust Accel: tb_03/exhaust_accel"));
  EXPECT_TRUE(LogContains("[Bike Audio] - Bike has no exhaust sound at path. Resorting to fallback..."));
  EXPECT_EQ(Sound->_exhaust.Accel->Clip()->Name(), "tb_none/exhaust_accel");
  EXPECT_EQ(Sound->_exhaust.RevLimiter->Clip()->Name(), "tb_none/rev");
  EXPECT_TRUE(Sound->_exhaust.Paused) << "silent until turned on";
  // The fixture assigns no wind source, so the component must have made this one itself.
  ASSERT_NE(Sound->WindSource(), nullptr);
  EXPECT_EQ(Sound->WindSource()->GetSceneObject().Name(), "Wind - Audio Source");
  EXPECT_TRUE(Sound->WindSource()->Loop());
  EXPECT_FALSE(Sound->IgnitionSource()->IsPlaying());
  EXPECT_FLOAT_EQ(Sound->GearChangeSource()->Volume(), 0.7f);

  // The override replaces the "tb" passed in. Neither a numbered nor a "none" folder is registered
  // for this id, so the fallback fails as well, and the clip left from the previous load has to be
  // dropped.
  Sound->_overrideBikeId = "nothing";
  Sound->LoadBikeSounds("tb", 0);
  EXPECT_EQ(Sound->_exhaust.Accel->Clip(), nullptr) << "no clip at all: the engine stays quiet";
}

// One operating point of the engine: throttle, rpm ratio and ignition cut go in, and the four
// settled source volumes are expected out.
struct MixCase {
  const char* name;
  float throttle, r;
  bool cutting;
  float accel, decel, idle, rev;
};

class EngineMix : public VelkoSoundTest, public ::testing::WithParamInterface<MixCase> {};

TEST_P(EngineMix, VolumesSettleByRpmRatio) {
  const auto& c = GetParam();
  Sound->Initialize();
  Sound->LoadBikeSounds("tb", 0);
  auto& p = Sound->_exhaust;
  // Loading leaves the exhaust paused, so it is resumed before ticking.
  p.Resume();
  // Ticked directly so the bike cannot supply its own throttle and rpm. Thirty ticks let the
  // volumes reach their targets.
  for (int i = 0; i < 30; ++i) p.Tick(c.throttle, c.r, c.cutting);
  EXPECT_NEAR(p.Accel->Volume(), c.accel, 1e-5f);
  EXPECT_NEAR(p.Decel->Volume(), c.decel, 1e-5f);
  EXPECT_NEAR(p.Idle->Volume(), c.idle, 1e-5f);
  EXPECT_NEAR(p.RevLimiter->Volume(), c.rev, 1e-5f);
}

// At ratio 0.1 the idle clip is at 0.5 and the accelerating one at 0.125, half of its full 0.25.
// An ignition cut at full throttle mixes exactly like a closed throttle, and at 0.97 the limiter
// clip takes over alone. The names become part of the test names, so they must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Engine, EngineMix,
    ::testing::Values(MixCase{"IdleAtRest", 0, 0, false, 0, 0, 1, 0},
                      MixCase{"HalfwayThroughTheFadeIn", 1, 0.1f, false, 0.125f, 0, 0.5f, 0},
                      MixCase{"FullThrottleMidRevs", 1, 0.6f, false, 0.25f, 0, 0, 0},
                      MixCase{"OffThrottleMidRevs", 0, 0.6f, false, 0, 0.25f, 0, 0},
                      MixCase{"IgnitionCut", 1, 0.6f, true, 0, 0.25f, 0, 0},
                      MixCase{"OnTheRevLimiter", 1, 0.97f, false, 0, 0, 0, 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VelkoSoundTest, TheAcceleratingClipPlaysWhereTheRpmIs) {
  Sound->Initialize();
  Sound->LoadBikeSounds("tb", 0);
  auto& p = Sound->_exhaust;
  p.Resume();
  float length = p.Accel->Clip()->Length();
  // The ratio rises and then falls, so the play position has to follow backwards as well.
  for (float r : {0.2f, 0.7f, 0.4f}) {
    for (int i = 0; i < 40; ++i) {
      p.Tick(1, r, false);
      // The first tick steers the exhaust; this one moves the play positions. Without it the null
      // device's time would stand still.
      engine::AudioSystem::Get().Tick(Dt);
    }
    // The position can be off by one grain, plus a small margin for the frame time.
    EXPECT_NEAR(p.Accel->Time(), length * r, p.GrainSize + 0.05f) << "at rpm ratio " << r;
    EXPECT_FLOAT_EQ(p.Accel->Pitch(), 1) << "the pitch comes from the position, not the speed";
  }
}

TEST_F(VelkoSoundTest, StartGearChangeBackfireAndWind) {
  Sound->Initialize();
  Sound->LoadBikeSounds("tb", 0);
  Sound->TurnOnBike(false);
  EXPECT_TRUE(Sound->IgnitionSource()->IsPlaying());
  // Twenty-six frames are 0.52 s, just past the half second between ignition and running engine.
  Steps(26);
  EXPECT_FALSE(Sound->_exhaust.Paused);
  Sound->TurnOnBike(false);
  EXPECT_EQ(Sound->IgnitionCount(), 1) << "already running";

  // The pitch may differ from call to call, so twenty rounds give a value outside its range more
  // chances to show.
  for (int i = 0; i < 20; ++i) {
    Bike->GearChanged.Invoke(1);
    // Both directions use the same source, so the pitch is read before the downshift overwrites
    // it. The two ranges meet only at 1.
    float up = Sound->GearChangeSource()->Pitch();
    EXPECT_GE(up, 0.7f);
    EXPECT_LE(up, 1.f);
    Bike->GearChanged.Invoke(-1);
    float down = Sound->GearChangeSource()->Pitch();
    EXPECT_GE(down, 1.f);
    EXPECT_LE(down, 1.3f);
    Sound->Backfire();
    EXPECT_GE(Sound->_backfire->Pitch(), 0.8f);
    EXPECT_LE(Sound->_backfire->Pitch(), 1.2f);
  }
  EXPECT_TRUE(Sound->GearChangeSource()->IsPlaying());
  EXPECT_TRUE(Sound->_backfire->IsPlaying());

  float top = Bike->TopSpeed();
  // Half of top speed expects a wind volume of 0.3 and a pitch of 1.1.
  StepsAt(top * 0.5f, 3);
  EXPECT_NEAR(Sound->WindSource()->Volume(), 0.3f, 0.02f);
  EXPECT_NEAR(Sound->WindSource()->Pitch(), 1.1f, 0.01f);

  Bike->OffBike = true;
  Steps(1);
  EXPECT_TRUE(Sound->_exhaust.Paused) << "nobody on the bike: the engine stops";
}

}  // namespace
