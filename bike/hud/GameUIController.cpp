/*
 * Connects signals and the Escape key to the HUD's panels and to the level loop. GameUIController
 * decides when a panel appears, while the panels' own methods carry out the player's choice
 * through systems looked up at the moment of use. Where the loop, a level system or the riding
 * controls are absent, the action is logged instead of failing. A crash runs through a flag and a
 * delayed routine, and the bike's reset signal clears both.
 */
#include "bike/hud/GameUIController.h"

#include "bike/player/PlayerEntity.h"
#include "bike/seams/MissionSignals.h"
#include "bike/seams/BikeSignals.h"
#include "bike/seams/RideSeams.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/input/Keys.h"
#include "engine/platform/SettingsStore.h"
#include "framework/audio/SfxTrigger.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelController.h"
#include "framework/loop/LevelExitSystem.h"
#include "framework/loop/LevelRestartSystem.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/online/BugReportScreen.h"
#include "framework/online/OpenWebsiteService.h"
#include "framework/signals/GameSignals.h"
#include "framework/signals/LevelSignals.h"
#include "framework/signals/SceneBus.h"

namespace Game::Presenters {
namespace {

using taConsole::ConsoleLog;
using Systems::Level::LevelUpdateSystem;

// Looked up on each call rather than kept, since the binding goes when a level is left; null means
// no loop is bound.
LevelUpdateSystem* Loop() { return taJect::Container::Find<LevelUpdateSystem>(); }

void TogglePause(bool paused) {
  if (auto* loop = Loop())
    loop->TogglePause(paused);
  else
    ConsoleLog::Log("[Game UI] No level loop to pause", ConsoleLog::LogType::Warning);
}

void QuitToMenu() {
  Systems::Level::LevelExitSystem* exit = nullptr;
  // Asks the loop for its exit system, so a missing loop and a loop without that system both end
  // in the warning.
  if (auto* loop = Loop(); loop && loop->TryGetSystem(exit))
    exit->QuitToMenu();
  else
    ConsoleLog::Log("[Game UI] No level exit: staying in the level", ConsoleLog::LogType::Warning);
}

}  // namespace

// ---- PausePanel

void PausePanel::Show() {
  GetSceneObject().SetActive(true);
  auto* walker = engine::FindObjectOfType<Entities::PlayerEntity>(true);
  // A scene without a walking player counts as being on the bike, so the gear choice is shown
  // there.
  _playerIsOnBike = !walker || walker->OnBike;
  for (auto* o : {_gearModeLabel.Get(), _automaticGearButton.Get(), _manualGearButton.Get()})
    if (o) o->SetActive(_playerIsOnBike);
}

void PausePanel::Hide() { GetSceneObject().SetActive(false); }

bool PausePanel::IsShown() const { return GetSceneObject().ActiveSelf(); }

void PausePanel::Resume() {
  Hide();
  TogglePause(false);
}

void PausePanel::Quit() { QuitToMenu(); }

void PausePanel::SetGear(int mode) {
  // Stored before the controls are looked up, so the choice survives even when there is nothing to
  // refresh yet.
  engine::SettingsStore::SetInt("manualGear", mode);
  if (auto* controls = taJect::Container::Find<Seams::IRideControls>())
    controls->RefreshGearButtons();
  else
    ConsoleLog::Log("[Game UI] No riding controls: the gear mode applies on the next ride", ConsoleLog::LogType::Normal);
}

void PausePanel::OpenBugReportScreen() {
  Services::BugReportScreen* screen = nullptr;
  if (taJect::Container::TryResolvePermanent(screen) && screen) screen->Show();
}

void PausePanel::BugReport() { Services::OpenWebsiteService::OpenBugReportPage(); }

// ---- CrashedPanel

void CrashedPanel::BugReport() { Services::OpenWebsiteService::OpenBugReportPage(); }

void CrashedPanel::Awake() {
  // Bound by interface, so other code can reach the crash panel without knowing this class.
  taJect::Container::Bind<Seams::ICrashPanel>().To(static_cast<Seams::ICrashPanel*>(this));
}

void CrashedPanel::Show() { GetSceneObject().SetActive(true); }

void CrashedPanel::Hide() { GetSceneObject().SetActive(false); }

bool CrashedPanel::IsShown() const { return GetSceneObject().ActiveSelf(); }

void CrashedPanel::Restart() {
  // Hidden before the restart is looked up, so the panel goes even when no restart system is
  // found.
  Hide();
  Systems::Level::LevelRestartSystem* restart = nullptr;
  if (auto* loop = Loop(); loop && loop->TryGetSystem(restart))
    restart->RestartLevel();
  else
    ConsoleLog::Log("[Game UI] No level restart: the bike stays where it is", ConsoleLog::LogType::Warning);
}

void CrashedPanel::Quit() {
  // Resumed first: leaving the level clears the bindings the loop is found by.
  TogglePause(false);
  QuitToMenu();
}

// ---- GameUIController

void GameUIController::Awake() {
  _showingCrash = false;
  Signals::ListenWhile<Signals::BikeCrashedSignal>(*this, [this] { OnBikeCrashed(); });
  Signals::ListenWhile<Signals::ResetCrashedBikeSignal>(*this, [this] { OnBikeReset(); });
  // Only shows the loading panel; nothing here hides it again.
  Signals::ListenWhile<Signals::Levels::ExitLevelSignal>(*this, [this] {
    if (_loadingPanel) _loadingPanel->SetActive(true);
  });
  Signals::ListenWhile<Signals::ChangeCameraSignal>(*this, [] {
    if (auto* changer = taJect::Container::Find<Seams::IBikeCameraChanger>()) changer->SwitchToTpv();
  });
  // The mission's end panel takes the screen; a leg or free roam gives it back.
  Signals::ListenWhile<Signals::MissionCompletedSignal>(*this, [this] { Hide(); });
  Signals::ListenWhile<Signals::MissionStartedSignal>(*this, [this] { Show(); });
  Signals::ListenWhile<Signals::FreeRoamStartedSignal>(*this, [this] { Show(); });
}

void GameUIController::Update() {
  // One handler for Escape: it pauses or resumes, never both in one frame.
  auto* keyboard = engine::Keyboard::Current();
  if (!keyboard || !keyboard->WasReleasedThisFrame(engine::Key::Escape)) return;
  PausePanel* pause = _pausePanel.Get();
  // The panel's visibility is the only record of the pause used here, so Escape after the Resume
  // button pauses again.
  if (pause && pause->IsShown())
    pause->Resume();
  else
    ShowPausePanel();
}

void GameUIController::ShowPausePanel() {
  // The loop is paused before the panel appears, and the panel is optional.
  TogglePause(true);
  if (auto* pause = _pausePanel.Get()) pause->Show();
}

void GameUIController::Show() {
  if (_hud) _hud->SetActive(true);
}

void GameUIController::Hide() {
  if (_hud) _hud->SetActive(false);
}

void GameUIController::OnBikeCrashed() {
  // Further crash signals are ignored until the bike is reset, so one crash cannot queue a second
  // wait. The flag stays set after the panel is shown.
  if (_showingCrash) return;
  _showingCrash = true;
  _crashWait = StartRoutine(ShowCrashPanelLater());
}

void GameUIController::OnBikeReset() {
  _showingCrash = false;
  // A reset within the three seconds stops the wait, otherwise the crash panel would open over a
  // bike already riding again.
  if (_crashWait) StopRoutine(_crashWait);
  _crashWait = 0;
  if (auto* panel = _crashedPanel.Get()) panel->Hide();
}

engine::Routine GameUIController::ShowCrashPanelLater() {
  // Real time, so pausing during the wait does not hold the panel back.
  co_await engine::WaitForSecondsRealtime{kCrashPanelDelay};
  // The wait is over, so its id is dropped and a later reset has no routine to stop.
  _crashWait = 0;
  if (auto* sfx = _sfxTrigger.Get()) sfx->SetPathAndTriggerUiSfx(_crashSoundPath);
  if (auto* panel = _crashedPanel.Get()) panel->Show();
}

}  // namespace Game::Presenters
