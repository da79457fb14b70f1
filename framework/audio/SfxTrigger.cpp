/*
 * Sends a sound request by filling in the bus's UiSfxSignal and then triggering it. Trigger
 * carries no values, so the fields must be written first.
 */
#include "framework/audio/SfxTrigger.h"

#include "framework/console/ConsoleLog.h"
#include "framework/signals/SceneBus.h"
#include "framework/signals/UiSignals.h"

namespace Game::Audio {

void SfxTrigger::SetPathAndTriggerUiSfx(const std::string& path) { Raise(path, 1.f); }

void SfxTrigger::Raise(const std::string& path, float volumeMultiplier) {
  Signals::SignalSystem* bus = taJect::Container::Find<Signals::SignalSystem>();
  if (!bus) {
    taConsole::ConsoleLog::Log("[Sfx Trigger] No signal bus: '" + path + "' not played",
                               taConsole::ConsoleLog::LogType::Warning);
    return;
  }
  auto& signal = bus->GetOrCreate<Signals::UI::UiSfxSignal>();
  signal.SfxPath = path;
  // Written on every raise: the signal object is reused, and an earlier volume would otherwise
  // carry over.
  signal.VolumeMultiplier = volumeMultiplier;
  bus->Trigger<Signals::UI::UiSfxSignal>();
}

}  // namespace Game::Audio
