// The root of the riding HUD: it owns the pause, crash and loading panels and switches
// them in answer to the ride's and the level loop's signals.
//
//   BikeCrashedSignal       3000 ms of real time later (it goes on while paused), the
//                           crash sound and the crash panel; once per crash
//   ResetCrashedBikeSignal  the crash panel goes (and a pending wait is cancelled)
//   ExitLevelSignal         the loading panel
//   ChangeCameraSignal      the view switch goes back to third person
//   Escape released         pauses, or resumes while the pause panel is open (once a frame)
//
// PausePanel: Resume, Quit (to the hub through the level exit; the loop stays paused),
// SetGear (the "manualGear" choice, shown only while the player is on the bike).
// CrashedPanel: Restart (the level restart puts the bike back), Quit (resumes the loop,
// then leaves). Both found through the level loop's TryGetSystem.
#pragma once
#include <string>

#include "bike/seams/HudSeams.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace engine {
class SceneObject;
}
namespace Game::Audio {
class SfxTrigger;
}

namespace Game::Presenters {

class PausePanel : public engine::Component {
 public:
  bool _playerIsOnBike = true;
  engine::Ref<engine::SceneObject> _gearModeLabel;
  engine::Ref<engine::SceneObject> _automaticGearButton;
  engine::Ref<engine::SceneObject> _manualGearButton;

  void Show();  // the gear choice only while the player is on the bike
  void Hide();
  bool IsShown() const;
  void Resume();  // hides the panel and resumes the level loop
  void Quit();    // leaves the level for the hub; the loop stays paused
  void SetGear(int mode);  // 0 automatic, 1 manual
  void OpenBugReportScreen();  // the bug-report form
  void BugReport();            // the game's bug-report page in the browser
};

class CrashedPanel : public engine::Component, public Seams::ICrashPanel {
 public:
  void Awake() override;  // bound as the crash panel
  void Show() override;
  void Hide() override;
  bool IsShown() const override;
  void Restart() override;  // hides the panel, then restarts the level
  void Quit();              // resumes the loop, then leaves the level
  void BugReport();         // the game's bug-report page in the browser
};

class GameUIController : public engine::Component {
 public:
  static constexpr float kCrashPanelDelay = 3.f;  // real-time seconds

  engine::Ref<PausePanel> _pausePanel;
  engine::Ref<CrashedPanel> _crashedPanel;
  engine::Ref<engine::SceneObject> _loadingPanel;
  engine::Ref<engine::SceneObject> _hud;  // what Show and Hide switch (the panels stay)
  engine::Ref<Audio::SfxTrigger> _sfxTrigger;
  std::string _crashSoundPath = "Bike/Crash";

  void Awake() override;  // listens from the moment it is made
  void Update() override;

  void ShowPausePanel();  // pauses the level loop, then shows the panel
  void Show();            // the whole HUD
  void Hide();
  void Initialize() { _showingCrash = false; }
  bool ShowingCrash() const { return _showingCrash; }

 private:
  bool _showingCrash = false;
  engine::RoutineId _crashWait = 0;

  void OnBikeCrashed();
  void OnBikeReset();
  engine::Routine ShowCrashPanelLater();
};

}  // namespace Game::Presenters
