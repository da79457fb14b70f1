// The XP bars, the bike level-up banner and the player level-up popup, read as the
// player sees them while the level runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bike/hud/UIBikeLevelUpPresenter.h"
#include "bike/hud/UIBikeXpPresenter.h"
#include "bike/hud/UILevelUpPresenter.h"
#include "bike/hud/UIPlayerXpPresenter.h"
#include "bike/player/BikeEntity.h"
#include "bike/seams/BikeSignals.h"
#include "bike/player/PlayerLevelSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/audio/SfxTrigger.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelController.h"
#include "framework/signals/UiSignals.h"
#include "framework/state/GameData.h"
#include "tests/engine/online/OnlineTestSupport.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineTest.h"

using namespace Game::Presenters;
using Code::MainMenu::SavedBike;
using engine::SceneObject;
using engine::Text;
using Game::Signals::BikeDoneLevelUpSignal;
using Game::Signals::BikeLeveledUpSignal;
using Game::Signals::BikeXpGainedSignal;

namespace {

// Stands in for the bike entity: the owner of the progress record.
class TestBike : public engine::Component {
 public:
  // Held by value, so the record dies with the component. A fresh record is level 1 with 80 XP to
  // the next level, which the first bar test relies on.
  SavedBike SavedBikeData;
};

// Presenters talk to the tests through the level's signal bus and the log, so the fixture supplies
// both, along with a console for the debug commands and a canvas to build widgets on.
class XpPresentersTest : public testing_support::EngineTest {
 protected:
  // The container is initialized before any component exists, and the settings store is moved to a
  // temporary folder and re-read, so a level announced on this machine can't change a result.
  void SetUp() override {
    EngineTest::SetUp();
    taJect::Container::Initialize();
    engine::SettingsStore::SetDataDirectory(folder.Path());
    engine::SettingsStore::Reload();
    console = &SceneObject::Create("Console").AddComponent<taConsole::TaConsole>();
    level = &SceneObject::Create("Level").AddComponent<Game::Entities::LevelController>();
    canvas = &uitest::MakeCanvas();
    level->Signals().Listen<Game::Signals::UI::UiSfxSignal>([this] {
      // The listener gets no argument, so it fetches the signal object from the bus to read its
      // payload. The volume is cut to three characters: 0.5 prints as 0.500000 and is kept as 0.5.
      auto& s = level->Signals().GetOrCreate<Game::Signals::UI::UiSfxSignal>();
      sounds.push_back(s.SfxPath + " @" + std::to_string(s.VolumeMultiplier).substr(0, 3));
    });
  }
  // The store is pointed away from the test folder and re-read while that folder still exists, so
  // no value written by a test stays in memory for the next one.
  void TearDown() override {
    engine::SettingsStore::SetDataDirectory("");
    engine::SettingsStore::Reload();
    EngineTest::TearDown();
  }

  Text& Label(const std::string& name, engine::Component& parent) {
    return uitest::MakeRect(name, parent).GetSceneObject().AddComponent<Text>();
  }
  template <class T>
  void Raise() {
    level->Signals().Trigger<T>();
  }
  // The payload is written into the bus's own signal object before the trigger, since listeners
  // read it from there. The value stays in that object afterwards.
  void Grant(int xp) {
    level->Signals().GetOrCreate<BikeXpGainedSignal>().XpCount = xp;
    Raise<BikeXpGainedSignal>();
  }
  // Counts messages, not occurrences: a message holding the text twice adds one.
  int CountLog(const std::string& text) const {
    int n = 0;
    for (auto& l : Logged()) n += l.message.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

  // Builds the bar with its references set but runs no frame. Callers run one before they test it,
  // and by then the bar has hidden itself and filled its popup pool.
  UIBikeXpPresenter& MakeBikeBar() {
    auto& root = uitest::MakeRect("Bike XP", *canvas);
    auto& bar = root.GetSceneObject().AddComponent<UIBikeXpPresenter>();
    bar.XpFillImage = &uitest::MakeImage("Fill", root);
    bar.LevelText = &Label("Level", root);
    bar.XpText = &Label("XP", root);
    bar.XpGainedText = &Label("Gained", root);
    bar._sfxTrigger = &root.GetSceneObject().AddComponent<Game::Audio::SfxTrigger>();
    bar._xpPointSfx = "UI/XpPoint";
    bar._levelUpSfx = "UI/BikeLevelUp";
    return bar;
  }

  // Builds the popup with the widgets its animation moves and a sound trigger at half volume,
  // which the fixture's listener records as "UI/PlayerLevelUp @0.5".
  UILevelUpPresenter& MakePopup() {
    auto& root = uitest::MakeRect("Level Up Popup", *canvas);
    auto& popup = root.GetSceneObject().AddComponent<UILevelUpPresenter>();
    popup._backgroundGraffiti = &uitest::MakeImage("Background", root);
    popup._levelUpImage = &uitest::MakeImage("Level Up", root);
    auto& slash = uitest::MakeRect("Slash Mask", root);
    popup._slashGraffitiMask = &slash.GetSceneObject().AddComponent<engine::RectMask2D>();
    popup._crownGraffiti = &uitest::MakeImage("Crown", root);
    popup._levelText = &Label("Levels", root);
    popup._continueButton = &uitest::MakeButton("Continue", root);
    auto& sound = root.GetSceneObject().AddComponent<Game::Audio::UISfxTrigger>();
    sound._sfxDir = "UI/PlayerLevelUp";
    sound._volumeMultiplier = 0.5f;
    popup.UiSfxTrigger = &sound;
    // Hidden last, once everything is wired, so a test that finds the popup active knows a
    // level-up opened it.
    root.GetSceneObject().SetActive(false);
    return popup;
  }

  // Lives as long as the fixture, so it outlasts TearDown, which moves the settings store off it.
  online_test::TempFolder folder;
  taConsole::TaConsole* console = nullptr;
  Game::Entities::LevelController* level = nullptr;
  engine::Canvas* canvas = nullptr;
  // One entry per UI sound signal, in the order raised. Tests compare the whole vector, so an
  // extra or repeated sound fails them too.
  std::vector<std::string> sounds;
};

// ---- bike XP bar -------------------------------------------------------------------

TEST_F(XpPresentersTest, TheBikeBarWaitsForTheBikeThenFollowsItsRecord) {
  auto& bar = MakeBikeBar();
  Frames(1);
  EXPECT_FALSE(bar.GetSceneObject().ActiveSelf());
  EXPECT_EQ(bar.Popups().Count(), UIBikeXpPresenter::kPoolSize);
  EXPECT_FALSE(bar.XpGainedText->GetSceneObject().ActiveSelf());

  auto& bike = SceneObject::Create("Bike").AddComponent<TestBike>();
  bike.SavedBikeData.CurrentBikeXp = 40;
  // The bar gets the owner and its record by direct call here; the next test goes through the
  // start signal instead. With 40 of 80 XP the fill is 0.5.
  bar.OnBikeInitialized(bike, bike.SavedBikeData);
  Frames(1);
  EXPECT_TRUE(bar.GetSceneObject().ActiveSelf());
  EXPECT_EQ(bar.LevelText->GetText(), "1");
  EXPECT_EQ(bar.XpText->GetText(), "XP\n40/80");
  EXPECT_FLOAT_EQ(bar.XpFillImage->FillAmount(), 0.5f);

  // The record is changed in place and nothing is signalled: the bar has to pick up the new level
  // and threshold by reading the record each frame.
  bike.SavedBikeData.CurrentBikeLevel = 7;
  bike.SavedBikeData.BikeXpToNextLevel = 0;  // a broken record: an empty bar, no division
  Frames(1);
  EXPECT_EQ(bar.LevelText->GetText(), "7");
  EXPECT_EQ(bar.XpText->GetText(), "XP\n40/0");
  EXPECT_FLOAT_EQ(bar.XpFillImage->FillAmount(), 0.f);

  // The record lies inside the destroyed component, so the bar has to notice that its owner is
  // gone before it reads the record again.
  engine::Destroy(bike.GetSceneObject());
  Frames(2);  // the bar keeps its last texts once the bike is gone
  EXPECT_FALSE(bar.HasBike());
  EXPECT_EQ(bar.LevelText->GetText(), "7");
}

TEST_F(XpPresentersTest, TheBikeBarShowsTheRecordOfTheBikeEntityThatStarted) {
  auto& bar = MakeBikeBar();
  Frames(1);
  // The entity is kept inactive: only its record and its start signal matter here.
  auto& object = SceneObject::Create("Gameplay Bike");
  object.SetActive(false);
  auto& entity = object.AddComponent<Game::Entities::BikeEntity>();
  // The real entity owns its record through a pointer and must be given one before the start
  // signal, because the bar reads it from the entity.
  entity.SavedBikeData = std::make_unique<SavedBike>();
  entity.SavedBikeData->CurrentBikeLevel = 4;
  entity.SavedBikeData->CurrentBikeXp = 30;
  entity.SavedBikeData->BikeXpToNextLevel = 120;

  auto& started = level->Signals().GetOrCreate<Game::Signals::BikeInitializedSignal>();
  started.Entity = &entity;
  started.Invoke();
  // Taken off the bus once delivered, so no signal there goes on pointing at this entity. The bar
  // keeps following the record: 30 of 120 fills a quarter.
  level->Signals().Remove(started);
  Frames(1);
  EXPECT_TRUE(bar.GetSceneObject().ActiveSelf());
  EXPECT_EQ(bar.LevelText->GetText(), "4");
  EXPECT_EQ(bar.XpText->GetText(), "XP\n30/120");
  EXPECT_FLOAT_EQ(bar.XpFillImage->FillAmount(), 0.25f);
}

TEST_F(XpPresentersTest, EachGrantFloatsAPooledTextThatFadesAway) {
  auto& bar = MakeBikeBar();
  Frames(1);
  auto& bike = SceneObject::Create("Bike").AddComponent<TestBike>();
  bar.OnBikeInitialized(bike, bike.SavedBikeData);
  // The popup is set up inside the signal handler, so its text, colour and position can be checked
  // before any frame runs.
  Grant(16);
  ASSERT_EQ(bar.ShownPopups(), 1);
  // The first text of an unused pool. The pointer is kept to follow the same text as it rises and
  // fades.
  Text* popup = bar.Popups()[0];
  EXPECT_EQ(popup->GetText(), "16xp");
  EXPECT_EQ(popup->Color(), engine::Color::White());
  EXPECT_EQ(popup->GetRectTransform().AnchoredPosition(), (engine::Vec2{0, 0}));
  Seconds(0.3f);
  EXPECT_GE(popup->GetRectTransform().AnchoredPosition().y, 10.f) << "it rises";
  EXPECT_LT(popup->Alpha(), 1.f);
  Seconds(0.8f);
  EXPECT_EQ(bar.ShownPopups(), 0) << "faded within a second and given back";

  // All twelve grants come in one frame, so no text is given back between them and the pool runs
  // out.
  for (int i = 0; i < 12; ++i) Grant(10);
  EXPECT_EQ(bar.ShownPopups(), UIBikeXpPresenter::kPoolSize) << "more grants than texts skip the popup";
  Seconds(1.1f);
  EXPECT_EQ(bar.ShownPopups(), 0);

  // The command takes no amount and reuses the last one granted, here 10. That the first pooled
  // text shows it also proves that texts are reused after fading.
  console->SubmitCommand("TestTriggerXP");
  ASSERT_EQ(bar.ShownPopups(), 1);
  EXPECT_EQ(bar.Popups()[0]->GetText(), "10xp") << "the last grant again";
}

TEST_F(XpPresentersTest, TheEndOfTheEngineDipPlaysTheLevelUpSound) {
  MakeBikeBar();
  Frames(1);
  // Only the signal for the end of the dip is raised, not the level-up signal, so the sound
  // depends on that one alone. It plays at full volume, recorded as 1.0.
  Raise<BikeDoneLevelUpSignal>();
  EXPECT_EQ(sounds, std::vector<std::string>{"UI/BikeLevelUp @1.0"});
}

// ---- bike level-up banner -----------------------------------------------------------

TEST_F(XpPresentersTest, TheBannerSlidesInShowsTheLevelAndLeaves) {
  auto& root = uitest::MakeRect("Banner Host", *canvas);
  auto& banner = root.GetSceneObject().AddComponent<UIBikeLevelUpPresenter>();
  // Placed at x 120 on purpose: finding it at -500 after one frame shows that the banner parks
  // itself off screen, whatever its layout position.
  banner.LevelUpRect = &uitest::MakeRect("Banner", root, {120, 0});
  banner.BikerImage = &uitest::MakeImage("Biker", *banner.LevelUpRect);
  banner.LevelUpText = &Label("Level Up", *banner.LevelUpRect);
  banner.LevelText = &Label("Level", *banner.LevelUpRect);
  Frames(1);
  EXPECT_EQ(banner.LevelUpRect->AnchoredPosition().x, -500.f);

  // The level is stored in the signal before it is raised, as the banner takes its text from
  // there. Text, alphas and the biker's start position are set at once, before the first frame.
  level->Signals().GetOrCreate<BikeLeveledUpSignal>().Level = 3;
  Raise<BikeLeveledUpSignal>();
  EXPECT_EQ(banner.LevelText->GetText(), "Level 3!");
  EXPECT_EQ(banner.LevelUpText->Alpha(), 0.f);
  EXPECT_EQ(banner.LevelText->Alpha(), 0.f);
  EXPECT_EQ(banner.BikerImage->GetRectTransform().AnchoredPosition(), (engine::Vec2{-250, -25}));
  // The waits add up along one running animation: 0.35, 0.85, 2.25 and 5.45 seconds after the
  // signal. Changing one wait moves every later check.
  Seconds(0.35f);
  EXPECT_NEAR(banner.LevelUpRect->AnchoredPosition().x, 0.f, 0.01f);
  Seconds(0.5f);  // 0.85 s: the biker is across, the level-up text in
  EXPECT_NEAR(banner.BikerImage->GetRectTransform().AnchoredPosition().x, 250.f, 0.01f);
  EXPECT_NEAR(banner.LevelUpText->Alpha(), 1.f, 0.01f);
  Seconds(1.4f);  // 2.25 s: the level-up text out, the level in
  EXPECT_NEAR(banner.LevelUpText->Alpha(), 0.f, 0.01f);
  EXPECT_NEAR(banner.LevelText->Alpha(), 1.f, 0.01f);
  Seconds(3.2f);  // 5.45 s: gone again
  EXPECT_NEAR(banner.LevelText->Alpha(), 0.f, 0.01f);
  EXPECT_NEAR(banner.LevelUpRect->AnchoredPosition().x, -500.f, 0.01f);
}

TEST_F(XpPresentersTest, TheUKeyReplaysTheBanner) {
  auto& root = uitest::MakeRect("Banner Host", *canvas);
  auto& banner = root.GetSceneObject().AddComponent<UIBikeLevelUpPresenter>();
  banner.LevelUpRect = &uitest::MakeRect("Banner", root);
  banner.BikerImage = &uitest::MakeImage("Biker", *banner.LevelUpRect);
  banner.LevelUpText = &Label("Level Up", *banner.LevelUpRect);
  banner.LevelText = &Label("Level", *banner.LevelUpRect);
  // The signal is given a level but never raised, so the banner can only appear through the key,
  // and its text shows that the key replays the level stored there.
  level->Signals().GetOrCreate<BikeLeveledUpSignal>().Level = 4;
  Frames(1);
  // Virtual keys need a keyboard marked as present before the tap, and the tap is seen in the
  // frame that follows.
  engine::InputSystem::Virtual().SetKeyboardPresent(true);
  engine::InputSystem::Virtual().TapKey("u");
  Frames(1);
  EXPECT_EQ(banner.LevelText->GetText(), "Level 4!");
  Seconds(0.35f);
  EXPECT_NEAR(banner.LevelUpRect->AnchoredPosition().x, 0.f, 0.01f);
}

// ---- player level bar and popup -------------------------------------------------------

class PlayerXpTest : public XpPresentersTest {
 protected:
  // The base runs first because it initializes the container that the game data is then bound in.
  // Binding the fixture's own pointer lets tests edit the very record the presenters read.
  void SetUp() override {
    XpPresentersTest::SetUp();
    gameData = std::make_shared<Code::GlobalControllers::GameData>();
    taJect::Container::BindPermanent<Code::GlobalControllers::GameData>().To(gameData);
  }
  // The popup may be null, for tests that look only at the bar.
  UIPlayerXpPresenter& MakeBar(UILevelUpPresenter* popup) {
    auto& root = uitest::MakeRect("Player XP", *canvas);
    auto& bar = root.GetSceneObject().AddComponent<UIPlayerXpPresenter>();
    bar._levelText = &Label("Level", root);
    bar._xpText = &Label("XP", root);
    bar._fillImage = &uitest::MakeImage("Fill", root);
    bar._levelUpPopup = popup;
    return bar;
  }
  // Not part of SetUp, because one test needs the service to be missing. Tests that expect a popup
  // call this before the bar starts.
  Game::Systems::PlayerLevelSystem& BindLevels() {
    Game::Systems::PlayerLevelSystem::BindPermanent();
    return *taJect::Container::ResolvePermanent<Game::Systems::PlayerLevelSystem>();
  }
  std::shared_ptr<Code::GlobalControllers::GameData> gameData;
};

TEST_F(PlayerXpTest, TheBarFillsASecondAfterRefreshAndThenFollowsTheRunState) {
  // With the threshold at 0, the bar falls back to the 82 XP of level 1, so 41 XP reads "41/82"
  // and fills to 0.5.
  gameData->PlayerData.CurrentXpOnThisLevel = 41;  // threshold 0: the record is not loaded yet
  auto& bar = MakeBar(nullptr);
  Frames(1);
  EXPECT_EQ(bar._levelText->GetText(), "Lv.1");
  EXPECT_EQ(bar._xpText->GetText(), "41/82");
  EXPECT_EQ(bar._fillImage->FillAmount(), 0.f);
  // The fill waits about a second before it moves, so at 0.9 seconds it is still 0 though Filling
  // is already true. At 2.1 seconds in all it has finished.
  Seconds(0.9f);
  EXPECT_EQ(bar._fillImage->FillAmount(), 0.f) << "still waiting";
  EXPECT_TRUE(bar.Filling());
  Seconds(1.2f);
  EXPECT_NEAR(bar._fillImage->FillAmount(), 0.5f, 1e-4f) << "41 of 82, never a division by 0";
  EXPECT_FALSE(bar.Filling());
  EXPECT_EQ(CountLog("[Level Up] OnFill Complete"), 1);
  EXPECT_TRUE(LogContains("Can't resolve contract")) << "no level service bound: no popup";

  // Changed with no call to Refresh, so the texts must follow the record every frame.
  gameData->PlayerData.CurrentLevel = 2;
  gameData->PlayerData.XpToNextLevel = 93;
  Frames(1);
  EXPECT_EQ(bar._levelText->GetText(), "Lv.2");
  EXPECT_EQ(bar._xpText->GetText(), "41/93");
}

TEST_F(PlayerXpTest, ALevelUpShowsThePopupOnceTheBarIsFull) {
  auto& levels = BindLevels();
  auto& popup = MakePopup();
  auto& bar = MakeBar(&popup);
  Frames(1);
  // The fill that runs at start has to end first. It also shows that a full run with the service
  // bound, but no level gained, leaves the popup closed.
  Seconds(2.1f);
  EXPECT_FALSE(popup.GetSceneObject().ActiveSelf()) << "no level-up yet";

  // From level 1 with no XP, 200 pays 82 for level 2 and 93 for level 3, which leaves 25 of the
  // next 115.
  levels.AddXp(200);
  // Refresh rewrites the texts at once and restarts the fill. The popup comes only when that fill
  // ends, so another 2.1 seconds must pass.
  bar.Refresh();
  EXPECT_EQ(bar._levelText->GetText(), "Lv.3");
  EXPECT_EQ(bar._xpText->GetText(), "25/115");
  Seconds(2.1f);
  EXPECT_TRUE(popup.GetSceneObject().ActiveSelf());
  EXPECT_EQ(CountLog("[Level Up] Showing Level Up"), 1);
  // The announced level is stored as soon as the popup opens, before the player presses Continue.
  EXPECT_EQ(engine::SettingsStore::GetInt(UILevelUpPresenter::kShowedLevelUpKey), 3);
  EXPECT_EQ(sounds, std::vector<std::string>{"UI/PlayerLevelUp @0.5"});
  EXPECT_NEAR(bar._fillImage->FillAmount(), 25.f / 115.f, 1e-4f);
  // The button stays hidden until the animation has played, so the popup can't be dismissed early.
  EXPECT_FALSE(popup._continueButton->GetSceneObject().ActiveSelf());

  Seconds(4.f);  // the whole animation
  // One grant took the player from level 1 to 3, yet the text starts at 2: the left number is the
  // level just below the new one, not the level before the grant.
  EXPECT_EQ(popup._levelText->PlainText(), "Lv.2  ->  Lv. 3");
  EXPECT_EQ(popup._slashGraffitiMask->Padding(), (engine::Vec4{0, 0, 0, 0}));
  EXPECT_NEAR(popup._crownGraffiti->GetTransform().LocalScale().x, 1.f, 1e-4f);
  EXPECT_NEAR(popup._levelUpImage->GetTransform().LocalScale().x, 1.f, 1e-4f);
  EXPECT_NEAR(popup._backgroundGraffiti->Alpha(), 1.f, 1e-4f);
  ASSERT_TRUE(popup._continueButton->GetSceneObject().ActiveSelf());
  EXPECT_NEAR(popup._continueButton->GetTransform().LocalScale().x, 1.f, 1e-4f);

  popup._continueButton->Press();
  EXPECT_FALSE(popup.GetSceneObject().ActiveSelf());

  bar.Refresh();  // the flag is still set, but level 3 was announced
  Seconds(2.1f);
  EXPECT_FALSE(popup.GetSceneObject().ActiveSelf());
  EXPECT_EQ(CountLog("[Level Up] Showing Level Up"), 1);
}

TEST_F(PlayerXpTest, EachLevelIsAnnouncedOncePerDevice) {
  auto& popup = MakePopup();
  struct Case {
    const char* name;
    int stored;  // -1: key absent
    // Levels passed to ShowLevelUp in this order, without closing the popup in between.
    std::vector<int> shows;
    // How many of those calls should really announce a level. A level counts only if it is above
    // the stored one: with 4 stored, 4 is skipped while 5 and 6 show.
    int shown;
  };
  const std::vector<Case> cases = {
      {"level 5 twice", -1, {5, 5}, 1},
      {"absent key counts as level 1", -1, {1}, 0},
      {"a new level after an old one", 4, {4, 5, 6}, 2},
  };
  for (const auto& c : cases) {
    // Without this, the level stored by the previous row would decide the next one. The log is
    // cleared for the same reason, since CountLog reads all of it.
    engine::SettingsStore::DeleteKey(UILevelUpPresenter::kShowedLevelUpKey);
    if (c.stored >= 0) engine::SettingsStore::SetInt(UILevelUpPresenter::kShowedLevelUpKey, c.stored);
    ClearLog();
    for (int level : c.shows) popup.ShowLevelUp(level);
    EXPECT_EQ(CountLog("[Level Up] Showing Level Up"), c.shown) << c.name;
    popup.CloseLevelUp();
  }
  // Reading the store again drops what is only in memory, so the 6 left by the last row must have
  // been written out.
  engine::SettingsStore::Reload();
  EXPECT_EQ(engine::SettingsStore::GetInt(UILevelUpPresenter::kShowedLevelUpKey), 6) << "kept on the device";
}

TEST_F(PlayerXpTest, TestFillBarRunsTheFillOnATestRecord) {
  // Level 4 with 30 of 154 XP, which would fill the bar to about 0.19. The command's 0.5 therefore
  // can't be mistaken for the player's own progress.
  gameData->PlayerData = {4, 300, 30, 154};
  auto& bar = MakeBar(nullptr);
  Frames(1);
  // Lets the fill that runs at start finish, so it can't overlap the one the command starts.
  Seconds(2.1f);
  console->SubmitCommand("testFillBar 50");
  EXPECT_EQ(bar._fillImage->FillAmount(), 0.f);
  Seconds(2.1f);
  EXPECT_NEAR(bar._fillImage->FillAmount(), 0.5f, 1e-4f);
  EXPECT_EQ(bar._levelText->GetText(), "Lv.4") << "the texts stay the run state's";
  EXPECT_EQ(bar._xpText->GetText(), "30/154");

  // Error lines are told apart by their red colour tag. The test compares counts before and after,
  // so errors printed earlier don't matter.
  const auto errorLines = [this] {
    int n = 0;
    for (auto& line : console->Logs()) n += line.find("<color=\"red\">") != std::string::npos ? 1 : 0;
    return n;
  };
  const int before = errorLines();
  // A missing argument and one that is not a number are both refused. The wait that follows would
  // show a fill started by either, as the bar would leave 0.5.
  console->SubmitCommand("testFillBar");
  console->SubmitCommand("testFillBar abc");
  EXPECT_EQ(errorLines() - before, 2) << "one Error line each";
  Seconds(2.1f);
  EXPECT_NEAR(bar._fillImage->FillAmount(), 0.5f, 1e-4f) << "a bad argument runs nothing";
}

}  // namespace
