// The hub's main menu: shows money and diamonds, opens and closes the menu's panels,
// and starts rides and the other hub scenes. Every start writes its launch parameters
// into GameData and the settings store, then loads a scene by build index after
// 500 ms (the first request of the hub's life wins). Scenes by index: 2 garage,
// 3 dealership, 4 store, 5 rider chooser, 6 the loading scene of a city run.
//
// Panels of features built later are found through the seams of MenuSeams.h; a scene
// that is not in the build yet is logged and the button does nothing.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/signals/SignalSystem.h"
#include "framework/state/MissionKinds.h"
#include "menus/menu/MainMenuPanels.h"

namespace Game::Services {
class CloudSavingService;
class UISavePanel;
}  // namespace Game::Services
namespace Game::Presenters {
class MenuLoginPresenter;
}

namespace Game::Menus {

inline constexpr int kGarageScene = 2;
inline constexpr int kDealershipScene = 3;
inline constexpr int kStoreScene = 4;
inline constexpr int kRiderChooserScene = 5;
inline constexpr int kCityLevelScene = 6;
inline constexpr float kLoadDelaySeconds = 0.5f;
inline constexpr const char* kMissionIdKey = "missionId";
inline constexpr const char* kStoreTabKey = "iapStoreTab";

class MainMenuController : public engine::Cloneable<MainMenuController> {
 public:
  engine::Ref<engine::Text> _hardCurrencyAmount;
  engine::Ref<engine::Text> _softCurrencyAmount;
  engine::Ref<MainMenuPanel> _mainPanel;
  engine::Ref<MainMenuPanel> _bikeSelectPanel;
  engine::Ref<MainMenuCameraController> _mainMenuCameraController;
  engine::Ref<engine::SceneObject> _loadingAdPanel;
  engine::Ref<engine::SceneObject> _WorldMapPanel;
  engine::Ref<engine::SceneObject> _loginPopup;
  engine::Ref<Game::Presenters::MenuLoginPresenter> _menuLoginPresenter;
  engine::Ref<GamemodePanel> _gamemodes;
  engine::Ref<MissionChooserPanel> _missions;
  engine::Ref<RandomChooserPanel> _randoms;
  engine::Ref<UpdatesPanel> _updatesPanel;
  engine::Ref<engine::SceneObject> _quitPanel;
  engine::Ref<Game::Services::UISavePanel> _savePanel;
  engine::Ref<UIContestPresenter> _contestPresenter;

  // Rides.
  void LoadMission(int missionId);
  void LoadNextMission();
  void LoadRandomMission(Game::Missions::MissionContentMain content);
  void QuickPlayGame() { LoadRandomMission(Game::Missions::MissionContentMain::Aleatorio); }
  void LoadCopMission();
  void LoadFreePlay();
  void LoadBreloneario();
  // Other hub scenes.
  void SelectTabInAppStore(int tab);
  void LoadInAppStore(const std::string& bikeCode);
  void LoadCharacterChooser();
  void LoadGarage();
  void LoadDealership();
  void LoadDealershipWithSelectedBikeId(const std::string& id);
  void LoadLevel(int levelIndex);
  void LoadLevel(const std::string& levelPath);
  void LoadWebsite();
  void LoadPrivacyPolicy();
  void OpenDiscord();
  void OpenWhatsapp();
  // Panels.
  void ShowGameModes();
  void HideGameModes();
  void ShowMissionPanel();
  void HideMissionPanel();
  void ShowRandomsPanel();
  void HideRandomsPanel();
  void ShowBikes();
  void HideBikes();
  void ShowWorldMap();
  void HideWorldMap();
  void OpenSettings();
  void CloseSettings();
  void OpenUpdates();
  void CloseUpdates();
  void OpenQuitPanel();
  void CloseQuitPanel();
  void Quit();
  void OpenLoginPopup();
  void CloseLoginPopup();
  void ShowSaves();
  void ShowAd();
  void OnAdFinished();
  void RefreshCurrency();
  void ReloadPlayerCurrency();

  bool IsLoading() const { return _loading; }
  bool OnGameModes() const { return _onGameModes; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // The delayed single load; flush saves the marked record first.
  void StartDelayedLoad(int index, std::string path, bool flush);
  engine::Routine DelayedLoad(int index, std::string path, bool flush);
  // Escape: the open panel closes, else the quit panel opens (or closes).
  void Back();

  Game::Services::CloudSavingService* _save = nullptr;
  std::shared_ptr<Game::Signals::SignalSystem> _signals;
  bool _loading = false;
  bool _onGameModes = false;
};

}  // namespace Game::Menus
