// The main mixer as the game's sound switches use it: exposed dB parameters that
// silence or restore whole groups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioResources.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

using AudioMixerTest = testing_support::EngineTest;

// The lookup is by exact case: "SFX" and "sfx", like "BGM" and "bgm", are separate exposed
// parameters, and the test needs both spellings to exist.
TEST_F(AudioMixerTest, MainMixerHasTheGroupsAndParametersTheGameSets) {
  auto m = AudioMixer::Load("MainAudioMixer");
  ASSERT_NE(m, nullptr);
  // Loading the shipped layout has to log no error, so a broken parent or a parameter bound to an
  // unknown group shows up here.
  EXPECT_EQ(CountLogged(LogType::Error), 0);
  auto sfx = m->FindMatchingGroups("SFX");
  ASSERT_FALSE(sfx.empty());
  EXPECT_EQ(sfx.front()->Path(), "Master/SFX");
  auto bgm = m->FindMatchingGroups("BGM");
  ASSERT_FALSE(bgm.empty());
  EXPECT_EQ(bgm.front()->Name(), "BGM");
  for (const char* p : {"SFX", "BGM", "sfx", "PlayerFeedBacks", "bgm"}) {
    // Starts at 1 so that the 0 checked below can only have been written by GetFloat.
    float db = 1;
    EXPECT_TRUE(m->GetFloat(p, db)) << p;
    EXPECT_EQ(db, 0.f) << p;
  }
  EXPECT_EQ(AudioMixer::Load("MainAudioMixer"), m) << "cached";
  EXPECT_EQ(m->FindGroup("Effects")->Mixer(), m);
}

// Gain is 10^(dB/20), multiplied down from the parent groups: -0.08 dB gives 10^-0.004, and +20 dB
// gives 10.
TEST_F(AudioMixerTest, ExposedDecibelsBecomeGainsDownTheTree) {
  auto m = AudioMixer::Load("MainAudioMixer");
  auto effects = m->FindGroup("Effects");
  auto music = m->FindGroup("Music");
  struct Case {
    const char* param;
    float db;
    float effectsGain, musicGain;
  };
  // The rows run in order on one mixer and nothing is reset between them. "sfx" stays at -6.0206
  // dB (10^-0.30103 = 0.5) once set, which is why effectsGain is still 0.5 in both BGM rows.
  // Moving a row changes what the later ones must expect.
  const Case cases[] = {
      {"SFX", -0.08f, std::pow(10.f, -0.004f), 1},
      {"SFX", -80, 0, 1},         // sound effects off
      {"SFX", -200, 0, 1},        // clamped to -80
      {"SFX", 0, 1, 1},
      {"sfx", -6.0206f, 0.5f, 1},  // the effect group's own switch multiplies in
      {"BGM", -4.56f, 0.5f, std::pow(10.f, -0.228f)},
      {"BGM", 50, 0.5f, 10},      // clamped to +20 dB
  };
  for (const Case& k : cases) {
    ASSERT_TRUE(m->SetFloat(k.param, k.db)) << k.param;
    EXPECT_NEAR(effects->Gain(), k.effectsGain, 1e-4f) << k.param << " " << k.db;
    EXPECT_NEAR(music->Gain(), k.musicGain, 1e-3f) << k.param << " " << k.db;
  }
  float db = 0;
  EXPECT_TRUE(m->GetFloat("BGM", db));
  // GetFloat returns the clamped 20, not the 50 that was passed in.
  EXPECT_EQ(db, 20.f);
  EXPECT_TRUE(m->ClearFloat("BGM"));
  EXPECT_TRUE(m->GetFloat("BGM", db));
  EXPECT_EQ(db, 0.f);
  EXPECT_FALSE(m->SetFloat("Volume", -10)) << "not exposed";
  EXPECT_FALSE(m->GetFloat("Volume", db));
  // NaN is accepted as a call but does not stay in the parameter, which reads 0 dB afterwards. A
  // stored NaN would spread through each product below that group.
  EXPECT_TRUE(m->SetFloat("SFX", std::nanf("")));
  EXPECT_TRUE(m->GetFloat("SFX", db));
  EXPECT_EQ(db, 0.f);
}

TEST_F(AudioMixerTest, AnEngineResetBringsTheMixerBackAtZeroDecibels) {
  AudioMixer::Load("MainAudioMixer")->SetFloat("SFX", -80);
  Application::Get().Reset();
  float db = 1;
  ASSERT_TRUE(AudioMixer::Load("MainAudioMixer")->GetFloat("SFX", db));
  EXPECT_EQ(db, 0.f);
}

// A bad entry costs only itself. The five errors match the five bad entries: B's unknown parent,
// the second A, the group without a name, "z" bound to a missing group, and "n" bound to a number.
TEST_F(AudioMixerTest, BadLayoutsAreLoggedAndTheRestStillWorks) {
  auto m = AudioMixer::FromJson("Test", nlohmann::json::parse(R"({
    "groups": [{"name": "A"}, {"name": "B", "parent": "Nope"}, {"name": "A"}, {"parent": "A"}, {"name": "C", "parent": "A"}],
    "exposed": {"a": "A", "z": "Zed", "n": 4}
  })"));
  EXPECT_EQ(m->Groups().size(), 4u);  // Master, A, C (under A), B (under Master)
  EXPECT_EQ(m->FindGroup("C")->Path(), "Master/A/C");
  EXPECT_EQ(m->FindGroup("B")->Path(), "Master/B");
  // B is declared before C, yet C has index 2, because the list is Master, A, C, B.
  EXPECT_EQ(m->Groups()[2]->Name(), "C") << "children follow their parent";
  EXPECT_TRUE(m->SetFloat("a", -80));
  // At -80 dB the gain is exactly 0, not the 0.0001 that 10^(-80/20) would give, and C gets it
  // from its parent A.
  EXPECT_EQ(m->FindGroup("C")->Gain(), 0.f);
  EXPECT_FALSE(m->SetFloat("z", 0));
  EXPECT_EQ(CountLogged(LogType::Error), 5);

  testing_support::TempFolder folder("mixer");
  auto dir = folder.Path();
  std::filesystem::create_directories(dir / "audio");
  std::ofstream(dir / "audio" / "Broken.json") << "{ not json";
  AudioResources::SetRoot(dir.string());
  ClearLog();
  auto broken = AudioMixer::Load("Broken");
  // A file that fails to parse still yields a mixer holding just Master, so the result can be used
  // without a null check.
  EXPECT_EQ(broken->Groups().size(), 1u);
  EXPECT_TRUE(LogContains("not valid JSON"));
  auto missing = AudioMixer::Load("Missing");
  EXPECT_EQ(missing->Master()->Name(), "Master");
  EXPECT_TRUE(LogContains("Cannot load mixer 'Missing'"));
  // This path would lead to the Broken.json written above, so the refusal comes from the form of
  // the name, not from a file that isn't there.
  AudioMixer::Load("../audio/Broken");
  EXPECT_TRUE(LogContains("not a plain name"));
  AudioResources::SetRoot("");
}

}  // namespace
