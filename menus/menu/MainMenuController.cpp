/*
 * Runs the main menu: it switches panels, answers the escape key and starts rides and other
 * scenes. Awake binds the controller and, if none is bound, a signal bus; Start then fetches the
 * save service, fills the currency texts and registers listeners and console commands. A ride
 * start writes its launch values first and then calls LoadLevel, which leads through
 * StartDelayedLoad to the DelayedLoad routine, while _loading turns further requests away.
 * Features behind an interface are looked up in the container at each use, so they may be absent.
 */
#include "menus/menu/MainMenuController.h"

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Devices.h"
#include "engine/platform/SettingsStore.h"
#include "framework/online/OpenWebsiteService.h"
#include "framework/audio/SfxTrigger.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/boot/GameServicesController.h"
#include "framework/boot/UISavePanel.h"
#include "framework/startup/UIBootLoginPresenter.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "framework/signals/AdSignals.h"
#include "framework/signals/SceneBus.h"
#include "framework/state/GameData.h"
#include "framework/state/LocalData.h"
#include "menus/menu/MenuSeams.h"

namespace Game::Menus {

using engine::SettingsStore;
using Game::Missions::MissionContentMain;
using Game::Missions::MissionType;
using taConsole::ConsoleLog;

namespace {

// Returns null when no GameData is bound, so callers test the result and carry on without run
// state.
Code::GlobalControllers::GameData* RunState() {
  Code::GlobalControllers::GameData* data = nullptr;
  taJect::Container::TryResolvePermanent(data);
  return data;
}

void StoreInt(const char* key, int value) {
  SettingsStore::SetInt(key, value);
  SettingsStore::Save();
}

void PlaySfx(const std::string& path) {
  Game::Audio::SfxTrigger sfx;
  sfx.SetPathAndTriggerUiSfx(path);
}

void NotBuiltYet(const std::string& what) {
  ConsoleLog::Log("[Main Menu] " + what + " is not in this version yet", ConsoleLog::LogType::Warning);
}

void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
  if (o) o->SetActive(active);
}

}  // namespace

void MainMenuController::Awake() {
  // The hub's own signal bus, unless the scene already has one.
  if (!taJect::Container::HasBinding<Game::Signals::SignalSystem>()) {
    // The binding gets a raw pointer, so _signals has to keep the bus alive while it is bound.
    // When the scene already has a bus, _signals stays empty.
    _signals = std::make_shared<Game::Signals::SignalSystem>();
    taJect::Container::Bind<Game::Signals::SignalSystem>().To(_signals.get(), *this);
  }
  taJect::Container::Bind<MainMenuController>().To(this, *this);
}

void MainMenuController::Start() {
  _save = Game::Services::SaveService();
  if (_mainPanel) _mainPanel->SetActive(true);
  if (_bikeSelectPanel) _bikeSelectPanel->SetActive(false);
  RefreshCurrency();
  if (auto* settings = taJect::Container::Find<ISettingsPanel>()) settings->Initialize();
  // The flag is cleared first so that it acts only once. The mission id becomes -1, as in
  // LoadFreePlay, and the house, if one is bound, goes to free mode.
  if (auto* data = RunState(); data && data->FreeModeEnteredHouse) {
    data->FreeModeEnteredHouse = false;
    StoreInt(kMissionIdKey, -1);
    if (auto* house = taJect::Container::Find<IHouseController>()) house->SwitchToFreeMode();
  }
  if (Game::Services::GameServicesController::IsGuestMode) OpenLoginPopup();
  Game::Signals::ListenWhile<Game::Signals::Ads::ShowAdSignal>(*this, [this] { ShowAd(); });
  Game::Signals::ListenWhile<Game::Signals::Ads::AdWatchedSignal>(*this, [this] { OnAdFinished(); });
  engine::Application::Get().TargetFrameRate = 60;
  // Scripted runs start rides the way the buttons do.
  if (auto* console = taConsole::TaConsole::Instance()) {
    console->SubscribeMethod<int>("startMission", *this, [this](int id) { LoadMission(id); });
    console->SubscribeMethod("startNextMission", *this, [this] { LoadNextMission(); });
    console->SubscribeMethod("startFreeRide", *this, [this] { LoadFreePlay(); });
    console->SubscribeMethod("showWorldMap", *this, [this] {
      CloseLoginPopup();
      ShowWorldMap();
    });
    console->SubscribeMethod("showMissions", *this, [this] {
      CloseLoginPopup();  // asked for by name: the guest's invitation steps aside
      ShowMissionPanel();
    });
    console->SubscribeMethod("openSettings", *this, [this] {
      CloseLoginPopup();
      OpenSettings();
    });
    console->SubscribeMethod("openRiders", *this, [this] { LoadCharacterChooser(); });
  }
}

void MainMenuController::Update() {
  if (auto* keyboard = engine::Keyboard::Current(); keyboard && keyboard->WasPressedThisFrame(engine::Key::Escape))
    Back();
}

// The order of the checks decides what a press does: the first open panel is handled and the rest
// stay. With the quit panel open together with the mission panel, the first press closes the quit
// panel and the second the mission panel.
void MainMenuController::Back() {
  if (_quitPanel && _quitPanel->ActiveSelf()) return CloseQuitPanel();
  if (_loginPopup && _loginPopup->ActiveSelf()) return CloseLoginPopup();
  if (_missions && _missions->GetSceneObject().ActiveSelf()) return HideMissionPanel();
  if (_randoms && _randoms->GetSceneObject().ActiveSelf()) return HideRandomsPanel();
  if (_WorldMapPanel && _WorldMapPanel->ActiveSelf()) return HideWorldMap();
  if (_onGameModes) return HideGameModes();
  if (_bikeSelectPanel && _bikeSelectPanel->GetSceneObject().ActiveSelf()) {
    auto* selection = taJect::Container::Find<IBikeSelection>();
    // True means the press was spent on the sell confirmation, so the bike selection itself stays
    // open until the next one.
    if (!selection || !selection->CloseOpenPopup()) HideBikes();
    return;
  }
  // Returning without action keeps the quit panel from opening on top of a panel that handles its
  // own closing.
  if (_updatesPanel && _updatesPanel->GetSceneObject().ActiveSelf()) return;  // it closes itself
  if (auto* settings = taJect::Container::Find<ISettingsPanel>(); settings && settings->IsOpen()) return;  // so does it
  OpenQuitPanel();
}

// ---- rides ----

void MainMenuController::LoadMission(int missionId) {
  // The mission id travels in the settings store and the kind of run in GameData, so both are
  // written before the load is requested.
  StoreInt(kMissionIdKey, missionId);
  if (auto* data = RunState()) data->MissionType = MissionType::Story;
  LoadLevel(kCityLevelScene);
}

void MainMenuController::LoadNextMission() {
  // Stays 0 when there is no save, no last chapter or no entry for that chapter. If the entry's
  // last completed mission is 4, next becomes 5.
  int next = 0;
  if (_save) {
    const auto& record = _save->Data;
    if (record.LastChapter && record.SavedMissions) {
      for (const auto& m : *record.SavedMissions)
        if (m.Chapter == record.LastChapter) {
          next = m.LastCompletedInChapter + 1;
          break;
        }
    }
  }
  StoreInt(kMissionIdKey, next);
  if (auto* data = RunState()) data->MissionType = MissionType::Story;
  LoadLevel(kCityLevelScene);
}

// No mission id is stored here, so the settings store keeps the previous one; this run is
// described by GameData alone.
void MainMenuController::LoadRandomMission(MissionContentMain content) {
  if (auto* data = RunState()) {
    data->RandomMissionCheckpointContent = content;
    data->RandomMissionLength = 3;
    data->MissionType = MissionType::Random;
    // Both spawn variants: 0 or 1.
    data->RandomMissionSpawnIndex = engine::Random::Range(0, 2);
  }
  LoadLevel(kCityLevelScene);
}

void MainMenuController::LoadCopMission() {
  if (auto* data = RunState()) {
    data->MissionType = MissionType::Cop;
    data->RandomMissionSpawnIndex = 0;
  }
  LoadLevel(kCityLevelScene);
}

void MainMenuController::LoadFreePlay() {
  PlaySfx("UI/Play");
  StoreInt(kMissionIdKey, -1);
  // With a house controller bound, the switch to free mode is the whole job and no scene load is
  // requested.
  if (auto* house = taJect::Container::Find<IHouseController>()) return house->SwitchToFreeMode();
  // Without the walkable house the free ride starts in the city, as a run without a mission.
  if (auto* data = RunState()) data->MissionType = MissionType::None;
  LoadLevel(kCityLevelScene);
}

void MainMenuController::LoadBreloneario() {
  PlaySfx("UI/Play");
  StoreInt(kMissionIdKey, -1);
  // This is the field the loadLevel console command sets as well: the scene index stays
  // kCityLevelScene and only the scene set differs.
  if (auto* data = RunState()) data->SceneInfoId = 2;
  LoadLevel(kCityLevelScene);
}

// ---- other scenes ----

void MainMenuController::SelectTabInAppStore(int tab) { StoreInt(kStoreTabKey, tab); }

void MainMenuController::LoadInAppStore(const std::string& bikeCode) {
  if (auto* data = RunState()) data->IAPSelectedBikeCode = bikeCode;
  LoadLevel(kStoreScene);
}

void MainMenuController::LoadCharacterChooser() { LoadLevel(kRiderChooserScene); }
// The garage and the dealership pass false for flush, so a record marked for saving is not written
// on the way. The store and the rider chooser go through the index form of LoadLevel, which passes
// true.
void MainMenuController::LoadGarage() { StartDelayedLoad(kGarageScene, "", false); }
void MainMenuController::LoadDealership() { StartDelayedLoad(kDealershipScene, "", false); }

void MainMenuController::LoadDealershipWithSelectedBikeId(const std::string& id) {
  if (auto* data = RunState()) data->DealershipSelectedBikeId = id;
  LoadDealership();
}

void MainMenuController::LoadLevel(int levelIndex) { StartDelayedLoad(levelIndex, "", true); }
// The -1 goes unused as long as levelPath has text; an empty path would make StartDelayedLoad look
// up index -1.
void MainMenuController::LoadLevel(const std::string& levelPath) { StartDelayedLoad(-1, levelPath, false); }

void MainMenuController::StartDelayedLoad(int index, std::string path, bool flush) {
  if (_loading) return;
  // Tested before _loading is set, so asking for a scene that is not in the build leaves the menu
  // free to start another.
  const bool known = path.empty() ? engine::SceneManager::HasScene(index) : engine::SceneManager::HasScene(path);
  if (!known) return NotBuiltYet(path.empty() ? "Scene " + std::to_string(index) : "Scene '" + path + "'");
  _loading = true;
  StartRoutine(DelayedLoad(index, std::move(path), flush));
}

// The path is taken by value because the routine outlives the call that starts it; a reference
// could dangle after the wait.
engine::Routine MainMenuController::DelayedLoad(int index, std::string path, bool flush) {
  co_await engine::WaitForSeconds{kLoadDelaySeconds};
  if (flush) {
    if (auto* save = Game::Services::SaveService(); save && save->MarkedToSave()) {
      // Reached only for a marked record. The service is fetched anew after the wait instead of
      // using _save.
      save->SetMarkedToSave(false);
      save->Save();
    }
  }
  // The hub's scene bindings (its bus, this controller) go with it.
  taJect::Container::ClearAllBindings();
  try {
    if (path.empty())
      engine::SceneManager::LoadScene(index, engine::LoadSceneMode::Single);
    else
      engine::SceneManager::LoadScene(path, engine::LoadSceneMode::Single);
  } catch (const std::exception& e) {
    // The hub stays usable: the next start request may load.
    ConsoleLog::Log(std::string("[Main Menu] The scene could not be loaded: ") + e.what(), ConsoleLog::LogType::Error);
    _loading = false;
  }
}

void MainMenuController::LoadWebsite() { Game::Services::OpenWebsiteService::Execute(); }
void MainMenuController::LoadPrivacyPolicy() { Game::Services::OpenWebsiteService::OpenPrivacyPolicy(); }
void MainMenuController::OpenDiscord() { Game::Services::OpenWebsiteService::OpenDiscord(); }
void MainMenuController::OpenWhatsapp() { Game::Services::OpenWebsiteService::OpenWhatsapp(); }

// ---- panels ----

void MainMenuController::ShowGameModes() {
  // The flag, not the panel, is what Back reads. It also makes repeated calls do nothing, and it
  // changes even when _gamemodes is not set.
  if (_onGameModes) return;
  _onGameModes = true;
  if (_gamemodes) _gamemodes->Show();
}

void MainMenuController::HideGameModes() {
  if (!_onGameModes) return;
  _onGameModes = false;
  if (_gamemodes) _gamemodes->Hide();
}

void MainMenuController::ShowMissionPanel() {
  if (_missions) _missions->Show();
}
void MainMenuController::HideMissionPanel() {
  if (_missions) _missions->Hide();
}
void MainMenuController::ShowRandomsPanel() {
  if (_randoms) _randoms->Show();
}
void MainMenuController::HideRandomsPanel() {
  if (_randoms) _randoms->Hide();
}

void MainMenuController::ShowBikes() {
  auto* selection = taJect::Container::Find<IBikeSelection>();
  // Tested before anything is hidden, so a missing bike selection leaves the main panel in place.
  if (!selection) return NotBuiltYet("The bike selection");
  if (_mainPanel) _mainPanel->SetActive(false);
  if (_bikeSelectPanel) _bikeSelectPanel->SetActive(true);
  if (_mainMenuCameraController) _mainMenuCameraController->SetSelectBikeCameraPosition();
  selection->ShowSelection(true);
}

void MainMenuController::HideBikes() {
  if (_mainPanel) _mainPanel->SetActive(true);
  if (_bikeSelectPanel) _bikeSelectPanel->SetActive(false);
  if (_mainMenuCameraController) _mainMenuCameraController->SetMainCameraPosition();
  // The selection comes last and is optional here, so the main panel returns even when none is
  // bound.
  if (auto* selection = taJect::Container::Find<IBikeSelection>()) selection->ShowSelection(false);
}

void MainMenuController::ShowWorldMap() {
  if (!_WorldMapPanel) return NotBuiltYet("The world map");
  _WorldMapPanel->SetActive(true);
}
void MainMenuController::HideWorldMap() { SetActive(_WorldMapPanel, false); }

void MainMenuController::OpenSettings() {
  if (auto* settings = taJect::Container::Find<ISettingsPanel>()) return settings->Open();
  NotBuiltYet("The settings panel");
}
void MainMenuController::CloseSettings() {
  if (auto* settings = taJect::Container::Find<ISettingsPanel>()) settings->Close();
}

void MainMenuController::OpenUpdates() {
  if (_updatesPanel) _updatesPanel->Open();
}
void MainMenuController::CloseUpdates() {
  if (_updatesPanel) _updatesPanel->Close();
}

void MainMenuController::OpenQuitPanel() { SetActive(_quitPanel, true); }
void MainMenuController::CloseQuitPanel() { SetActive(_quitPanel, false); }
void MainMenuController::Quit() { engine::Application::Get().Quit(); }

void MainMenuController::OpenLoginPopup() {
  // The guest test sits here as well as in Start, so other callers cannot open the popup for a
  // signed-in player.
  if (Game::Services::GameServicesController::IsGuestMode) SetActive(_loginPopup, true);
}
void MainMenuController::CloseLoginPopup() { SetActive(_loginPopup, false); }

void MainMenuController::ShowSaves() {
  if (_savePanel) _savePanel->Show();
}

// Start ties this pair to the ad signals: the panel appears on ShowAdSignal and goes on
// AdWatchedSignal.
void MainMenuController::ShowAd() { SetActive(_loadingAdPanel, true); }
void MainMenuController::OnAdFinished() { SetActive(_loadingAdPanel, false); }

// Fetches the service again before showing the amounts. ReloadPlayerCurrency on its own uses the
// pointer already held and does nothing while that is null.
void MainMenuController::RefreshCurrency() {
  _save = Game::Services::SaveService();
  ReloadPlayerCurrency();
}

void MainMenuController::ReloadPlayerCurrency() {
  if (!_save) return;
  if (_hardCurrencyAmount) _hardCurrencyAmount->SetText(std::to_string(_save->Data.HardCurrency));
  if (_softCurrencyAmount) _softCurrencyAmount->SetText(std::to_string(_save->Data.SoftCurrency));
}

// Covers the engine::Ref members one by one, so a new one needs its own line here. _save and
// _signals are left out because Start and Awake set them up.
void MainMenuController::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_hardCurrencyAmount);
  map.Remap(_softCurrencyAmount);
  map.Remap(_mainPanel);
  map.Remap(_bikeSelectPanel);
  map.Remap(_mainMenuCameraController);
  map.Remap(_loadingAdPanel);
  map.Remap(_WorldMapPanel);
  map.Remap(_loginPopup);
  map.Remap(_menuLoginPresenter);
  map.Remap(_gamemodes);
  map.Remap(_missions);
  map.Remap(_randoms);
  map.Remap(_updatesPanel);
  map.Remap(_quitPanel);
  map.Remap(_savePanel);
  map.Remap(_contestPresenter);
}

}  // namespace Game::Menus
