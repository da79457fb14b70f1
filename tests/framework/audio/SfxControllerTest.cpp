/*
 * Exercises sound effects from the static SfxController calls, which take a path of the form
 * Folder/Name, to the UI triggers, mute keys and trigger volumes around them. The static calls
 * work through the one live controller, so tests that play by path call MakeController first. Mute
 * keys go through the settings store and are picked up by the controller on the next frame. The
 * tests for trigger volumes call OnTriggerEnter and OnTriggerExit themselves, so no physics step
 * is needed. Playback positions and fades are checked after frames or seconds have been run.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioSeams.h"
#include "framework/audio/SfxTrigger.h"
#include "framework/audio/SoundVolumes.h"
#include "framework/signals/GameSignals.h"
#include "tests/framework/audio/SoundTestSupport.h"

using Game::Audio::SfxController;
using engine::SettingsStore;

namespace {

class SfxControllerTest : public sound_test::SoundTest {};

TEST_F(SfxControllerTest, AnEffectBusyWithoutForcePlayIsNotRestartedAndOneWithItIs) {
  auto& c = MakeController();
  float first = SfxController::TryPlay("UI/Play");
  EXPECT_GT(first, 0.f);
  // A successful play returns the clip's length in seconds; 0 means that nothing was started.
  EXPECT_NEAR(first, c.SourceOf("UI/Play")->Clip()->Length(), 1e-6f);
  Frames(2);
  float position = c.SourceOf("UI/Play")->Time();
  EXPECT_GT(position, 0.f) << "the null device moves the clip on";
  EXPECT_EQ(SfxController::TryPlay("UI/Play"), 0.f) << "busy, and not ForcePlay";
  EXPECT_FLOAT_EQ(c.SourceOf("UI/Play")->Time(), position) << "the running sound goes on";

  // This effect is set up with ForcePlay. After a frame it is under way, so a time of 0 after the
  // second call shows a restart.
  EXPECT_GT(SfxController::TryPlay("UI/Click"), 0.f);
  Frames(1);
  EXPECT_GT(SfxController::TryPlay("UI/Click"), 0.f) << "ForcePlay restarts";
  EXPECT_FLOAT_EQ(c.SourceOf("UI/Click")->Time(), 0.f);
}

TEST_F(SfxControllerTest, BadPathsPlayNothingAndSayWhy) {
  MakeController();
  struct Case {
    const char* path;
    const char* logged;  // nullptr: nothing logged
  } cases[] = {
      {"UIClick", "[SFX Controller] Incorrect path! Should follow rule: 'FolderName/SfxName'"},
      {"UI/Click/Again", "[SFX Controller] Incorrect path! Should follow rule: 'FolderName/SfxName'"},
      {"Nowhere/Click", "[SFX Controller] Can't find folder Nowhere/Click!"},
      {"UI/Nothing", nullptr},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so a message from an earlier path cannot satisfy a later one.
    ClearLog();
    EXPECT_EQ(SfxController::TryPlay(c.path), 0.f) << c.path;
    EXPECT_EQ(SfxController::TryPlayOneShot(c.path), 0.f) << c.path;
    if (c.logged)
      EXPECT_TRUE(LogContains(c.logged)) << c.path;
    else
      EXPECT_EQ(CountLogged(engine::LogType::Error), 0) << c.path;
  }
}

TEST_F(SfxControllerTest, AnEffectWithThreeClipsPicksEachOfThem) {
  auto& c = MakeController();
  // A fixed seed makes the run repeatable. With three equally likely clips, 60 picks would miss a
  // given one with a chance of (2/3)^60, about 3 in 100 billion.
  engine::Random::InitState(7);
  std::set<std::string> heard;
  for (int i = 0; i < 60; ++i) {
    // Stopped first, so a clip still running from the last round cannot cause the play to be
    // refused.
    SfxController::TryStop("Game/Whoosh");
    ASSERT_GT(SfxController::TryPlay("Game/Whoosh"), 0.f);
    heard.insert(c.SourceOf("Game/Whoosh")->Clip()->Name());
    float pitch = c.SourceOf("Game/Whoosh")->Pitch();
    EXPECT_GE(pitch, 0.8f);
    EXPECT_LE(pitch, 1.2f);
  }
  EXPECT_EQ(heard, (std::set<std::string>{"Whoosh01", "Whoosh02", "Whoosh03"}));
  // With a single clip there is nothing to pick from, so each round must give the same name.
  for (int i = 0; i < 5; ++i) {
    SfxController::TryStop("UI/Back");
    SfxController::TryPlay("UI/Back");
    EXPECT_EQ(c.SourceOf("UI/Back")->Clip()->Name(), "sfx/back");
  }
}

TEST_F(SfxControllerTest, AButtonClickPlaysItsSoundAndATriggerAlwaysPlaysAtFullVolume) {
  auto& c = MakeController();
  auto& canvasObject = engine::SceneObject::Create("Canvas");
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  auto& rect = engine::SceneObject::Create("Play", &canvas.GetTransform()).AddComponent<engine::RectTransform>();
  rect.SetSizeDelta({200, 80});
  rect.GetSceneObject().AddComponent<engine::Image>();
  auto& button = rect.GetSceneObject().AddComponent<engine::Button>();
  auto& sound = rect.GetSceneObject().AddComponent<Game::Audio::UISfxTrigger>();
  sound._sfxDir = "UI/Click";
  sound._volumeMultiplier = 0.3f;
  // The lambda holds a reference to the trigger component, so the trigger must live as long as the
  // button can be clicked.
  button.OnClick.AddListener([&sound] { sound.TriggerUISfx(); });
  Frames(1);

  ASSERT_TRUE(engine::EventSystem::Current().Click(button));
  auto* source = c.SourceOf("UI/Click");
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Volume(), 0.3f) << "the multiplier is the source's volume";
  Frames(1);
  EXPECT_GT(source->Time(), 0.f);

  // Both triggers play through the same source, which still has the volume 0.3 from the click.
  // This one must set it back to 1 and not inherit it.
  rect.GetSceneObject().AddComponent<Game::Audio::SfxTrigger>().SetPathAndTriggerUiSfx("UI/Click");
  EXPECT_FLOAT_EQ(source->Volume(), 1.f);
}

TEST_F(SfxControllerTest, TheMuteKeysTakeEffectWithinAFrame) {
  auto& c = MakeController();
  Frames(1);
  EXPECT_FALSE(c.IsBGMMuted());
  // On, off and on again shows that the key is followed in both directions and not just read once.
  // Muted is -80 dB, a ten-thousandth of the amplitude; open is 0 dB for music.
  for (int key : {1, 0, 1}) {
    SettingsStore::SetInt("MuteBGM", key);
    Frames(1);
    EXPECT_EQ(c.IsBGMMuted(), key == 1);
    EXPECT_FLOAT_EQ(Exposed("bgm"), key == 1 ? -80.f : 0.f);
  }
  // Mute acts at once: the key and both effect levels are checked before a frame runs. It has to
  // write the key, because the next frame reads it again and would otherwise undo the mute.
  c.Mute(true);
  EXPECT_EQ(SettingsStore::GetInt("MuteSFX"), 1);
  EXPECT_FLOAT_EQ(Exposed("sfx"), -80.f);
  EXPECT_FLOAT_EQ(Exposed("PlayerFeedBacks"), -80.f);
  Frames(1);
  EXPECT_TRUE(c.IsMuted()) << "the key agrees, so the frame keeps it";
  SettingsStore::SetInt("MuteSFX", 0);
  Frames(1);
  EXPECT_FALSE(c.IsMuted());
  // Effects return to their own level of -5 dB, not to 0.
  EXPECT_FLOAT_EQ(Exposed("sfx"), -5.f);
}

TEST_F(SfxControllerTest, TheInstanceGoesWithItsController) {
  auto& c = MakeController();
  EXPECT_EQ(SfxController::Instance(), &c);
  engine::Destroy(c.GetSceneObject());
  // The object is given a frame to go away before the instance is expected to be null.
  Frames(1);
  EXPECT_EQ(SfxController::Instance(), nullptr);
  EXPECT_EQ(SfxController::TryPlay("UI/Click"), 0.f);
  // Has no result to check; without a controller it must simply return.
  SfxController::TryStop("UI/Click");
}

// A bike as the pass-by volume sees it.
class FakeBike : public engine::Component, public Game::Audio::IAirSpeedSource {
 public:
  // Set directly by the test and passed on unchanged, so 29 and 30 fall on either side of the
  // limit.
  float Kph = 0;
  float AirSpeedKph() const override { return Kph; }
};

TEST_F(SfxControllerTest, APassByAt30KphIsACloseCallOncePerEntryAndSlowerIsSilent) {
  auto& volume = engine::SceneObject::Create("Whoosh");
  auto& source = volume.AddComponent<engine::AudioSource>();
  auto& whoosh = volume.AddComponent<Game::Audio::WhooshSoundTrigger>();
  whoosh._audioSource = &source;
  // Called by hand because the source is assigned only after the component was added. The volume
  // must have given the source a clip by the time it returns.
  whoosh.OnEnable();
  ASSERT_TRUE(source.Clip());

  auto& bikeObject = engine::SceneObject::Create("Bike");
  auto& bike = bikeObject.AddComponent<FakeBike>();
  auto& body = bikeObject.AddComponent<engine::BoxCollider>();
  // A child of the bike without a speed of its own, so the volume has to find the bike through the
  // parent.
  auto& wheel = engine::SceneObject::Create("Wheel", &bikeObject.GetTransform()).AddComponent<engine::BoxCollider>();
  auto& car = engine::SceneObject::Create("Car").AddComponent<engine::BoxCollider>();
  int closeCalls = 0;
  bus->Listen<Game::Signals::CloseCallSignal>([&] { ++closeCalls; });

  bike.Kph = 29.f;
  whoosh.OnTriggerEnter(body);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(closeCalls, 0);
  // Ends the slow visit, so the pass at 30 counts as a fresh entry.
  whoosh.OnTriggerExit(body);

  bike.Kph = 30.f;
  whoosh.OnTriggerEnter(body);
  whoosh.OnTriggerEnter(wheel);  // the same bike's other collider
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Volume(), 0.7f);
  EXPECT_EQ(closeCalls, 1);
  // The bike is out only when both of its colliders have left. After that the body coming in again
  // raises the count from 1 to 2.
  whoosh.OnTriggerExit(wheel);
  whoosh.OnTriggerExit(body);
  whoosh.OnTriggerEnter(body);
  EXPECT_EQ(closeCalls, 2) << "a new entry is a new close call";

  // Silenced first, so a playing source afterwards can only be the car's doing.
  source.Stop();
  whoosh.OnTriggerEnter(car);
  EXPECT_TRUE(source.IsPlaying()) << "anything else just whooshes";
  EXPECT_EQ(closeCalls, 2);
}

TEST_F(SfxControllerTest, AnAmbientBedFadesInInsideAndOutAfter) {
  auto& area = engine::SceneObject::Create("Park");
  auto& source = area.AddComponent<engine::AudioSource>();
  source.SetClip(engine::AudioResources::Load("ambience/park"));
  engine::World::Get().BeginBuilding(area);
  auto& ambient = area.AddComponent<Game::Audio::AmbientSoundArea>();
  ambient._audioSource = &source;
  ambient._maxVolume = 0.8f;
  engine::World::Get().EndBuilding(area);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_TRUE(source.Loop());
  // The bed is already looping but at volume 0; entering the area only raises the volume.
  EXPECT_FLOAT_EQ(source.Volume(), 0.f);
  auto& rider = engine::SceneObject::Create("Rider").AddComponent<engine::BoxCollider>();
  ambient.OnTriggerEnter(rider);
  // The full fade takes about three seconds, so 1.5 seconds reach half of 0.8, which is 0.4. The
  // tolerance of 0.03 allows for about a tenth of a second of frame steps. Another 1.6 seconds
  // pass the end, where the volume must stop at exactly 0.8.
  Seconds(1.5f);
  EXPECT_NEAR(source.Volume(), 0.4f, 0.03f);
  Seconds(1.6f);
  EXPECT_FLOAT_EQ(source.Volume(), 0.8f);
  ambient.OnTriggerExit(rider);
  Seconds(3.1f);
  EXPECT_FLOAT_EQ(source.Volume(), 0.f);
}

}  // namespace
