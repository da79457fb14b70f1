// A device for the save tests: its own data directory (settings store), a cloud in an
// embedded backend file, the permanent run state, and the boot scene's save holder and
// account holder, started as the game starts them. Several devices can share one cloud
// file; StartDevice switches to a device as if the game were started there.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/online/EmbeddedBackend.h"
#include "engine/online/OnlineServices.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/AccountData.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/boot/GameServicesController.h"
#include "framework/boot/LocalSaveStore.h"
#include "framework/boot/SaveSystem.h"
#include "framework/injection/Container.h"
#include "framework/state/GameData.h"
#include "tests/engine/online/OnlineTestSupport.h"
#include "tests/support/EngineTest.h"

namespace save_test {

using Code::MainMenu::LocalData;
using Game::Services::CloudSavingService;
using Game::Services::GameServicesController;
using Game::Systems::Boot::SaveSystem;

// 1 May 2026, 12:00:00 UTC: the clock of every save test.
inline engine::DateTime Noon() { return engine::DateTime(2026, 5, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc); }
// The save-record text of minutesAgo minutes before noon.
inline std::string MinutesAgo(int minutesAgo) {
  return Code::MainMenu::FormatSaveDateTime(Code::MainMenu::ToTimePoint(Noon().AddMinutes(-minutesAgo)));
}

// A played record: the new player's, with this XP, money and save time.
inline LocalData Played(int xp, int money = 8000, std::optional<std::string> dateTime = std::nullopt) {
  LocalData d = Code::MainMenu::GetVirginSaveData(Code::MainMenu::ToTimePoint(Noon()));
  d.CurrentXpAmount = xp;
  d.CurrentLevel = 1 + xp / 100;
  d.CurrentXpOnThisLevel = xp % 100;
  d.XpToNextLevel = 100;
  d.SoftCurrency = money;
  d.DateTime = std::move(dateTime);
  return d;
}

struct Device {
  std::string DataDirectory;
  std::shared_ptr<engine::online::EmbeddedBackend> Backend;
};

class SaveTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    phone = MakeDevice("phone");
    StartDevice(phone);
  }
  void TearDown() override {
    Settle();
    engine::SettingsStore::SetDataDirectory("");
    engine::SettingsStore::Reload();
    GameServicesController::ResetAccountState();
    EngineTest::TearDown();
  }

  Device MakeDevice(const std::string& name, const std::string& cloudFile = "cloud.sqlite") {
    return {folder.File(name), std::make_shared<engine::online::EmbeddedBackend>(
                                   online_test::TestOptions(folder.File(cloudFile)))};
  }

  // A fresh start of the game on device: empty container and scenes, its data
  // directory and cloud, nobody signed in, the boot scene's two holders started.
  void StartDevice(Device& device) {
    if (current) Settle();
    engine::Application::Get().Reset();
    engine::Clock::SetFixedUtc(Noon());
    taJect::Container::Initialize();
    GameServicesController::ResetAccountState();
    engine::SettingsStore::SetDataDirectory(device.DataDirectory);
    engine::online::OnlineServices::Use(device.Backend);
    current = &device;
    gameData = std::make_shared<Code::GlobalControllers::GameData>();
    taJect::Container::BindPermanent<Code::GlobalControllers::GameData>().To(gameData);
    auto& boot = engine::SceneObject::Create("Boot Services");
    saves = &boot.AddComponent<CloudSavingService>();
    services = &boot.AddComponent<GameServicesController>();
    Frames(1);
  }

  SaveSystem& System() { return *services->GetSaveSystem(); }

  // An account holder signed in (the login's part).
  static void SignIn(const std::string& email, const std::string& name) {
    GameServicesController::User = engine::online::AuthUser{"uid-" + email, email, name};
    GameServicesController::IsGuestMode = false;
  }

  // Runs frames until the cloud calls started so far, and those they start, are done.
  void Settle(int rounds = 8) {
    for (int i = 0; i < rounds; ++i) {
      engine::WaitForWorkerIdle();
      Frames(1);
    }
  }

  template <class T>
  engine::Async<T> Await(engine::Async<T> call) {
    return online_test::Await(std::move(call));
  }

  // The login's load: LoadGameAsync, the result made the live record, and the
  // device's record written to the cloud when it won the merge.
  engine::Async<LocalData> LoginLoad() {
    auto loaded = Await(System().LoadGameAsync());
    if (loaded.IsCompletedSuccessfully()) {
      saves->Data = loaded.Value();
      if (System().ShouldUpdateOnlineSave) {
        System().ShouldUpdateOnlineSave = false;
        saves->Save();
        Settle();
      }
    }
    return loaded;
  }

  std::optional<engine::online::Document> CloudDocument(const std::string& collection, const std::string& id) {
    auto got = Await(current->Backend->Documents().Get(collection, id));
    EXPECT_TRUE(got.IsCompletedSuccessfully()) << got.ErrorMessage();
    return got.IsCompletedSuccessfully() ? got.Value() : std::nullopt;
  }
  // The record inside an account document.
  std::optional<LocalData> CloudRecord(const std::string& collection, const std::string& id) {
    auto doc = CloudDocument(collection, id);
    if (!doc || !doc->contains("data")) return std::nullopt;
    auto r = Code::MainMenu::ParseLocalData((*doc)["data"].get<std::string>());
    return r ? r.Value : std::nullopt;
  }
  void PutCloudRecord(const std::string& collection, const std::string& id, const LocalData& record,
                      const std::string& name, const std::string& email) {
    auto doc = Game::Systems::Boot::AccountData::From(name, email, record).ToDocument();
    auto put = Await(current->Backend->Documents().Set(collection, id, doc));
    ASSERT_TRUE(put.IsCompletedSuccessfully()) << put.ErrorMessage();
  }

  static void StoreDeviceText(const std::string& text) {
    engine::SettingsStore::SetString(Game::Systems::Boot::kLocalSaveKey, text);
    engine::SettingsStore::Save();
  }
  static void StoreDeviceRecord(const LocalData& d) { StoreDeviceText(Code::MainMenu::ToJson(d)); }
  static std::optional<LocalData> DeviceRecord() {
    if (!engine::SettingsStore::HasKey(Game::Systems::Boot::kLocalSaveKey)) return std::nullopt;
    auto r = Code::MainMenu::ParseLocalData(engine::SettingsStore::GetString(Game::Systems::Boot::kLocalSaveKey));
    return r ? r.Value : std::nullopt;
  }
  static std::vector<std::string> History() {
    auto h = Game::Systems::Boot::LocalSaveStore::ReadHistory();
    return h ? h->Data : std::vector<std::string>{};
  }

  online_test::TempFolder folder;
  Device phone;
  Device* current = nullptr;
  std::shared_ptr<Code::GlobalControllers::GameData> gameData;
  CloudSavingService* saves = nullptr;
  GameServicesController* services = nullptr;
};

}  // namespace save_test
