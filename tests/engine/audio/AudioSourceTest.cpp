// Sources played through the null device, frame by frame as in a headless run:
// play positions, loops, pauses, one-shots, mixer groups and 3D placement.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The null device, keeping what it was handed.
class RecordingDevice : public NullAudioDevice {
 public:
  // Copies, taken before the base class moves the voices on, so they show the state handed over
  // for the frame and stay readable after a voice is gone.
  std::vector<AudioVoice> Last;
  void Process(const std::vector<AudioVoice*>& voices, float dt) override {
    Last.clear();
    for (auto* v : voices) Last.push_back(*v);
    NullAudioDevice::Process(voices, dt);
  }
};

// Runs each source in an empty scene with the recording device installed. The device belongs to
// AudioSystem; the fixture only borrows it.
class AudioSourceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::Register(920, "Tests/Audio", "Audio", [](Scene&) {});
    SceneManager::LoadScene("Audio");
    auto dev = std::make_unique<RecordingDevice>();
    // The raw pointer has to be taken before the move, which leaves dev empty. It is valid only
    // until TearDown replaces the device.
    _device = dev.get();
    AudioSystem::Get().SetDevice(std::move(dev));
  }
  void TearDown() override {
    AudioSystem::Get().SetDevice(nullptr);
    SceneManager::ClearRegistry();
    EngineTest::TearDown();
  }
  // Returns a source that has a clip but is not yet playing. The scene object owns it, so the
  // reference is good until that object is destroyed.
  AudioSource& Source(float clipSeconds, const Vec3& at = {}) {
    auto& o = SceneObject::Create("Speaker");
    o.GetTransform().SetPosition(at);
    auto& s = o.AddComponent<AudioSource>();
    s.SetClip(ClipSynth::Tone("tone", 440, clipSeconds));
    return s;
  }
  RecordingDevice* _device = nullptr;
};

// The time one frame adds: Frames(15) is 0.25 s. Checks that allow kFrame of slack accept a
// position one frame early or late.
constexpr float kFrame = 1.f / 60.f;

TEST_F(AudioSourceTest, PlayPositionAdvancesWithFramesAndStopsAtTheEnd) {
  AudioSource& s = Source(0.5f);
  EXPECT_FALSE(s.IsPlaying());
  s.Play();
  EXPECT_TRUE(s.IsPlaying());
  Frames(15);  // a quarter second
  EXPECT_NEAR(s.Time(), 0.25f, kFrame + 1e-3f);
  EXPECT_NEAR(s.TimeSamples(), s.Time() * 44100, 1);
  // 35 frames in total are 0.583 s, past the 0.5 s clip. Reaching the end also rewinds the
  // position to 0.
  Frames(20);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(s.Time(), 0.f);
  // Without speakers nothing reads the generated tone: it never made its samples.
  EXPECT_FALSE(s.Clip()->IsMade());
}

TEST_F(AudioSourceTest, LoopsWrapAndPitchChangesTheSpeed) {
  AudioSource& s = Source(0.5f);
  s.SetLoop(true);
  s.Play();
  // 1.25 s over a 0.5 s clip is two full loops and 0.25 s of the third.
  Frames(75);  // 1.25 s
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_NEAR(s.Time(), 0.25f, kFrame + 1e-3f);
  s.Stop();
  s.SetLoop(false);
  s.SetPitch(2);
  s.Play();
  Frames(6);
  EXPECT_NEAR(s.Time(), 6 * 2 * kFrame, 1e-3f);
  // Pitch is limited to 3 at the top.
  s.SetPitch(9);
  EXPECT_EQ(s.Pitch(), 3.f);
}

// Play does one of three things: it resumes a paused source, restarts a playing one, and starts a
// stopped one at the position set by SetTime.
TEST_F(AudioSourceTest, PausePlayAndSeekBehaveLikeATransport) {
  AudioSource& s = Source(2);
  s.Play();
  Frames(30);
  float at = s.Time();
  s.Pause();
  EXPECT_FALSE(s.IsPlaying());
  Frames(30);
  EXPECT_FLOAT_EQ(s.Time(), at);
  s.Play();  // resumes from the pause
  Frames(1);
  EXPECT_NEAR(s.Time(), at + kFrame, 1e-4f);
  s.Play();  // already playing: from the top
  EXPECT_EQ(s.Time(), 0.f);
  s.Stop();
  s.SetTime(1.5f);  // while stopped: the next Play starts there
  EXPECT_NEAR(s.Time(), 1.5f, 1e-4f);
  s.Play();
  Frames(1);
  EXPECT_NEAR(s.Time(), 1.5f + kFrame, 1e-4f);
  s.SetTime(50);  // clamped into the clip
  // The clamp lands strictly before the end of the 2 s clip, not on it.
  EXPECT_LT(s.Time(), 2.f);
  s.SetTime(-1);
  EXPECT_EQ(s.Time(), 0.f);
}

// With a time scale of 0, 30 frames still move the sound on by 0.5 s, so playback must be driven
// by unscaled time.
TEST_F(AudioSourceTest, SoundGoesOnWhileTheGameIsPaused) {
  AudioSource& s = Source(2);
  s.Play();
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_NEAR(s.Time(), 0.5f, kFrame + 1e-3f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndCountAsPlaying) {
  AudioSource& s = Source(2);
  s.SetVolume(0.5f);
  s.PlayOneShot(ClipSynth::Burst("pop", 0.1f, 0.02f), 0.5f);
  s.PlayOneShot(ClipSynth::Burst("pop", 0.3f, 0.02f));
  EXPECT_TRUE(s.IsPlaying());
  Frames(1);
  ASSERT_EQ(_device->Last.size(), 2u);
  // The source volume times the one-shot's own scale: 0.5 * 0.5 = 0.25. The second shot leaves the
  // scale out and gets 0.5 * 1.
  EXPECT_FLOAT_EQ(_device->Last[0].Gain, 0.25f);
  EXPECT_FLOAT_EQ(_device->Last[1].Gain, 0.5f);
  // Nine frames are 0.15 s: past the 0.1 s clip, within the 0.3 s one. The 15 frames after that
  // bring it to 0.4 s and end both.
  Frames(8);  // the short one is over
  EXPECT_TRUE(s.IsPlaying());
  Frames(15);
  EXPECT_FALSE(s.IsPlaying());
  s.PlayOneShot(ClipSynth::Burst("pop", 0.3f, 0.02f));
  // A null clip is ignored, and the Stop that follows ends one-shots as well as the main clip.
  s.PlayOneShot(nullptr);
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipOrDisablingStopsTheSound) {
  AudioSource& s = Source(2);
  s.Play();
  Frames(10);
  s.SetClip(s.Clip());  // the same clip changes nothing
  EXPECT_TRUE(s.IsPlaying());
  s.SetClip(ClipSynth::Tone("other", 220, 1));
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(s.Time(), 0.f);
  s.Play();
  s.GetSceneObject().SetActive(false);
  EXPECT_FALSE(s.IsPlaying());
  // Reactivating does not resume what deactivating stopped. A source starts by itself on enable
  // only with PlayOnAwake, as the next lines show.
  s.GetSceneObject().SetActive(true);
  EXPECT_FALSE(s.IsPlaying());
  s.SetPlayOnAwake(true);
  s.SetEnabled(false);
  s.SetEnabled(true);
  EXPECT_TRUE(s.IsPlaying());
  Destroy(s.GetSceneObject());
  // Destruction is given frames to take effect; the device is then handed an empty list and the
  // system has dropped the source.
  Frames(2);
  EXPECT_TRUE(_device->Last.empty());
  EXPECT_EQ(AudioSystem::Get().SourceCount(), 0);
}

// Gain is worked out during a frame, so each change needs a Frames(1) before CurrentGain shows it.
// The third check multiplies 0.8 volume, 0.5 for -6.0206 dB and 0.5 listener volume to 0.2.
TEST_F(AudioSourceTest, MixerGroupsAndTheListenerVolumeScaleTheGain) {
  auto mixer = AudioMixer::Load("MainAudioMixer");
  AudioSource& s = Source(2);
  s.SetVolume(0.8f);
  s.SetOutputAudioMixerGroup(mixer->FindGroup("Effects"));
  s.SetLoop(true);
  s.Play();
  Frames(1);
  EXPECT_FLOAT_EQ(s.CurrentGain(), 0.8f);
  mixer->SetFloat("SFX", -80);
  Frames(1);
  EXPECT_EQ(s.CurrentGain(), 0.f);
  EXPECT_TRUE(s.IsPlaying()) << "a silenced group still plays on";
  mixer->SetFloat("SFX", -6.0206f);
  AudioListener::Volume = 0.5f;
  Frames(1);
  EXPECT_NEAR(s.CurrentGain(), 0.2f, 1e-4f);
  s.SetMute(true);
  Frames(1);
  EXPECT_EQ(s.CurrentGain(), 0.f);
}

TEST_F(AudioSourceTest, SpatialSourcesFadeWithDistanceAndPanAroundTheListener) {
  auto& ear = SceneObject::Create("Camera");
  ear.AddComponent<AudioListener>();
  ear.GetTransform().SetEulerAngles({0, 90, 0});  // facing +x
  AudioSource& s = Source(2, {0, 0, -4});         // 4 m to the listener's right
  s.SetLoop(true);
  s.SetMaxDistance(100);
  s.Play();
  struct Case {
    float blend;
    Vec3 at;
    float gain;
  };
  // Full 3D gain is MinDistance / distance, and the blend mixes it with 1: halfway at 4 m gives (1
  // + 0.25) / 2 = 0.625. Past MaxDistance the distance counts as 100, so 400 m gives 1 / 100.
  const Case cases[] = {
      {0, {0, 0, -4}, 1},         // plain stereo: no fading
      {1, {0, 0, -4}, 0.25f},     // MinDistance 1 / 4 m
      {0.5f, {0, 0, -4}, 0.625f},
      {1, {0, 0, -0.5f}, 1},      // inside MinDistance
      {1, {0, 0, -400}, 0.01f},   // beyond MaxDistance it stays at the MaxDistance level
  };
  for (const Case& k : cases) {
    s.SetSpatialBlend(k.blend);
    s.GetTransform().SetPosition(k.at);
    Frames(1);
    EXPECT_NEAR(s.CurrentGain(), k.gain, 1e-4f) << k.blend << " at " << k.at.z;
  }
  s.SetSpatialBlend(1);
  s.GetTransform().SetPosition({0, 0, -4});
  Frames(1);
  ASSERT_EQ(_device->Last.size(), 1u);
  // Direction is in the listener's own axes: the world offset along -z becomes +x because the
  // listener is turned to face +x.
  EXPECT_NEAR(_device->Last[0].Direction.x, 1, 1e-4f);  // heard on the right
  s.SetSpatialBlend(0);
  Frames(1);
  EXPECT_NEAR(_device->Last[0].Direction.z, 1, 1e-4f);  // straight ahead
}

}  // namespace
