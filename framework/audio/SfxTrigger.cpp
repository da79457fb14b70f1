#include "framework/audio/SfxTrigger.h"

#include <exception>

#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/UiSignals.h"

namespace Game::Audio {

void SfxTrigger::SetPathAndTriggerUiSfx(const std::string& path) { Raise(path, 1.f); }

void SfxTrigger::Raise(const std::string& path, float volumeMultiplier) {
  Signals::SignalSystem* bus = nullptr;
  if (taJect::Container::HasBinding<Signals::SignalSystem>()) {
    try {
      bus = taJect::Container::Resolve<Signals::SignalSystem>();
    } catch (const std::exception&) {
      bus = nullptr;  // bound to a level that is gone
    }
  }
  if (!bus) {
    taConsole::ConsoleLog::Log("[Sfx Trigger] No signal bus: '" + path + "' not played",
                               taConsole::ConsoleLog::LogType::Warning);
    return;
  }
  auto& signal = bus->GetOrCreate<Signals::UI::UiSfxSignal>();
  signal.SfxPath = path;
  signal.VolumeMultiplier = volumeMultiplier;
  bus->Trigger<Signals::UI::UiSfxSignal>();
}

}  // namespace Game::Audio
