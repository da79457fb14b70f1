// The hub's settings popup as a player meets it: first-start defaults by device memory,
// options applied at once or stored for the level, the presets and the custom set,
// logout with the keys it deletes and keeps, the bug-report form and Escape.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/boot/GameServicesController.h"
#include "framework/injection/Container.h"
#include "framework/online/BugReportScreen.h"
#include "menus/settings/SettingsPanel.h"
#include "tests/content/BootTestSupport.h"

namespace {

using boot_test::BootTest;
using boot_test::FindPath;
using engine::QualitySettings;
using engine::SettingsStore;
using Game::Menus::SettingsPanel;

// Drives the settings popup through a real start of the game and checks its effects in three
// places: the stored keys, the live engine settings and the popup's own rows. A test may first
// store values, then StartOn fixes the memory size and boots to the hub, OpenSettings shows the
// panel, and taps on option paths change things. The store and the memory size are reached through
// static calls, so what is written before the start is what the boot finds. Opening the panel is
// itself a step with effects, since it applies the stored preset again.
class SettingsPanelTest : public BootTest {
 protected:
  void TearDown() override {
    // The memory size is set through a static call and would outlive the fixture; nullopt clears
    // it before the next test.
    engine::DeviceInfo::SetSystemMemorySize(std::nullopt);
    BootTest::TearDown();
  }
  // A start on a device with that much memory, up to the hub (the guest's invitation closed).
  void StartOn(int megabytes) {
    // The size has to be in place before Launch, because the start picks its defaults and caps
    // from it.
    engine::DeviceInfo::SetSystemMemorySize(megabytes);
    Launch();
    ASSERT_TRUE(ReachHub());
    Menu()->CloseLoginPopup();
  }
  SettingsPanel* Panel() const { return engine::FindObjectOfType<SettingsPanel>(true); }
  void OpenSettings() {
    ASSERT_TRUE(Tap("Main Panel/Settings"));
    Frames(20);
    ASSERT_TRUE(Panel()->IsOpen());
  }
  // Builds an option's full path, counting from 0: Row("Presets", 2) gives "Menu
  // Canvas/Settings/Presets/Option 2".
  static std::string Row(const std::string& row, int option) {
    return "Menu Canvas/Settings/" + row + "/Option " + std::to_string(option);
  }
  // Tells whether an option is the chosen one by its button's tint. A path that finds nothing
  // records a failure as well as returning false, so a mistyped path cannot pass inside
  // EXPECT_FALSE.
  static bool Green(const std::string& path) {
    auto* o = FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    return b && b->TargetGraphic()->Color() == SettingsPanel::kChosenTint;
  }
  // Reads the option's own active flag; as in Green, a missing object fails the test even where
  // false is expected.
  static bool Visible(const std::string& path) {
    auto* o = FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->ActiveSelf();
  }
};

TEST_F(SettingsPanelTest, AFirstStartOnA3GbDeviceSetsTheDefaultsAndHidesTheLevelsAboveTheCaps) {
  StartOn(3072);
  EXPECT_FALSE(Panel()->IsOpen());
  // The fallback -9 is no valid level, so a key that was never stored cannot be mistaken for a
  // stored 0.
  EXPECT_EQ(SettingsStore::GetInt("detail", -9), 0);
  EXPECT_EQ(SettingsStore::GetInt("lodBias", -9), 1);
  EXPECT_FLOAT_EQ(QualitySettings::LodBias, 2.f);
  // Resolution option 2 means a scale of 0.75, with one mip level dropped.
  EXPECT_FLOAT_EQ(QualitySettings::CurrentPipeline().RenderScale, 0.75f);
  EXPECT_EQ(QualitySettings::GlobalTextureMipmapLimit, 1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(engine::Application::Get().TargetFrameRate, 60);  // the hub's own rate
  // The caps are inclusive: with 1 and 2 here, Detail hides option 2 and Level Of Detail hides
  // option 3, while the options at the cap stay visible.
  EXPECT_EQ(Panel()->_maxDetailOption, 1);
  EXPECT_EQ(Panel()->_maxLODBiasLevel, 2);
  OpenSettings();
  EXPECT_TRUE(Green(Row("Frame Rate", 1)));
  EXPECT_TRUE(Green(Row("Resolution", 2)));
  EXPECT_TRUE(Green(Row("Presets", 2)));
  EXPECT_FALSE(Visible(Row("Detail", 2)));
  EXPECT_TRUE(Visible(Row("Detail", 1)));
  EXPECT_FALSE(Visible(Row("Level Of Detail", 3)));
  EXPECT_TRUE(Visible(Row("Level Of Detail", 2)));
  // Preset 2 decides the graphics rows: greyed and locked.
  EXPECT_FALSE(Panel()->_distance->Interactable());
  EXPECT_FLOAT_EQ(Panel()->_distance->_canvasGroup->Alpha(), 0.3f);
}

TEST_F(SettingsPanelTest, ALowMemoryDeviceAppliesAStoredHighBiasOnceThenStoresTheCap) {
  // The store is pointed at the test's folder before anything is written, so that the start reads
  // these values.
  SettingsStore::SetDataDirectory(DataDir);
  SettingsStore::SetInt("lodBias", 3);
  SettingsStore::SetInt("detail", 2);
  // 7 and 9 are out of range and come back as 1 and 2. They are not cut to the nearest option,
  // since Frame Rate has an option 2 and Draw Distance an option 3.
  SettingsStore::SetInt("fps", 7);
  SettingsStore::SetInt("drawDistance", 9);
  SettingsStore::Save();
  StartOn(1536);
  // The live bias still comes from the stored 3, which means 8.0, while the store already holds
  // the cap of 0.
  EXPECT_FLOAT_EQ(QualitySettings::LodBias, 8.f);
  EXPECT_EQ(SettingsStore::GetInt("lodBias"), 0);
  EXPECT_EQ(SettingsStore::GetInt("detail"), 0);
  EXPECT_EQ(SettingsStore::GetInt("fps"), 1);
  EXPECT_EQ(SettingsStore::GetInt("drawDistance"), 2);
  // The custom set raises the caps, but what was hidden stays hidden until the hub reloads.
  OpenSettings();
  EXPECT_FALSE(Visible(Row("Detail", 1)));
  ASSERT_TRUE(Tap(Row("Presets", 4)));
  // Raising the caps and showing the options are separate steps: the numbers change with the tap,
  // the active flags do not.
  EXPECT_EQ(Panel()->_maxDetailOption, 2);
  EXPECT_EQ(Panel()->_maxLODBiasLevel, 3);
  EXPECT_FALSE(Visible(Row("Detail", 1)));
  EXPECT_FALSE(Visible(Row("Level Of Detail", 3)));
  EXPECT_TRUE(Panel()->_distance->Interactable());
}

TEST_F(SettingsPanelTest, FullRenderScaleKeepsAMipLevelOffBelow4Gb) {
  // Both sides of the 4096 limit: full scale gives a mipmap limit of 0 at 6144 and of 1 at 3072.
  // The lowest scale gives 3 on both.
  for (int memory : {6144, 3072}) {
    SCOPED_TRACE(memory);
    StartOn(memory);
    OpenSettings();
    ASSERT_TRUE(Tap(Row("Resolution", 3)));
    EXPECT_FLOAT_EQ(QualitySettings::CurrentPipeline().RenderScale, 1.f);
    EXPECT_EQ(QualitySettings::GlobalTextureMipmapLimit, memory < 4096 ? 1 : 0);
    EXPECT_EQ(SettingsStore::GetInt("renderScale"), 3);
    ASSERT_TRUE(Tap(Row("Resolution", 0)));
    EXPECT_FLOAT_EQ(QualitySettings::CurrentPipeline().RenderScale, 0.25f);
    EXPECT_EQ(QualitySettings::GlobalTextureMipmapLimit, 3);
    EXPECT_TRUE(Green(Row("Resolution", 0)));
    EXPECT_FALSE(Green(Row("Resolution", 3)));
  }
}

TEST_F(SettingsPanelTest, OpeningWithAPresetStoredOverwritesTheManualChoices) {
  StartOn(8192);
  OpenSettings();
  ASSERT_TRUE(Tap(Row("Presets", 4)));  // custom: the rows answer
  ASSERT_TRUE(Tap(Row("Draw Distance", 0)));
  ASSERT_TRUE(Tap(Row("Shadows", 0)));
  ASSERT_TRUE(Tap(Row("Post Processing", 1)));
  EXPECT_EQ(SettingsStore::GetInt("drawDistance"), 0);
  // Shadows are applied as the engine's quality level and stored under the key Quality, so both
  // are checked.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(SettingsStore::GetInt("Quality"), 0);
  auto* volume = engine::FindObjectOfType<engine::PostProcessVolume>(true);
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(volume->Enabled());
  // The illustration shows the level just chosen, or nothing.
  EXPECT_FALSE(Panel()->_graphicsImage->GetSceneObject().ActiveSelf());
  ASSERT_TRUE(Tap(Row("Draw Distance", 3)));
  EXPECT_TRUE(Panel()->_graphicsImage->GetSceneObject().ActiveSelf());
  // The sprites are indexed by option, so option 3 shows entry 3.
  EXPECT_EQ(Panel()->_graphicsImage->Sprite(), Panel()->_drawLevelSprites[3]);

  // Preset 1 chosen, closed, the rows changed by hand behind its back, opened again.
  ASSERT_TRUE(Tap(Row("Presets", 1)));
  ASSERT_TRUE(Tap("Menu Canvas/Settings/Close"));
  // Written straight to the store, these values never pass through the panel; only opening it
  // again can bring them back to what preset 1 dictates.
  SettingsStore::SetInt("drawDistance", 3);
  SettingsStore::SetInt("detail", 2);
  OpenSettings();
  // Preset 1 replaces the 3 and the 2 with 1, and also sets the quality level to 0 and turns
  // post-processing off.
  EXPECT_EQ(SettingsStore::GetInt("drawDistance"), 1);
  EXPECT_EQ(SettingsStore::GetInt("detail"), 1);
  EXPECT_EQ(SettingsStore::GetInt("lodBias"), 1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_FALSE(volume->Enabled());
  EXPECT_TRUE(Green(Row("Draw Distance", 1)));
  // A locked row does not answer a tap.
  Tap(Row("Draw Distance", 3));
  // Still the preset's 1, not the 3 that was tapped.
  EXPECT_EQ(SettingsStore::GetInt("drawDistance"), 1);
}

TEST_F(SettingsPanelTest, ANegativeStoredPresetIsPresetTwo) {
  SettingsStore::SetDataDirectory(DataDir);
  SettingsStore::SetInt("graphicPreset", -3);
  SettingsStore::Save();
  StartOn(8192);
  OpenSettings();
  // The stored -3 is itself replaced, and the draw distance below follows from preset 2.
  EXPECT_EQ(SettingsStore::GetInt("graphicPreset"), 2);
  EXPECT_TRUE(Green(Row("Presets", 2)));
  EXPECT_EQ(SettingsStore::GetInt("drawDistance"), 2);
}

TEST_F(SettingsPanelTest, FrameRateAndSoundApplyAtOnce) {
  StartOn(8192);
  OpenSettings();
  ASSERT_TRUE(Tap(Row("Frame Rate", 2)));
  // Option 2 means 120 and option 0 means 30; the running application changes with the tap,
  // without a restart.
  EXPECT_EQ(engine::Application::Get().TargetFrameRate, 120);
  ASSERT_TRUE(Tap(Row("Frame Rate", 0)));
  EXPECT_EQ(engine::Application::Get().TargetFrameRate, 30);
  EXPECT_EQ(SettingsStore::GetInt("fps"), 0);
  // The sound switch: a tap turns effects off and stores it.
  auto* sound = FindPath("Menu Canvas/Settings/Sound/Switch");
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(engine::EventSystem::Current().Click(*sound->GetComponent<engine::Image>()));
  // The fallback is 1, so a switch that stored nothing would fail here.
  EXPECT_EQ(SettingsStore::GetInt("SoundSFX", 1), 0);
  EXPECT_EQ(sound->GetComponent<engine::Image>()->Sprite(), "Settings/ToggleOff");
}

TEST_F(SettingsPanelTest, EscapeClosesThePanelWithoutAskingToQuit) {
  StartOn(8192);
  OpenSettings();
  engine::InputSystem::Virtual().PressKey("escape");
  // The key is held for a frame so that the press is seen before it is released.
  Frames(1);
  engine::InputSystem::Virtual().ReleaseKey("escape");
  Frames(2);
  EXPECT_FALSE(Panel()->IsOpen());
  // The hub must not also take the same Escape as a request to quit.
  EXPECT_FALSE(Menu()->_quitPanel->ActiveSelf());
}

TEST_F(SettingsPanelTest, TheBugReportButtonShowsTheForm) {
  StartOn(8192);
  OpenSettings();
  Game::Services::BugReportScreen* screen = nullptr;
  // The form is resolved from the container, and the pointer starts null, so the test stops here
  // if nothing was bound.
  ASSERT_TRUE(taJect::Container::TryResolvePermanent(screen));
  EXPECT_FALSE(screen->IsShown());
  ASSERT_TRUE(Tap("Menu Canvas/Settings/Bug Report"));
  EXPECT_TRUE(screen->IsShown());
}

TEST_F(SettingsPanelTest, LogoutDeletesTheAccountAndProgressKeysKeepsTheRestAndStartsOverAsAGuest) {
  // The account is made and stored before the start, so that the boot signs in instead of going on
  // as a guest.
  MakeAccount("ana@example.com", "segredo123", "Ana");
  StoreAccount("ana@example.com", "segredo123", "Ana");
  SettingsStore::SetString("riderId", "ch00");
  SettingsStore::SetInt("DailyAdsWatched", 2);
  SettingsStore::SetInt("AdsRewarded", 1);
  SettingsStore::SetString("AdsRewardedLastDay", "2026-12-29");
  SettingsStore::SetInt("drawDistance", 1);
  SettingsStore::SetInt("SoundBGM", 0);
  SettingsStore::SetInt("showDebugConsole", 1);
  SettingsStore::Save();
  StartOn(8192);
  // Starting as a guest would make the guest checks after logout meaningless.
  ASSERT_FALSE(Game::Services::GameServicesController::IsGuestMode);
  // An amount unlike the new player's 8000, so the later checks can tell a fresh record from the
  // old one.
  Game::Services::SaveService()->Data.SoftCurrency = 12345;
  Game::Services::SaveService()->Save();
  // The key must exist now, or its absence after logout would prove nothing.
  ASSERT_TRUE(SettingsStore::HasKey("LocalSave"));
  OpenSettings();
  ASSERT_TRUE(Tap("Menu Canvas/Settings/Logout"));
  for (const char* key : {"OfflineUser", "LoginEmail", "LocalSave", "riderId", "AdsRewardedLastDay",
                          "DailyAdsWatched", "AdsRewarded"})
    EXPECT_FALSE(SettingsStore::HasKey(key)) << key;
  // The test never writes detail and lodBias itself; they come from the start and must survive
  // logout too.
  for (const char* key : {"drawDistance", "SoundBGM", "showDebugConsole", "detail", "lodBias"})
    EXPECT_TRUE(SettingsStore::HasKey(key)) << key;
  // The password lives in the credential store, apart from the settings keys, and has to be
  // removed as well.
  EXPECT_FALSE(engine::CredentialStore::GetPassword("ana@example.com").has_value());
  EXPECT_TRUE(Game::Services::GameServicesController::IsGuestMode);
  EXPECT_FALSE(Game::Services::GameServicesController::User.has_value());
  EXPECT_EQ(Game::Services::SaveService()->Data.SoftCurrency, 8000);  // the new player's record
  // The account state above changes within the tap itself; the scene is checked after one more
  // frame.
  Frames(1);
  EXPECT_EQ(CurrentSceneNames(), "Boot;");
  // The boot goes on as a guest with the new player's record.
  ASSERT_TRUE(ReachHub());
  EXPECT_TRUE(Game::Services::GameServicesController::IsGuestMode);
  EXPECT_EQ(Game::Services::SaveService()->Data.SoftCurrency, 8000);
}

}  // namespace
