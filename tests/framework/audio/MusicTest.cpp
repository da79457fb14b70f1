/*
 * Follows a music track from TrackController to the AudioSource that plays it and to the card that
 * slides in with its name. Tracks start in two ways: a controller with its own track starts when
 * its object is finished, and one without waits for a PlayTrackSignal on the bus. Components are
 * added between BeginBuilding and EndBuilding so that their fields are filled before they start.
 * The last test looks at the generated sounds themselves.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/audio/TrackController.h"
#include "framework/audio/UIMusicTrackPresentation.h"
#include "framework/audio/TrackSignals.h"
#include "tests/framework/audio/SoundTestSupport.h"

using namespace Game::Audio;
using Game::Signals::Tracks::PlayTrackSignal;
using Game::Signals::Tracks::StopTrackSignal;

namespace {

class MusicTest : public sound_test::SoundTest {
 protected:
  // The card at x -500 (hidden), shown at x 20.
  UIMusicTrackPresentation& MakeCard() {
    auto& o = engine::SceneObject::Create("Card");
    auto& canvas = o.AddComponent<engine::Canvas>();
    card = &engine::SceneObject::Create("Track Card", &canvas.GetTransform()).AddComponent<engine::RectTransform>();
    // Only the shown x is handed to the presentation. The return to -500 depends on the card
    // already standing there before the presentation is built.
    card->SetAnchoredPosition({-500, -140});
    title = &engine::SceneObject::Create("Title", &card->GetTransform()).AddComponent<engine::Text>();
    engine::World::Get().BeginBuilding(o);
    auto& p = o.AddComponent<UIMusicTrackPresentation>();
    p._card = card;
    p._shownX = 20;
    p._trackName = title;
    engine::World::Get().EndBuilding(o);
    return p;
  }
  void Announce(const std::string& name) {
    // The track goes into the bus's signal object before the trigger, because listeners read it
    // from there when they are called.
    bus->GetOrCreate<PlayTrackSignal>().Track = LoadTrack(name);
    bus->Trigger<PlayTrackSignal>();
  }
  engine::RectTransform* card = nullptr;
  engine::Text* title = nullptr;
};

TEST_F(MusicTest, TheLevelTrackLoopsAndIsAnnouncedOnTheCard) {
  // The card must exist before the music object is finished: the track starts and is announced at
  // EndBuilding, and the title is checked with no frame in between.
  auto& presentation = MakeCard();
  auto& o = engine::SceneObject::Create("Music");
  auto& source = o.AddComponent<engine::AudioSource>();
  engine::World::Get().BeginBuilding(o);
  auto& music = o.AddComponent<TrackController>();
  music._audioSource = &source;
  music._track = LoadTrack("Garagem");
  engine::World::Get().EndBuilding(o);

  EXPECT_TRUE(source.IsPlaying());
  EXPECT_TRUE(source.Loop());
  EXPECT_EQ(source.Clip()->Name(), "music/Garagem");
  EXPECT_GT(source.Clip()->Length(), 10.f);
  EXPECT_EQ(title->GetText(), "Garagem");
  EXPECT_FALSE(presentation.Closed());
  Seconds(1);
  EXPECT_NEAR(card->AnchoredPosition().x, 20.f, 0.5f) << "slid in";
}

TEST_F(MusicTest, TheCardSlidesBackThreeSecondsAfterTheLatestTrack) {
  auto& presentation = MakeCard();
  Announce("Avenida");
  Seconds(2.f);
  EXPECT_FALSE(presentation.Closed());
  Announce("Madrugada");  // restarts the count
  EXPECT_EQ(title->GetText(), "Madrugada");
  // This is 4.5 seconds after the first track but 2.5 after the second, so the card stays open
  // only if the count was restarted. The next 0.6 bring it to 3.1, past the three seconds.
  Seconds(2.5f);
  EXPECT_FALSE(presentation.Closed());
  Seconds(0.6f);
  EXPECT_TRUE(presentation.Closed());
  // Closed turns true when the slide back begins, so the card gets a moment to arrive.
  Seconds(0.3f);
  EXPECT_NEAR(card->AnchoredPosition().x, -500.f, 0.5f) << "back where it was";
}

TEST_F(MusicTest, AControllerWithoutItsOwnTrackPlaysAndStopsOnSignals) {
  auto& o = engine::SceneObject::Create("Music");
  auto& source = o.AddComponent<engine::AudioSource>();
  engine::World::Get().BeginBuilding(o);
  auto& music = o.AddComponent<TrackController>();
  music._audioSource = &source;
  // Set before EndBuilding, so the controller stays silent until a signal brings a track.
  music._playOnStart = false;
  engine::World::Get().EndBuilding(o);
  EXPECT_FALSE(source.IsPlaying());

  Announce("Madrugada");
  EXPECT_TRUE(source.IsPlaying());
  ASSERT_NE(music.Playing(), nullptr);
  EXPECT_EQ(music.Playing()->TrackName, "Madrugada");
  bus->Trigger<StopTrackSignal>();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(LogContains("[Track Controller] Stopping Track"));
}

TEST_F(MusicTest, EveryGeneratedSoundIsMadeAndTheLoopsAreNotSilent) {
  for (const auto& path : GeneratedSoundPaths()) {
    auto clip = engine::AudioResources::Load(path);
    ASSERT_TRUE(clip) << path;
    double energy = 0;
    for (float v : clip->Data()) energy += static_cast<double>(v) * v;
    // The mean of the squared samples must pass 1e-5, which is a level of about 0.003 of full
    // scale. Dividing by the sample count keeps long and short clips comparable.
    EXPECT_GT(energy / static_cast<double>(clip->Data().size()), 1e-5) << path << " is silent";
    for (float v : clip->Data()) ASSERT_LE(std::abs(v), 1.f) << path;
  }
  EXPECT_FALSE(LoadTrack("No Such Track"));
  EXPECT_TRUE(LogContains("[Track Controller] No track 'audio/tracks/No Such Track'"));
}

}  // namespace
