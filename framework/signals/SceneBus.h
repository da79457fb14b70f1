// The scene's signal bus as game objects use it: found through the container, listened
// to for as long as an owning engine object lives.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "framework/injection/Container.h"
#include "framework/signals/SignalSystem.h"

namespace Game::Signals {

// The scene's bus, or null when none is bound (a broken binding is logged).
inline SignalSystem* SceneBus() { return taJect::Container::Find<SignalSystem>(); }

// Adds handler to T; it is skipped once owner is destroyed. False without a bus.
template <class T>
bool ListenWhile(const engine::Object& owner, std::function<void()> handler) {
  auto* bus = SceneBus();
  if (!bus) return false;
  std::shared_ptr<engine::Object::Life> life = owner.LifeToken();
  bus->Listen<T>([life, handler = std::move(handler)] {
    if (life->target && !life->destroyed) handler();
  });
  return true;
}

// Raises T on the scene's bus, when there is one.
template <class T>
void TriggerOnBus() {
  if (auto* bus = SceneBus()) bus->Trigger<T>();
}

}  // namespace Game::Signals
