// Clips by path: generated in code, read from the assets, or made by a fallback;
// a missing sound is an error naming its path, and paths stay inside the assets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioResources.h"
#include "engine/audio/ClipSynth.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// Gives each test its own asset root. Clips and the root are static state, so the cache is cleared
// on both sides of a test; otherwise a clip cached under one root could answer for another.
class AudioResourcesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(_root / "sounds" / "bike_none");
    AudioResources::Clear();
    AudioResources::SetRoot(_root.string());
  }
  void TearDown() override {
    AudioResources::Clear();
    AudioResources::SetRoot("");
    EngineTest::TearDown();
  }
  testing_support::TempFolder _folder{"sounds"};
  // Must stay declared after _folder: members are initialised in declaration order, and this one
  // reads _folder.
  std::filesystem::path _root = _folder.Path();
};

TEST_F(AudioResourcesTest, ClipsComeFromGeneratorsFilesThenTheFallback) {
  int made = 0;
  AudioResources::Register("Gear Change", [&] {
    ++made;
    return ClipSynth::Chirp("Gear Change", 300, 900, 0.15f);
  });
  // Load paths are relative to "sounds" under the root and carry no ".wav".
  ClipSynth::Tone("idle", 40, 1)->SaveWav((_root / "sounds" / "bike_none" / "exhaust_idle.wav").string(), nullptr);
  AudioResources::SetFallback([](const std::string& path) -> std::shared_ptr<AudioClip> {
    // Only paths ending in "/rev" are served, which leaves "exhaust_accel" below as a true miss.
    if (path.ends_with("/rev")) return ClipSynth::Tone(path, 120, 1);
    return nullptr;
  });

  auto gear = AudioResources::Load("Gear Change");
  ASSERT_NE(gear, nullptr);
  EXPECT_EQ(AudioResources::Load("Gear Change"), gear) << "cached";
  EXPECT_EQ(made, 1);
  auto idle = AudioResources::Load("bike_none/exhaust_idle");
  ASSERT_NE(idle, nullptr);
  EXPECT_NEAR(idle->Length(), 1.f, 1e-3f);
  ASSERT_NE(AudioResources::Load("bike_07/rev"), nullptr);
  EXPECT_EQ(CountLogged(LogType::Error), 0);

  // The quiet miss comes first on purpose: it must not stop the later Load of the same path from
  // logging its error.
  EXPECT_EQ(AudioResources::TryLoad("bike_07_03/exhaust_accel"), nullptr);
  EXPECT_EQ(CountLogged(LogType::Error), 0) << "TryLoad is quiet";
  EXPECT_EQ(AudioResources::Load("bike_07_03/exhaust_accel"), nullptr);
  EXPECT_TRUE(LogContains("Cannot load sound 'bike_07_03/exhaust_accel'"));
}

TEST_F(AudioResourcesTest, PathsCannotLeaveTheAssets) {
  // The file really exists one level above "sounds", so a null for "../secret" proves the path was
  // refused rather than not found.
  ClipSynth::Tone("x", 40, 0.1f)->SaveWav((_root / "secret.wav").string(), nullptr);
  for (const char* p : {"../secret", "sounds/../../secret", "/tmp/secret", ""}) {
    EXPECT_EQ(AudioResources::Load(p), nullptr) << p;
  }
  EXPECT_TRUE(LogContains("not inside the assets"));
}

TEST_F(AudioResourcesTest, ABrokenWavIsAnErrorNotACrash) {
  // The RIFF and WAVE marks sit where a real header has them, so the reader gets past those and
  // has to fail on the chunk data.
  std::ofstream(_root / "sounds" / "Wind.wav") << "RIFF....WAVEjunk";
  EXPECT_EQ(AudioResources::Load("Wind"), nullptr);
  EXPECT_TRUE(LogContains("Wind"));
}

}  // namespace
