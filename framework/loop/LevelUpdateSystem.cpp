/*
 * Runs the subscribed systems through one shared loop, Run, which the three tick methods call with
 * their pass. Each entry pairs a system with an optional life token of its owner, and entries
 * whose owner is gone are skipped but stay in the list. Pausing silences all three passes and is
 * announced on the bus.
 */
#include "framework/loop/LevelUpdateSystem.h"

#include <exception>

#include "engine/core/Log.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/injection/ContractKey.h"
#include "framework/signals/GameSignals.h"
#include "framework/signals/SignalSystem.h"

namespace Game::Systems::Level {

using taConsole::ConsoleLog;

void LevelUpdateSystem::Subscribe(std::shared_ptr<ISystem> system) {
  if (!system) return;
  _systems.push_back({std::move(system), nullptr});
}

void LevelUpdateSystem::Subscribe(std::shared_ptr<ISystem> system, const engine::Object& owner) {
  if (!system) return;
  // The token is shared, so it can still be asked about the owner after the owner is destroyed.
  _systems.push_back({std::move(system), owner.LifeToken()});
}

void LevelUpdateSystem::Tick() { Run(Pass::Tick); }
void LevelUpdateSystem::FixedTick() { Run(Pass::FixedTick); }
void LevelUpdateSystem::LateTick() { Run(Pass::LateTick); }

void LevelUpdateSystem::Run(Pass pass) {
  // Checked once per pass: a system that pauses the level does not stop the systems after it in
  // the same pass.
  if (_paused) return;
  // By index, reading the count each time: a system may subscribe another meanwhile.
  for (size_t i = 0; i < _systems.size(); ++i) {
    // A copy, because a subscription made during the call may reallocate the vector. It also keeps
    // the system alive until the call returns.
    Entry entry = _systems[i];
    if (!entry.Live()) continue;
    try {
      switch (pass) {
        case Pass::Tick: entry.System->Tick(); break;
        case Pass::FixedTick: entry.System->FixedTick(); break;
        case Pass::LateTick: entry.System->LateTick(); break;
      }
    } catch (const std::exception& e) {
      ISystem& failed = *entry.System;
      engine::Log::Exception(e.what(), "level system " + taJect::FullName(typeid(failed)));
    }
  }
}

void LevelUpdateSystem::TogglePause(bool state) {
  // Set before the signal, so a handler that asks IsPaused gets the new state.
  _paused = state;
  try {
    auto* bus = taJect::Container::Resolve<Signals::SignalSystem>();
    if (state)
      bus->Trigger<Signals::GamePausedSignal>();
    else
      bus->Trigger<Signals::GameResumedSignal>();
  } catch (const std::exception& e) {
    ConsoleLog::Log(std::string("[Level Update System] Could not raise the ") + (state ? "pause" : "resume") +
                        " signal: " + e.what(),
                    ConsoleLog::LogType::Error);
  }
}

}  // namespace Game::Systems::Level
