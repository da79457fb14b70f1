/*
 * Joins the scene's signal bus to SfxController. Enabling subscribes once; each raise then makes
 * OnSfx read the path and volume back from the bus's signal object.
 */
#include "framework/audio/SfxControllerListener.h"

#include "framework/signals/SceneBus.h"
#include "framework/audio/SfxController.h"
#include "framework/console/ConsoleLog.h"
#include "framework/signals/UiSignals.h"

namespace Game::Audio {

void SfxControllerListener::OnEnable() {
  if (_listening) return;
  auto* bus = Signals::SceneBus();
  if (!bus) {
    taConsole::ConsoleLog::Log("[SFX Controller] No signal bus: UI sounds are not heard in this scene",
                               taConsole::ConsoleLog::LogType::Warning);
    return;
  }
  // Set only once a bus is found, so enabling again after a failure tries anew.
  _listening = true;
  bus->Listen<Signals::UI::UiSfxSignal>(this, &SfxControllerListener::OnSfx);
}

void SfxControllerListener::OnSfx() {
  auto* bus = Signals::SceneBus();
  if (!bus) return;
  auto& signal = bus->GetOrCreate<Signals::UI::UiSfxSignal>();
  // Stored before the play attempt, so LastPath gives the last path asked for.
  _sfxPath = signal.SfxPath;
  SfxController::TryPlay(_sfxPath, signal.VolumeMultiplier);
}

}  // namespace Game::Audio
