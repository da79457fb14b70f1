/*
 * Drops one signal instance from the bus, matched by address rather than by type.
 */
#include "framework/signals/SignalSystem.h"

namespace Game::Signals {

void SignalSystem::Remove(const ISignal& signal) {
  for (auto it = _signals.begin(); it != _signals.end(); ++it) {
    if (it->second.get() == &signal) {
      _signals.erase(it);
      return;
    }
  }
}

}  // namespace Game::Signals
