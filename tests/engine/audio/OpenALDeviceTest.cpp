// The OpenAL device on OpenAL Soft's silent output (ALSOFT_DRIVERS=null), so it
// runs on machines without a sound card: sources come and go with the voices, and
// play positions are read back from what OpenAL actually played.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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

// On a machine without a sound card, the sound libraries' own error lines (ALSA's
// configuration errors, OpenAL Soft's "[ALSOFT]" lines) stay off the terminal: the
// player sees only the game's one warning. Run in a child so its stderr can be read.
TEST(OpenALDeviceQuietTest, NoSoundCardPrintsNoLibraryNoise) {
  std::string errors = (std::filesystem::temp_directory_path() /
                        ("ridecity-alsa-" + std::to_string(::getpid()) + ".txt")).string();
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) ::_exit(3);
    ::dup2(fd, 2);
    // The ALSA output, with a card that does not exist.
    ::setenv("ALSOFT_DRIVERS", "alsa", 1);
    ::unsetenv("ALSOFT_LOGLEVEL");
    ::setenv("ALSA_CARD", "ridecity-no-such-card", 1);
    std::string why;
    auto device = OpenALDevice::Open(&why);
    device.reset();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(errors);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(errors);
  EXPECT_EQ(text.str().find("ALSA lib"), std::string::npos) << text.str();
  EXPECT_EQ(text.str().find("ALSOFT"), std::string::npos) << text.str();
}
