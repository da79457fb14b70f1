/*
 * Covers the services that live for the whole run: wallet, sound settings, hub view reload, rarity
 * colours, the installer's bindings, the house and paint catalogues, and the way out of a level.
 * Tests build a service directly, or let the installer bind it in the container and resolve it by
 * type, then look at its signals, stored settings or log lines. Saved data comes from the shared
 * save fixture. The container, the mixer loader and the settings store are global, so the order of
 * set-up within a test matters.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "framework/injection/Container.h"
#include "framework/services/GameAudioController.h"
#include "framework/services/GameInstaller.h"
#include "framework/services/GetWebTimeService.h"
#include "framework/services/LevelExitServices.h"
#include "framework/services/LoadPlayerHouse.h"
#include "framework/services/RarityColors.h"
#include "framework/services/ServicesController.h"
#include "framework/state/BikeData.h"
#include "framework/state/GameData.h"
#include "framework/state/PaintMaterialCatalogue.h"
#include "framework/state/PlayerHouseCatalogue.h"
#include "framework/state/PlayerWallet.h"
#include "tests/framework/boot/SaveTestSupport.h"

using namespace Code::GlobalControllers;
using engine::SettingsStore;
using taJect::Container;

namespace {

class PermanentServicesTest : public save_test::SaveTest {
 protected:
  void TearDown() override {
    // The loader is static and may hold references to a test's locals, so it is emptied after each
    // test.
    GameAudioController::SetMixerLoader({});
    SaveTest::TearDown();
  }
};

// ---- wallet ----

TEST_F(PermanentServicesTest, TheWalletAnnouncesMoneyAndHoldsNone) {
  PlayerWallet wallet;
  std::vector<std::string> heard;
  EXPECT_EQ(wallet.MoneyGained.Count(), 1);  // the empty first handler
  // Subscribe returns an id, and a is kept because Unsubscribe below needs it to remove just this
  // handler.
  int a = wallet.Subscribe(PlayerWallet::WalletOperation::Add, [&](int v) { heard.push_back("a+" + std::to_string(v)); });
  wallet.Subscribe(PlayerWallet::WalletOperation::Add, [&](int v) { heard.push_back("b+" + std::to_string(v)); });
  wallet.Subscribe(PlayerWallet::WalletOperation::Subtract, [&](int v) { heard.push_back("-" + std::to_string(v)); });
  // A known balance that must still be 40 at the end: the wallet tells its handlers about amounts,
  // and changing the save is left to others.
  saves->Data.SoftCurrency = 40;

  wallet.OperatePlayerCurrency(PlayerWallet::WalletOperation::Add, 500);
  // Handlers receive the plain amount 120; the minus sign in the expected text is added by the
  // handler above.
  wallet.OperatePlayerCurrency(PlayerWallet::WalletOperation::Subtract, 120);
  EXPECT_EQ(heard, (std::vector<std::string>{"a+500", "b+500", "-120"}));
  EXPECT_TRUE(LogContains("[Player Wallet] Player gained 500 cash!"));
  EXPECT_TRUE(LogContains("[Player Wallet] Player spent 120 cash!"));
  EXPECT_EQ(saves->Data.SoftCurrency, 40);

  wallet.Unsubscribe(PlayerWallet::WalletOperation::Add, a);
  heard.clear();
  wallet.OperatePlayerCurrency(PlayerWallet::WalletOperation::Add, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"b+1"}));

  // A handler that unsubscribes itself mid-raise does not disturb the others.
  int self = 0;
  // The id exists only once Subscribe has returned, so the handler captures self by reference. It
  // is assigned before the first raise, when the handler reads it.
  self = wallet.Subscribe(PlayerWallet::WalletOperation::Add, [&](int) {
    wallet.Unsubscribe(PlayerWallet::WalletOperation::Add, self);
    heard.push_back("once");
  });
  heard.clear();
  wallet.OperatePlayerCurrency(PlayerWallet::WalletOperation::Add, 2);
  wallet.OperatePlayerCurrency(PlayerWallet::WalletOperation::Add, 3);
  // The first raise reaches b and then the new handler, which removes itself. The second reaches b
  // alone.
  EXPECT_EQ(heard, (std::vector<std::string>{"b+2", "once", "b+3"}));
}

TEST_F(PermanentServicesTest, TheWalletRefusesAnUnknownOperation) {
  PlayerWallet wallet;
  int calls = 0;
  wallet.Subscribe(PlayerWallet::WalletOperation::Add, [&](int) { ++calls; });
  // The cast gives a value that is neither adding nor subtracting, which the enum type itself
  // would not prevent.
  const auto bad = static_cast<PlayerWallet::WalletOperation>(2);
  try {
    wallet.OperatePlayerCurrency(bad, 10);
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    // The message has to name the faulty argument, so the exception type alone is not enough.
    EXPECT_NE(std::string(e.what()).find("operation"), std::string::npos);
  }
  EXPECT_THROW(wallet.Subscribe(bad, [](int) {}), std::out_of_range);
  // The error must come before anything is announced: no handler ran, and the next check finds no
  // log line either.
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(LogContains("[Player Wallet]"));
}

// ---- sound settings ----

class RecordingMixer : public IAudioMixer {
 public:
  // Keeps the last level set for each parameter, so a test compares final states and not the
  // number of calls.
  std::map<std::string, float> Values;
  // An empty path stands for an unknown group.
  std::string FindGroup(const std::string& name) const override {
    return name == "SFX" ? "Master/Effects/SFX" : name == "BGM" ? "Master/BGM" : "";
  }
  bool SetFloat(const std::string& parameter, float db) override {
    Values[parameter] = db;
    return true;
  }
};

TEST_F(PermanentServicesTest, SoundSettingsReachTheMixerAndTheNextStart) {
  auto mixer = std::make_shared<RecordingMixer>();
  std::string asked;
  // The loader refers to two locals of this test, so it has to be replaced before they go; the end
  // of the test and TearDown both do so.
  GameAudioController::SetMixerLoader([&](const std::string& name) {
    asked = name;
    return mixer;
  });
  {
    GameAudioController audio;  // nothing stored yet: both on
    EXPECT_EQ(asked, "MainAudioMixer");
    EXPECT_TRUE(audio.SFXState());
    EXPECT_TRUE(audio.BGMState());
    EXPECT_EQ(audio.SfxGroup(), "Master/Effects/SFX");
    // A channel that is on gets its own level, -0.08 for effects and -4.56 for music, while one
    // that is off gets -80 whichever it is.
    EXPECT_EQ(mixer->Values, (std::map<std::string, float>{{"SFX", -0.08f}, {"BGM", -4.56f}}));
    audio.ToggleSound(false);
    EXPECT_FALSE(audio.SFXState());
    EXPECT_EQ(mixer->Values["SFX"], -80.f);
  }
  // Reading the store again drops unsaved changes, so the next check passes only if the toggle
  // wrote to disk.
  SettingsStore::Reload();  // flushed by the toggle
  // The default of -1 separates a stored 0 from a missing key.
  EXPECT_EQ(SettingsStore::GetInt("SoundSFX", -1), 0);
  {
    GameAudioController next;
    EXPECT_FALSE(next.SFXState());
    EXPECT_EQ(mixer->Values["SFX"], -80.f);
    next.ToggleMusic(false);
    next.ToggleSound(true);
    EXPECT_EQ(mixer->Values, (std::map<std::string, float>{{"SFX", -0.08f}, {"BGM", -80.f}}));
  }
  // Only 1 means on.
  SettingsStore::SetInt("SoundBGM", 7);
  // The stored 7 is neither 0 nor 1 and reads as off, so a test for non-zero would be wrong here.
  EXPECT_FALSE(GameAudioController().BGMState());
  // Without a mixer the settings still work.
  GameAudioController::SetMixerLoader({});
  // With no loader there is no mixer to set, but the state and the stored value must still change.
  GameAudioController silent;
  silent.ToggleMusic(true);
  EXPECT_TRUE(silent.BGMState());
  EXPECT_EQ(SettingsStore::GetInt("SoundBGM"), 1);
}

// ---- hub views ----

class CountingView : public engine::Component, public Code::Services::IService {
 public:
  // Must be set before the view is subscribed, because a reload writes through it without a check.
  std::vector<std::string>* Calls = nullptr;
  void OnReloadServices() override { Calls->push_back(Name()); }
};

TEST_F(PermanentServicesTest, ReloadSkipsAndDropsViewsOfUnloadedScenes) {
  Code::Services::ServicesController controller;
  std::vector<std::string> calls;
  std::vector<CountingView*> views;
  for (const char* name : {"cash", "diamonds", "top bar"}) {
    auto& view = engine::SceneObject::Create(name).AddComponent<CountingView>();
    view.Calls = &calls;
    controller.Subscribe(&view);
    views.push_back(&view);
  }
  controller.ReloadServices();
  EXPECT_EQ(calls, (std::vector<std::string>{"cash", "diamonds", "top bar"}));

  engine::Destroy(views[0]->GetSceneObject());
  // Destruction takes effect with the frame, and after it views[0] must not be used.
  Frames(1);
  calls.clear();
  controller.ReloadServices();
  EXPECT_EQ(calls, (std::vector<std::string>{"diamonds", "top bar"}));
  // The dead view is removed from the list and not merely passed over, so the count falls from 3
  // to 2.
  EXPECT_EQ(controller.Count(), 2);
}

TEST(RarityColors, GradesAndAnythingElse) {
  struct Case {
    int rarity;
    engine::Color colour;
  };
  // Grades 0 to 3 have their own colours. Anything outside, here 4 and -1, gives an almost
  // transparent black instead of an error.
  for (auto c : std::vector<Case>{{0, {0.49f, 0.49f, 0.49f, 1}},
                                  {1, {0.31f, 0.53f, 0.78f, 1}},
                                  {2, {0.78f, 0.47f, 0.21f, 1}},
                                  {3, {0.5f, 0.05f, 0.78f, 1}},
                                  {4, {0, 0, 0, 0.04f}},
                                  {-1, {0, 0, 0, 0.04f}}})
    EXPECT_EQ(Code::RarityColors::GetColor(c.rarity), c.colour) << c.rarity;
}

// ---- the installer and the way back to the hub ----

TEST_F(PermanentServicesTest, TheInstallerBindsTheTenServicesInOrder) {
  taJect::Container::Initialize();
  // Local types are enough, since the container tells its bindings apart by type.
  struct Level {};       // stands in for the bike layer's level system
  struct Serializer {};  // and for the menus' customization serializer
  std::vector<std::string> seen;
  // Reports which of three services are bound at the moment of the call. The hooks call it to show
  // where in the installation order they run.
  auto bound = [&] {
    std::string state;
    GameAudioController* audio = nullptr;
    Code::Housing::PlayerHouseCatalogue* houses = nullptr;
    Game::Services::GetWebTimeService* time = nullptr;
    state += Container::TryResolvePermanent(audio) ? "audio " : "";
    state += Container::TryResolvePermanent(houses) ? "houses " : "";
    state += Container::TryResolvePermanent(time) ? "time" : "";
    return state;
  };
  InstallHooks hooks;
  hooks.BindCustomizationSerializer = [&] {
    seen.push_back("serializer: " + bound());
    Container::BindPermanent<Serializer>().To(std::make_shared<Serializer>());
  };
  hooks.BindPlayerLevelSystem = [&] {
    seen.push_back("levels: " + bound());
    Container::BindPermanent<Level>().To(std::make_shared<Level>());
  };
  GameInstaller::Install(hooks);
  // The serializer hook runs before audio and houses are bound, the level hook after both but
  // before the time service.
  EXPECT_EQ(seen, (std::vector<std::string>{"serializer: ", "levels: audio houses "}));

  Code::Services::ServicesController* servicesController = nullptr;
  // Hides the fixture's gameData inside this test, so the checks below look at the object that the
  // installer bound.
  GameData* gameData = nullptr;
  PlayerWallet* wallet = nullptr;
  Code::Housing::PlayerHouseCatalogue* houses = nullptr;
  Game::Scriptables::BikeDataCatalogue* bikes = nullptr;
  Game::Scriptables::Paint::PaintMaterialCatalogue* paints = nullptr;
  Game::Services::GetWebTimeService* time = nullptr;
  Level* level = nullptr;
  Serializer* serializer = nullptr;
  Game::Systems::Level::ILevelExitServices* exitServices = nullptr;
  EXPECT_TRUE(Container::TryResolvePermanent(servicesController));
  EXPECT_TRUE(Container::TryResolvePermanent(gameData));
  EXPECT_TRUE(Container::TryResolvePermanent(wallet));
  EXPECT_TRUE(Container::TryResolvePermanent(bikes));
  EXPECT_TRUE(Container::TryResolvePermanent(time));
  EXPECT_TRUE(Container::TryResolvePermanent(level));
  EXPECT_TRUE(Container::TryResolvePermanent(serializer));
  EXPECT_TRUE(Container::TryResolvePermanent(exitServices));
  // These two are asserted because the lines below read through the pointers.
  ASSERT_TRUE(Container::TryResolvePermanent(houses));
  ASSERT_TRUE(Container::TryResolvePermanent(paints));
  // The catalogues come from the game's data assets.
  ASSERT_EQ(houses->Houses.size(), 4u);
  EXPECT_EQ(houses->Houses[0].SceneReference, "Scenes/Houses/Barracao");
  EXPECT_EQ(houses->Houses[2].Price, (CurrencyValue{Currency::Hard, 900}));
  EXPECT_EQ(houses->Houses[1].SpawnPosition, (engine::Vec3{82, 0.5f, 168}));
  EXPECT_EQ(Code::Housing::HouseInfoDTO::From(houses->Houses[2]).MaxBikeAddCount, 8);
  ASSERT_FALSE(paints->PaintMaterials.empty());
  // Find goes by the material's own index, not its place in the list, and returns null for an
  // index it does not know.
  EXPECT_EQ(paints->Find(2)->Texture01Index, "_FlakeMap");
  EXPECT_EQ(paints->Find(99), nullptr);
  // No time server is configured here: the device clock.
  EXPECT_TRUE(LogContains("[GetWebTimeService] Got Time from LOCAL!"));
  EXPECT_EQ(Game::Services::GetWebTimeService::Get(), save_test::Noon());
  // The run state starts as documented.
  EXPECT_EQ(gameData->MissionType, Game::Missions::MissionType::Story);
  EXPECT_EQ(gameData->DealershipSelectedBikeId, "bike");
  EXPECT_EQ(gameData->PlayerData, (PlayerData{1, 0, 0, 0}));
  EXPECT_FALSE(gameData->IAPSelectedBikeCode);
  EXPECT_FALSE(gameData->MinimapInfo);

  // Installing again changes nothing: the first bindings stay.
  GameInstaller::Install();
  GameData* again = nullptr;
  ASSERT_TRUE(Container::TryResolvePermanent(again));
  EXPECT_EQ(again, gameData);
}

TEST_F(PermanentServicesTest, ACatalogueEntryThatCannotBeReadDoesNotShiftTheHouses) {
  // Houses are chosen by their place in the list, since the save stores an index. An unreadable
  // entry therefore stays as an empty one: the name 5 leaves slot 1 blank and d remains house 3.
  auto houses = nlohmann::json::parse(R"({"Houses":[{"Name":"a"},{"Name":5},{"Name":"c","SpawnPosition":[1,2]}, {"Name":"d"}]})")
                    .get<Code::Housing::PlayerHouseCatalogue>();
  ASSERT_EQ(houses.Houses.size(), 4u);
  EXPECT_EQ(houses.Houses[3].Name, "d");
  EXPECT_EQ(houses.Houses[1].Name, "");
  auto paints = nlohmann::json::parse(R"({"PaintMaterials":[{"MaterialIndex":"x"},{"MaterialIndex":4}]})")
                    .get<Game::Scriptables::Paint::PaintMaterialCatalogue>();
  // Paints are found by their own index, so a broken entry can be dropped and one of two remains.
  ASSERT_EQ(paints.PaintMaterials.size(), 1u);
  EXPECT_EQ(paints.PaintMaterials[0].MaterialIndex, 4);
  // A catalogue that cannot be loaded still comes back as an empty object, so callers need no null
  // check.
  EXPECT_TRUE(Code::Housing::PlayerHouseCatalogue::Load("catalogues/none")->Houses.empty());
  EXPECT_TRUE(LogContains("[House Catalogue] Could not load 'catalogues/none'"));
}

TEST_F(PermanentServicesTest, TheHubIsTheHouseEnteredLastOrTheFirstOne) {
  auto catalogue = Code::Housing::PlayerHouseCatalogue::Load();
  Container::BindPermanent<Code::Housing::PlayerHouseCatalogue>().To(catalogue);
  // Each house gets a scene of its own under the path in the catalogue, so the active scene's path
  // tells which house was picked.
  int build = 10;
  for (auto& house : catalogue->Houses)
    engine::SceneManager::Register(build++, house.SceneReference, house.SceneReference,
                                   [](engine::Scene&) { engine::SceneObject::Create("Hub"); });
  struct Case {
    int index;
    const char* scene;
    bool logged;
  };
  // With four houses the valid indices are 0 to 3. Both 4, one past the end, and -1 fall back to
  // house 0, and the log flag separates that from a real choice of house 0.
  for (auto c : std::vector<Case>{{1, "Scenes/Houses/Sobrado", false},
                                  {2, "Scenes/Houses/Cobertura", false},
                                  {0, "Scenes/Houses/Barracao", false},
                                  {3, "Scenes/Houses/Casa de Vila", false},
                                  {4, "Scenes/Houses/Barracao", true},
                                  {-1, "Scenes/Houses/Barracao", true}}) {
    // Without this, the fallback message of an earlier round would count for a later one.
    ClearLog();
    saves->Data.LastEnteredHouseIndex = c.index;
    ASSERT_TRUE(Code::Housing::LoadPlayerHouse::LoadHouseScene());
    // The load call only starts the change; the new scene is looked at after a frame.
    Frames(1);
    ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Path(), c.scene) << c.index;
    EXPECT_EQ(LogContains("is not one of the 4 houses, using house 0"), c.logged) << c.index;
    EXPECT_TRUE(saves->IsAlive()) << "the save holder is kept across the load";
  }
}

TEST_F(PermanentServicesTest, LeavingALevelResetsTheMissionChoice) {
  LevelExitServices exitServices;
  gameData->SceneInfoId = 2;
  gameData->MissionType = Game::Missions::MissionType::Cop;
  // Set to a value that must survive: the reset clears the chosen scene and returns the type to
  // Story, but leaves the random mission length at 3.
  gameData->RandomMissionLength = 3;
  exitServices.ResetMissionChoice();
  EXPECT_EQ(gameData->SceneInfoId, 0);
  EXPECT_EQ(gameData->MissionType, Game::Missions::MissionType::Story);
  EXPECT_EQ(gameData->RandomMissionLength, 3);
}

}  // namespace
