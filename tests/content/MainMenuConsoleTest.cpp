// The hub's testing commands typed into the console: each one's effect on the save
// record (saved at once), the refusals, and developer access for "addHardCurrency".
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/SceneManager.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleAuthenticator.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "framework/state/GameData.h"
#include "framework/state/PlayerWallet.h"
#include "tests/content/BootTestSupport.h"

namespace {

using boot_test::BootTest;
using boot_test::FindPath;

// Types commands into the console of a freshly launched hub and compares two views of one save.
// Record() is the live record by reference, while Stored() parses the text on the device again, so
// a check on Stored() shows that the command also saved. Tests also write through Record() to set
// a scene, and such an edit alone stays in memory until something saves it. Log lines and the
// hub's texts give further evidence, mostly for refusals and for what the player sees.
Code::MainMenu::LocalData& Record() { return Game::Services::SaveService()->Data; }

// The record as the device holds it now.
Code::MainMenu::LocalData Stored() {
  // An unreadable save is reported as a failure with its parse error, and a default record is
  // returned, so the caller's comparisons go on without dereferencing an empty value.
  auto read = Code::MainMenu::ReadStoredLocalData(engine::SettingsStore::GetString("LocalSave"));
  EXPECT_TRUE(read) << read.Error;
  return read ? *read.Value : Code::MainMenu::LocalData{};
}

class MainMenuConsoleTest : public BootTest {
 protected:
  // The hub has to be reached before anything is typed. A fatal failure here keeps GoogleTest from
  // running the test body, so the tests can count on a hub with the login popup closed.
  void SetUp() override {
    BootTest::SetUp();
    Launch();
    ASSERT_TRUE(ReachHub());
    Menu()->CloseLoginPopup();
  }
  static void Type(const std::string& line) { taConsole::TaConsole::Instance()->SubmitCommand(line); }
  // A missing path gives "?", which turns up as a readable mismatch instead of a null dereference.
  // An object that is found must carry a Text component.
  static std::string HubText(const std::string& path) {
    auto* o = FindPath(path);
    return o ? o->GetComponent<engine::Text>()->GetText() : "?";
  }
};

TEST_F(MainMenuConsoleTest, AddSoftCurrencyPaysAnnouncesAndShowsIt) {
  Code::GlobalControllers::PlayerWallet* wallet = nullptr;
  ASSERT_TRUE(taJect::Container::TryResolvePermanent(wallet));
  std::vector<int32_t> gained;
  // The callback holds a reference to the local vector, so it has to be unsubscribed before the
  // test returns. That happens right after the first command, which leaves the refused add below
  // out of the list.
  int id = wallet->Subscribe(Code::GlobalControllers::PlayerWallet::WalletOperation::Add,
                             [&](int32_t n) { gained.push_back(n); });
  Type("addSoftCurrency 50");
  wallet->Unsubscribe(Code::GlobalControllers::PlayerWallet::WalletOperation::Add, id);
  // A new record starts with 8000, the amount the reset test below expects too, so 8000 + 50 gives
  // 8050 in memory, on the device and in the top bar.
  EXPECT_EQ(Record().SoftCurrency, 8050);
  EXPECT_EQ(Stored().SoftCurrency, 8050);
  EXPECT_EQ(gained, std::vector<int32_t>{50});
  EXPECT_EQ(HubText("Top Bar/Money"), "8050");
  // An add past the integer range is refused and changes nothing.
  Type("addSoftCurrency " + std::to_string(std::numeric_limits<int32_t>::max()));
  // 8050 plus the largest 32-bit integer does not fit, and the whole amount is dropped rather than
  // cut down to the limit.
  EXPECT_EQ(Record().SoftCurrency, 8050);
  EXPECT_TRUE(LogContains("leaves the currency range"));
}

TEST_F(MainMenuConsoleTest, AddHardCurrencyNeedsDeveloperAccess) {
  Type("addHardCurrency 50");
  EXPECT_EQ(Record().HardCurrency, 0);
  EXPECT_TRUE(LogContains("Method 'addHardCurrency' requires Dev Access."));
  // The refused attempt has to come before this call, because the same command goes through
  // afterwards.
  taConsole::TaConsole::Instance()->Authenticator->Initialize("RideCityDev");
  Type("addHardCurrency 50");
  EXPECT_EQ(Record().HardCurrency, 50);
  EXPECT_EQ(Stored().HardCurrency, 50);
  EXPECT_EQ(HubText("Top Bar/Diamonds"), "50");
}

TEST_F(MainMenuConsoleTest, MissionsLevelAndHouseCommandsEditTheRecord) {
  Type("completeMission 4");
  ASSERT_TRUE(Record().SavedMissions);
  // The two mission commands write different fields: this one the chapter entry at index 0 of
  // SavedMissions, the next one the record's LastCompletedMission.
  EXPECT_EQ((*Record().SavedMissions)[0].LastCompletedInChapter, 4);
  EXPECT_EQ((*Stored().SavedMissions)[0].LastCompletedInChapter, 4);
  Type("completeMissionTest 7");
  EXPECT_EQ(Record().LastCompletedMission, 7);
  Type("setLevel 12");
  EXPECT_EQ(Stored().CurrentLevel, 12);
  Type("setHouse 1");
  EXPECT_EQ(Stored().LastEnteredHouseIndex, 1);
  Type("setHouse 9");  // no such house
  Type("setHouse -1");
  // Both indices, one too high and one negative, leave the earlier choice of 1 in place.
  EXPECT_EQ(Record().LastEnteredHouseIndex, 1);
  EXPECT_TRUE(LogContains("there is no house 9"));
  Type("setMaxBikes 3");
  EXPECT_EQ(Record().MaxBikes, Stored().MaxBikes);
}

TEST_F(MainMenuConsoleTest, EquipmentCommandsKeepOneOfEachAndListThem) {
  Type("addOwnedEquipment 18");
  Type("addOwnedEquipment 18");
  Type("addOwnedEquipment 3");
  // The second 18 is dropped and the rest keeps the order of adding, which the printed list
  // repeats.
  EXPECT_EQ(*Stored().OwnedEquipment, (std::vector<int32_t>{18, 3}));
  Type("listOwnedEquipment");
  EXPECT_TRUE(LogContains("18, 3"));
  Type("removeOwnedEquipment 18");
  Type("removeOwnedEquipment 99");
  EXPECT_EQ(*Stored().OwnedEquipment, (std::vector<int32_t>{3}));
}

TEST_F(MainMenuConsoleTest, BikeCommandsNeverRemoveTheLastBikeAndKeepTheSelectionInside) {
  Type("addBike kp125t");
  Type("addBike kp125t");
  // The new save already owns one bike, "bike", so two adds of the same id make two entries and
  // the added one sits at index 1.
  ASSERT_EQ(Stored().OwnedBikes->size(), 2u);
  EXPECT_EQ(*(*Stored().OwnedBikes)[1].BikeId, "kp125t");
  EXPECT_EQ(*(*Stored().OwnedBikes)[1].SerializedData, "");
  Type("removeBike nope");
  EXPECT_EQ(Record().OwnedBikes->size(), 2u);
  // Selects the bike about to be removed. Index 1 would point past a list of one, so the selection
  // has to fall back to 0.
  Record().SelectedBike = 1;
  Type("removeBike kp125t");
  ASSERT_EQ(Stored().OwnedBikes->size(), 1u);
  EXPECT_EQ(Stored().SelectedBike, 0);
  Type("removeBike bike");
  EXPECT_EQ(Record().OwnedBikes->size(), 1u);
  EXPECT_TRUE(LogContains("the last bike (bike) stays"));
  // A bike listed before the selected one goes: the selected bike stays selected.
  Type("addBike kp125t");
  Type("addBike sport300");
  // The list is now bike, kp125t, sport300. Removing index 1 moves sport300 from 2 to 1, so the
  // stored index must follow; the check reads the id through the index for that reason.
  Record().SelectedBike = 2;
  Type("removeBike kp125t");
  ASSERT_EQ(Stored().OwnedBikes->size(), 2u);
  EXPECT_EQ(*(*Stored().OwnedBikes)[static_cast<size_t>(Stored().SelectedBike)].BikeId, "sport300");
}

TEST_F(MainMenuConsoleTest, ShowSavesAndResetSaveData) {
  Game::Services::SaveService()->AddSaveToSavesList();
  Type("showSaves");
  EXPECT_TRUE(FindPath("Menu Canvas/Saves")->ActiveSelf());
  // Both values are moved away from their defaults of 8000 and 1, so that the reset has something
  // visible to undo.
  Record().SoftCurrency = 1;
  Record().CurrentLevel = 30;
  Type("resetSaveData");
  EXPECT_EQ(Stored().SoftCurrency, 8000);
  EXPECT_EQ(Stored().CurrentLevel, 1);
}

TEST_F(MainMenuConsoleTest, LoadLevelStartsTheCityOnThatSceneSet) {
  Code::GlobalControllers::GameData* data = nullptr;
  ASSERT_TRUE(taJect::Container::TryResolvePermanent(data));
  data->MissionType = Game::Missions::MissionType::None;
  Type("loadLevel 2");
  EXPECT_EQ(data->SceneInfoId, 2);
  // Either scene counts as a start, since the loading scene may already have given way to the city
  // when the condition is looked at.
  ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetSceneByName("Loading") != nullptr ||
                                   engine::SceneManager::GetSceneByName("city") != nullptr; },
                       10));
  EXPECT_EQ(data->MissionType, Game::Missions::MissionType::None);
}

}  // namespace
