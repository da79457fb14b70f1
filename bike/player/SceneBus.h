// The scene's signal bus as the ride systems use it: found through the container,
// listened to for as long as an owning engine object lives.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "framework/injection/Container.h"
#include "framework/signals/SignalSystem.h"

namespace Game::Systems {

// The scene's bus, or null (quietly) when none is bound.
inline Signals::SignalSystem* SceneBus() {
  if (!taJect::Container::HasBinding<Signals::SignalSystem>()) return nullptr;
  try {
    return taJect::Container::Resolve<Signals::SignalSystem>();
  } catch (const std::exception&) {
    return nullptr;
  }
}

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

template <class T>
void TriggerOnBus() {
  if (auto* bus = SceneBus()) bus->Trigger<T>();
}

// A scene binding, or null (quietly) when there is none.
template <class T>
T* FindBound() {
  if (!taJect::Container::HasBinding<T>()) return nullptr;
  try {
    return taJect::Container::Resolve<T>();
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace Game::Systems
