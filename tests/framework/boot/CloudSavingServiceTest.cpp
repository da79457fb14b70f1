/*
 * Checks how CloudSavingService stamps and stores the player's record, keeps a limited history of
 * saves, prints it on the console and stays bound when the scene changes. A test fills
 * saves->Data, calls Save or AddSaveToSavesList, and reads the outcome back from SettingsStore.
 * The history is one JSON document whose Data list holds each record as a JSON string, oldest
 * first. The clock is fixed, so times in records and key names can be compared exactly.
 */
#include "framework/boot/CloudSavingService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/console/ConsoleAuthenticator.h"
#include "framework/console/TaConsole.h"
#include "tests/framework/boot/SaveTestSupport.h"

using namespace save_test;
using engine::SettingsStore;
using Game::Systems::Boot::kSaveHistoryKey;
using Game::Systems::Boot::kSaveHistoryLimit;

namespace {

class CloudSavingServiceTest : public SaveTest {
 protected:
  // The boot scene as the game builds it: the console first, then the save holder.
  taConsole::TaConsole& StartWithConsole() {
    // Starts the application over, so the clock, the container, the online backend and the game
    // data binding are all put in place again before an object is created that may ask for them.
    engine::Application::Get().Reset();
    engine::Clock::SetFixedUtc(Noon());
    taJect::Container::Initialize();
    engine::online::OnlineServices::Use(phone.Backend);
    taJect::Container::BindPermanent<Code::GlobalControllers::GameData>().To(gameData);
    auto& consoleObject = engine::SceneObject::Create("Console");
    auto& console = consoleObject.AddComponent<taConsole::TaConsole>();
    auto& boot = engine::SceneObject::Create("Boot Services");
    // The members are pointed at the new components, so a test that calls this works with the boot
    // scene made here and not with the one from the fixture.
    saves = &boot.AddComponent<CloudSavingService>();
    services = &boot.AddComponent<GameServicesController>();
    Frames(1);
    return console;
  }
};

TEST_F(CloudSavingServiceTest, SaveStampsTheTimeAndStoresTheRecord) {
  GameServicesController::IsGuestMode = true;
  saves->Data = Played(10, 10, "01/01/2020 00:00:00");
  // The record comes in with a date from 2020, so the stamp must replace it. A day of 25 also
  // shows that the month is written first.
  engine::Clock::SetFixedUtc(engine::DateTime(2026, 12, 25, 19, 27, 1, 0, engine::DateTimeKind::Utc));
  saves->Save();
  EXPECT_EQ(saves->Data.DateTime, "12/25/2026 19:27:01");
  EXPECT_EQ(SettingsStore::GetString("LocalSave"), Code::MainMenu::ToJson(saves->Data));
  SettingsStore::Reload();  // it is on disk, not only in memory
  EXPECT_EQ(DeviceRecord(), saves->Data);
}

TEST_F(CloudSavingServiceTest, TheHistoryKeepsTheNewestFifty) {
  // Each save carries its number as XP. The 51st pushes out number 1, which leaves 2 at the front
  // and 51 at the back.
  for (int i = 1; i <= 51; ++i) {
    saves->Data = Played(i);
    saves->AddSaveToSavesList();
  }
  auto history = History();
  ASSERT_EQ(history.size(), kSaveHistoryLimit);
  EXPECT_EQ(Code::MainMenu::ParseLocalData(history.front()).Value->CurrentXpAmount, 2);
  EXPECT_EQ(Code::MainMenu::ParseLocalData(history.back()).Value->CurrentXpAmount, 51);

  // However many it held, one more save leaves fifty.
  Code::MainMenu::LocalDataSets overfull;
  // Written straight to the store to get past the limit. With the new save there are 81 entries,
  // so the 31 oldest go, XP 1000 to 1030, and 1031 becomes the first.
  for (int i = 0; i < 80; ++i) overfull.Data.push_back(Code::MainMenu::ToJson(Played(1000 + i)));
  SettingsStore::SetString(kSaveHistoryKey, Code::MainMenu::ToJson(overfull));
  saves->Data = Played(7);
  saves->AddSaveToSavesList();
  history = History();
  ASSERT_EQ(history.size(), kSaveHistoryLimit);
  EXPECT_EQ(Code::MainMenu::ParseLocalData(history.front()).Value->CurrentXpAmount, 1031);
  EXPECT_EQ(Code::MainMenu::ParseLocalData(history.back()).Value->CurrentXpAmount, 7);
}

TEST_F(CloudSavingServiceTest, AnUnreadableHistoryIsKeptAsideAndANewOneStarts) {
  // This is well-formed JSON, but the list holds numbers where records are stored as strings. The
  // text must survive unchanged under a key that ends in the current date and time, here noon on 1
  // May 2026.
  SettingsStore::SetString(kSaveHistoryKey, "{\"Data\":[1,2]}");
  saves->Data = Played(3);
  saves->AddSaveToSavesList();
  EXPECT_EQ(History().size(), 1u);
  EXPECT_EQ(SettingsStore::GetString("localDataSets.unreadable-20260501-120000"), "{\"Data\":[1,2]}");
}

TEST_F(CloudSavingServiceTest, ConsoleCommandsPrintTheHistoryAndTheLastCloudRecord) {
  auto& console = StartWithConsole();
  auto shown = [&](const std::string& command) {
    // The console keeps its earlier lines, so only those added since this point are returned.
    // Otherwise a later check could match the output of an earlier command.
    size_t from = console.Logs().size();
    console.SubmitCommand(command);
    std::string all;
    for (size_t i = from; i < console.Logs().size(); ++i) all += console.Logs()[i] + "\n";
    return all;
  };
  EXPECT_NE(shown("printSaves").find("[Saving Service] No Old Saves Found!"), std::string::npos);

  saves->Data = Played(5, 1500);
  saves->Data.HardCurrency = 12;
  saves->Data.DateTime = MinutesAgo(30);
  saves->AddSaveToSavesList();
  // The second record gets one more bike than the first, so the two printed entries differ in both
  // time and bike count.
  saves->Data.OwnedBikes->push_back(saves->Data.OwnedBikes->front());
  saves->Data.DateTime = MinutesAgo(0);
  saves->AddSaveToSavesList();
  // The stored text opens with {"Data":[ which is 9 characters, so the insert lands just inside
  // the list and the bad entry becomes number 0. Both good records must still be printed after it.
  SettingsStore::SetString(kSaveHistoryKey,
                           SettingsStore::GetString(kSaveHistoryKey).insert(9, "\"{broken\","));  // a bad entry
  std::string printed = shown("printSaves");
  EXPECT_NE(printed.find("[Saving Service] Found Old Saves, printing..."), std::string::npos);
  EXPECT_NE(printed.find("Entry 0 could not be read"), std::string::npos);
  EXPECT_NE(printed.find("[Saving Service] 05/01/2026 11:30:00\nDiamonds: 12\nMoney: 1500\nBikes: 1"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("[Saving Service] 05/01/2026 12:00:00\nDiamonds: 12\nMoney: 1500\nBikes: 2"),
            std::string::npos)
      << printed;

  saves->SetLastReceivedJson("{\"SoftCurrency\":1}");
  EXPECT_NE(shown("printLastJson").find("{\"SoftCurrency\":1}"), std::string::npos);
}

TEST_F(CloudSavingServiceTest, AvailabilityNamesWhetherACloudIsThere) {
  EXPECT_EQ(saves->AvailabilityResponse(), "Cloud Services: True");
  // The service stays the same and only the backend goes, so the answer has to be worked out at
  // each call.
  engine::online::OnlineServices::Clear();
  EXPECT_EQ(saves->AvailabilityResponse(), "Cloud Services: False");
}

TEST_F(CloudSavingServiceTest, TheHoldersBindThemselvesAndOutliveTheBootScene) {
  CloudSavingService* boundSaves = nullptr;
  GameServicesController* boundServices = nullptr;
  SaveSystem* boundSystem = nullptr;
  ASSERT_TRUE(taJect::Container::TryResolvePermanent(boundSaves));
  ASSERT_TRUE(taJect::Container::TryResolvePermanent(boundServices));
  ASSERT_TRUE(taJect::Container::TryResolvePermanent(boundSystem));
  EXPECT_EQ(boundSaves, saves);
  EXPECT_EQ(boundServices, services);
  EXPECT_EQ(boundSystem, &System());
  // The placeholder name stands until a local player is set.
  EXPECT_EQ(GameServicesController::PlayerName(), "NULL_PLAYER");
  GameServicesController::SetLocalPlayer("Jogador");
  EXPECT_EQ(GameServicesController::PlayerName(), "Jogador");
  EXPECT_EQ(GameServicesController::GuestUser.DisplayName, "Convidado");

  // A second boot scene's holders are never the ones resolved.
  engine::SceneManager::Register(0, "Scenes/Boot", "Boot", [](engine::Scene&) {
    auto& again = engine::SceneObject::Create("Boot Services");
    again.AddComponent<CloudSavingService>();
    again.AddComponent<GameServicesController>();
  });
  // Loading the scene creates a second pair of holders while the first pair is still alive.
  engine::SceneManager::LoadScene(0);
  Frames(2);
  // Asks the container again after the load, because the pointer from before would prove nothing
  // about what is bound now.
  ASSERT_TRUE(taJect::Container::TryResolvePermanent(boundSaves));
  EXPECT_EQ(boundSaves, saves);
  EXPECT_TRUE(saves->IsAlive());
}

}  // namespace
