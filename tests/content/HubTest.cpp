// The hub's main menu and the loading scene: the story and random choosers, the
// launch parameters of each start, the scene sets' load order and the bar, and a
// whole trip from the hub through the loading scene into the city and back.
#include <gtest/gtest.h>

#include "bike/input/HumanoidInput.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Devices.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelSeams.h"
#include "framework/startup/Loading.h"
#include "framework/state/GameData.h"
#include "menus/menu/MainMenuPanels.h"
#include "framework/audio/SfxController.h"
#include "framework/audio/SfxTrigger.h"
#include "tests/content/BootTestSupport.h"
#include "tests/support/GameDriver.h"

namespace {

using boot_test::BootTest;
using testing_support::Find;
using testing_support::ReadText;
using testing_support::Shown;
using engine::SettingsStore;
using Game::Controllers::Loading;
using Game::Menus::MissionChoice;
using Game::Missions::MissionContentMain;
using Game::Missions::MissionType;
using Game::Scriptables::SceneInfo;

// Exercises the hub's menu, its choosers and the loading scene that follows them. A start request
// writes its parameters to the permanent GameData and to SettingsStore, and the loading scene
// picks its scenes from them. Some tests therefore go through the menu and read the parameters,
// while others write them by hand and load the loading scene directly. RunState dereferences the
// resolved GameData unchecked, so call it only after the game has launched, as both fixtures do in
// SetUp.
Code::GlobalControllers::GameData& RunState() {
  Code::GlobalControllers::GameData* data = nullptr;
  taJect::Container::TryResolvePermanent(data);
  return *data;
}

class HubTest : public BootTest {
 protected:
  // Reaching the hub is a fatal assertion because Menu() is used right after it. The login popup
  // is closed so that the tests begin at the bare menu.
  void SetUp() override {
    BootTest::SetUp();
    Launch();
    ASSERT_TRUE(ReachHub());
    Menu()->CloseLoginPopup();
  }
  // The active rows under a chooser's list, in order.
  static std::vector<engine::SceneObject*> Rows(const engine::Ref<engine::SceneObject>& list) {
    // The pointers are borrowed from the list's children, so fetch the rows again after the
    // chooser has refilled its list.
    std::vector<engine::SceneObject*> out;
    for (auto& c : list->Children())
      if (c->ActiveSelf()) out.push_back(c.get());
    return out;
  }
  // Gives "?" when the row has no child of that name. A child that is found must carry a Text
  // component, since it is read unchecked.
  static std::string TextOf(engine::SceneObject& row, const std::string& child) {
    for (auto& c : row.Children())
      if (c->Name() == child) return c->GetComponent<engine::Text>()->GetText();
    return "?";
  }
  // Both conditions are needed: the city can already be loaded while the loading scene is still
  // up, and the level counts as reached only once that is gone.
  bool ReachLevel(int maxFrames = 900) {
    return RunUntil([] { return engine::SceneManager::GetSceneByName("city") != nullptr &&
                                engine::SceneManager::GetSceneByName("Loading") == nullptr; },
                    maxFrames);
  }
};

TEST_F(HubTest, TheStoryChooserListsAChaptersSetsLockedOpenOrDone) {
  auto* panel = Menu()->_missions.Get();
  // The fourth value is false for a one-time set, which gets the unique tag, and the fifth hides
  // the set. With 2 as the last completed number, Primeira is finished, Segunda is next and
  // Terceira is locked; Outro shows only under its own chapter.
  panel->_missionSets = {
      {"Cap 1", 1, "Hidden", true, true, Game::Menus::EventTagType::Null},
      {"Cap 1", 2, "Primeira", false, false, Game::Menus::EventTagType::Null},
      {"Cap 1", 3, "Segunda", true, false, Game::Menus::EventTagType::Christmas},
      {"Cap 1", 4, "Terceira", false, false, Game::Menus::EventTagType::Null},
      {"Cap 2", 1, "Outro", true, false, Game::Menus::EventTagType::Null},
  };
  // Set 2 (one-time) is done: lastCompleted 2.
  auto& record = Game::Services::SaveService()->Data;
  record.LastChapter = "Cap 1";
  record.SavedMissions = std::vector<Code::MainMenu::SavedMissions>{{"Cap 1", 2}};
  Menu()->ShowMissionPanel();
  Frames(2);
  auto rows = Rows(panel->_contentParent);
  ASSERT_EQ(rows.size(), 3u);  // the hidden set takes a number but no button
  EXPECT_EQ(TextOf(*rows[0], "Id"), "entrega 2");
  EXPECT_EQ(TextOf(*rows[0], "Name"), "Primeira");
  auto button = [&](size_t i) { return rows[i]->GetComponent<engine::Button>(); };
  auto unique = [&](size_t i) { return rows[i]->GetComponent<Game::Menus::MissionChooserButton>()->_uniqueTag->ActiveSelf(); };
  EXPECT_FALSE(button(0)->Interactable());  // a finished one-time mission: listed, disabled
  EXPECT_TRUE(unique(0));
  EXPECT_TRUE(button(1)->Interactable());   // the next one
  EXPECT_FALSE(unique(1));
  EXPECT_TRUE(rows[1]->GetComponent<Game::Menus::MissionChooserButton>()->_eventTag->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(button(2)->Interactable());  // locked
  // Another chapter with no save entry: set 1 is open.
  panel->SelectTab("Cap 2");
  Frames(1);
  rows = Rows(panel->_contentParent);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0]->GetComponent<engine::Button>()->Interactable());
}

TEST_F(HubTest, TheRandomChooserShowsSixCategoriesInOrder) {
  Menu()->ShowRandomsPanel();
  Frames(1);
  auto rows = Rows(Menu()->_randoms->_contentParent);
  ASSERT_EQ(rows.size(), 6u);
  const char* names[] = {"ALEATORIO", "LANCHE", "ACAI", "AGUA", "GAS", "CRIMINAL"};
  for (size_t i = 0; i < 6; ++i) {
    auto* b = rows[i]->GetComponent<Game::Menus::RandomMissionChooserButton>();
    EXPECT_EQ(b->_missionId->GetText(), names[i]);
    EXPECT_TRUE(b->_button->Interactable());
  }
  // A category's button starts that random delivery.
  ASSERT_TRUE(engine::EventSystem::Current().Click(*rows[2]->GetComponent<engine::Button>()));
  // Row 2 is the third label, ACAI. No frame runs between the click and these checks, so the click
  // itself must write the parameters.
  EXPECT_EQ(RunState().MissionType, MissionType::Random);
  EXPECT_EQ(RunState().RandomMissionCheckpointContent, MissionContentMain::Acai);
  EXPECT_EQ(RunState().RandomMissionLength, 3);
  EXPECT_TRUE(Menu()->IsLoading());
}

TEST_F(HubTest, OnlyTheFirstStartRequestLoadsButEachWritesItsParameters) {
  Menu()->LoadMission(4);
  Menu()->LoadCopMission();
  // The cop start changes the mission type but leaves missionId alone, so the 4 from the first
  // request is still there.
  EXPECT_EQ(SettingsStore::GetInt("missionId"), 4);
  EXPECT_EQ(RunState().MissionType, MissionType::Cop);
  // The next mission without a save entry for the chapter is number 0.
  Game::Services::SaveService()->Data.LastChapter = "Nenhum";
  Menu()->LoadNextMission();
  EXPECT_EQ(SettingsStore::GetInt("missionId"), 0);
  // The hub stays for a while after a start request: the menu must still exist after 0.45 seconds,
  // and the loading scene gets up to 60 more frames to appear.
  Seconds(0.45f);
  EXPECT_NE(Menu(), nullptr);
  ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetSceneByName("Loading") != nullptr; }, 60));
}

TEST_F(HubTest, TheHubsSoundsAreHeard) {
  auto* sfx = Game::Audio::SfxController::Instance();
  ASSERT_NE(sfx, nullptr) << "the hub has its effect controller";
  // A tap's click, as any button's sound trigger raises it on the hub's bus.
  Game::Audio::SfxTrigger click;
  click.SetPathAndTriggerUiSfx("UI/Click");
  ASSERT_NE(sfx->SourceOf("UI/Click"), nullptr);
  EXPECT_TRUE(sfx->SourceOf("UI/Click")->IsPlaying());
  // The free ride's start sting.
  Menu()->LoadFreePlay();
  // Checked without running a frame, so the sting has to start within LoadFreePlay itself.
  ASSERT_NE(sfx->SourceOf("UI/Play"), nullptr);
  EXPECT_TRUE(sfx->SourceOf("UI/Play")->IsPlaying());
}

TEST_F(HubTest, EscapeOpensTheQuitPanelAndClosesTheOpenPanelFirst) {
  Menu()->ShowGameModes();
  EXPECT_TRUE(Menu()->OnGameModes());
  Menu()->ShowGameModes();  // shown once only
  // A single hide must undo both shows. The panel takes time to close, so its object is checked
  // only after 0.6 seconds.
  Menu()->HideGameModes();
  Seconds(0.6f);
  EXPECT_FALSE(Menu()->_gamemodes->GetSceneObject().ActiveSelf());
  Menu()->OpenQuitPanel();
  EXPECT_TRUE(Menu()->_quitPanel->ActiveSelf());
  ASSERT_TRUE(Tap("Quit Panel/Box/No"));
  EXPECT_FALSE(Menu()->_quitPanel->ActiveSelf());
}

TEST_F(HubTest, AStoryMissionGoesThroughTheLoadingSceneIntoTheCityAndBackToTheHub) {
  // Set before the start, because the loading scene chooses by it. Level 1 adds the middle scenes
  // but not the high ones, hence the checks for Mid and High below.
  SettingsStore::SetInt("detail", 1);  // the middle detail scenes
  ASSERT_TRUE(Tap("Main Panel/Play"));
  Seconds(0.6f);
  ASSERT_TRUE(Tap("Game Modes/Content/Next Mission"));
  ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetSceneByName("Loading") != nullptr; }, 120));
  EXPECT_EQ(RunState().MissionType, MissionType::Story);
  ASSERT_TRUE(ReachLevel());
  EXPECT_TRUE(LogContains("Scene unloaded!"));
  EXPECT_NE(engine::SceneManager::GetSceneByName("City Base"), nullptr);
  EXPECT_NE(engine::SceneManager::GetSceneByName("City Detail Mid"), nullptr);
  EXPECT_EQ(engine::SceneManager::GetSceneByName("City Detail High"), nullptr);
  ASSERT_TRUE(RunState().MinimapInfo);
  // Quitting the level goes back to the hub.
  Game::Systems::Level::ILevelExitServices* exit = nullptr;
  ASSERT_TRUE(taJect::Container::TryResolvePermanent(exit));
  exit->LoadHouseScene();
  ASSERT_TRUE(ReachHub());
  // The full list of scene names is compared, so a city scene left loaded would fail here.
  EXPECT_EQ(CurrentSceneNames(), "Barracao;");
}

TEST_F(HubTest, AFreeRideWalksTheHouseAndTheBikeThereStartsTheCity) {
  ASSERT_TRUE(Shown("Menu Canvas"));
  EXPECT_FALSE(Shown("House Walker"));
  EXPECT_EQ(ReadText("Bike Count"), "1 / 3") << "the starter bike in a garage of three";
  Menu()->LoadFreePlay();
  // Minus one stands for a free ride, since 0 is already a story mission's number.
  EXPECT_EQ(SettingsStore::GetInt("missionId"), 0 - 1);
  Frames(2);
  EXPECT_TRUE(Shown("House Walker")) << "free mode: the player walks the house";
  EXPECT_FALSE(Shown("Menu Canvas"));
  EXPECT_FALSE(Shown("Menu Camera"));

  // Walk up to the bike on its garage spot, face it and use it.
  auto* walker = Find("House Walker");
  ASSERT_NE(walker, nullptr);
  // The walker is placed instead of walked. Position and facing both matter for using the bike,
  // and a few frames pass before the action so the game can take in the new place.
  walker->GetTransform().SetPosition({1.5f, 0.02f, -1.2f});
  walker->GetTransform().SetRotation(engine::Quat::Identity());
  Frames(3);
  auto* input = taJect::Container::Find<HumanoidInput>();
  ASSERT_NE(input, nullptr);
  // Sets the action on the input object directly, with no key press, and the next frame acts on
  // it.
  input->Action = true;
  Frames(1);
  ASSERT_TRUE(ReachLevel());
  EXPECT_EQ(SettingsStore::GetInt("missionId"), 0 - 1) << "a free ride";
}

// ---- the loading scene on its own ----

TEST(LoadingOrder, DetailPicksTheQualityScenes) {
  SceneInfo info;
  info.BaseScenes = {"B1", "B2"};
  info.QualityMidScenes = {"M"};
  info.QualityHighScenes = {"H"};
  info.RandomMissionScenes = {"R"};
  info.GameplayScene = "G";
  using V = std::vector<std::string>;
  EXPECT_EQ(Loading::LoadOrder(info, 1), (V{"B1", "B2", "M", "R", "G"}));
  // Level 2 adds the high scenes after the middle ones instead of replacing them.
  EXPECT_EQ(Loading::LoadOrder(info, 2), (V{"B1", "B2", "M", "H", "R", "G"}));
  // Any other tested level, even one out of range, adds neither quality set. The gameplay scene
  // stays last in every case.
  for (int detail : {0, 3, -1}) EXPECT_EQ(Loading::LoadOrder(info, detail), (V{"B1", "B2", "R", "G"})) << detail;
}

class LoadingTest : public BootTest {
 protected:
  // Leaves the login popup alone, because these tests do not use the menu: they write the run
  // state and load scene 6, the loading scene, themselves.
  void SetUp() override {
    BootTest::SetUp();
    Launch();
    ASSERT_TRUE(ReachHub());
  }
};

TEST_F(LoadingTest, ASetIdOutOfRangeFallsBackToTheFirstSet) {
  // The run type must be Story, as a random run picks its set by spawn index. The id in the shared
  // state is itself corrected from 7 to 0, so later readers see the valid one.
  RunState().SceneInfoId = 7;
  RunState().MissionType = MissionType::Story;
  engine::SceneManager::LoadScene(6);
  Frames(2);
  EXPECT_EQ(RunState().SceneInfoId, 0);
}

TEST_F(LoadingTest, RandomRunsPickTheSetBySpawnIndex) {
  for (int spawn : {0, 2}) {
    SCOPED_TRACE(spawn);
    RunState().MissionType = MissionType::Random;
    RunState().RandomMissionSpawnIndex = spawn;
    engine::SceneManager::LoadScene(6);
    Frames(2);
    // Found anew on each pass, because loading scene 6 again brings a new Loading object.
    auto* loading = engine::FindObjectOfType<Loading>(true);
    ASSERT_NE(loading, nullptr);
    const auto& scenes = loading->Scenes();
    ASSERT_FALSE(scenes.empty());
    EXPECT_NE(std::find(scenes.begin(), scenes.end(),
                        spawn ? "Scenes/City/Deliveries South" : "Scenes/City/Deliveries North"),
              scenes.end());
  }
}

TEST_F(LoadingTest, TheBarFillsByScenesAndTheIconTilts) {
  RunState().MissionType = MissionType::Story;
  RunState().SceneInfoId = 0;
  // Level 0 leaves only the base and gameplay scenes, so each one is worth half of the bar.
  SettingsStore::SetInt("detail", 0);
  engine::SceneManager::LoadScene(6);
  Frames(1);
  auto* loading = engine::FindObjectOfType<Loading>(true);
  ASSERT_NE(loading, nullptr);
  ASSERT_EQ(loading->Scenes().size(), 2u);  // base and gameplay at detail 0
  engine::Ref<engine::Image> bar = loading->_barFillImage;
  engine::Ref<engine::RectTransform> icon = loading->_bikeIcon;
  EXPECT_NEAR(icon->GetTransform().LocalEulerAngles().z, 0, 1e-3);
  // The loading scene goes away by itself while the test waits, so the object is held through a
  // Ref that can be tested before each use, not through the raw pointer.
  engine::Ref<Loading> alive(loading);
  ASSERT_TRUE(RunUntil([alive] { return alive && alive->Stage() >= 1; }, 300));
  // Heading for one half while the second scene loads.
  ASSERT_TRUE(RunUntil([alive] { return alive && alive->Stage() >= 2; }, 300));
  // At stage 2 one of two scenes is done, so the bar is moving towards 0.5 and may not have
  // arrived yet.
  EXPECT_GT(bar->FillAmount(), 0.f);
  EXPECT_LE(bar->FillAmount(), 0.5f);
  Seconds(0.55f);
  ASSERT_TRUE(bar) << CurrentSceneNames();
  EXPECT_NEAR(bar->FillAmount(), 1.f, 1e-3);
  // The icon is read one frame after the bar is full; its tilt goes from 0 when empty to 60
  // degrees when full.
  Frames(1);
  EXPECT_NEAR(icon->GetTransform().LocalEulerAngles().z, 60, 0.1);
}

}  // namespace
