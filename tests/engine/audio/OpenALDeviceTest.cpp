// The OpenAL device on OpenAL Soft's silent output (ALSOFT_DRIVERS=null), so it
// runs on machines without a sound card: sources come and go with the voices, and
// play positions are read back from what OpenAL actually played.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/OpenALDevice.h"

using namespace engine;

namespace {

std::unique_ptr<OpenALDevice> OpenSilent(std::string* why) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  return OpenALDevice::Open(why);
}

TEST(OpenALDeviceTest, VoicesPlayPauseAndGiveTheirSourcesBack) {
  std::string why;
  auto dev = OpenSilent(&why);
  if (!dev) GTEST_SKIP() << "no OpenAL output: " << why;

  AudioVoice v;
  v.Id = 1;
  v.Clip = ClipSynth::Tone("hum", 220, 2.f, Waveform::Sine, 0.5f, true);
  v.Playing = true;
  v.Started = true;
  v.Loop = true;
  v.Position = 4410;  // starts 0.1 s in
  std::vector<AudioVoice*> list{&v};
  dev->Process(list, 0.f);
  EXPECT_EQ(dev->ActiveSources(), 1);
  EXPECT_GE(v.Position, 4410);
  v.Started = false;
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    dev->Process(list, 0.01f);
  }
  EXPECT_TRUE(v.Playing);
  EXPECT_GT(v.Position, 4410 + 2000) << "OpenAL moved the play position on";

  v.Paused = true;
  dev->Process(list, 0.f);
  double held = v.Position;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  dev->Process(list, 0.f);
  EXPECT_NEAR(v.Position, held, 512);

  // A voice no longer listed gives its source back.
  dev->Process({}, 0.f);
  EXPECT_EQ(dev->ActiveSources(), 0);
}

TEST(OpenALDeviceTest, AShortClipEndsOnItsOwn) {
  std::string why;
  auto dev = OpenSilent(&why);
  if (!dev) GTEST_SKIP() << "no OpenAL output: " << why;
  AudioVoice v;
  v.Id = 2;
  v.Clip = ClipSynth::Burst("tick", 0.02f, 0.005f);
  v.Playing = true;
  v.Started = true;
  std::vector<AudioVoice*> list{&v};
  dev->Process(list, 0.f);
  v.Started = false;
  for (int i = 0; i < 50 && v.Playing; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    dev->Process(list, 0.01f);
  }
  EXPECT_FALSE(v.Playing);
  EXPECT_EQ(v.Position, 0);
}

}  // namespace
