// The level's loop: the systems subscribed to it, ticked in subscription order each
// frame (Tick), each physics step (FixedTick) and after all frame updates (LateTick),
// unless the level is paused. Systems are never removed. A pass reads the count
// again after each call, so a system subscribed during a pass runs in that pass.
//
// A system subscribed with an owner (the scene component that hosts it) is skipped
// once that owner is destroyed, so no system outlives the object it works on. A
// system that throws is logged and the pass goes on with the next one.
#pragma once
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "framework/injection/ISystem.h"

namespace Game::Systems::Level {

class LevelUpdateSystem : public ISystem {
 public:
  // Appends system (the same system subscribed twice is ticked twice).
  void Subscribe(std::shared_ptr<ISystem> system);
  void Subscribe(std::shared_ptr<ISystem> system, const engine::Object& owner);

  void Tick() override;
  void FixedTick() override;
  void LateTick() override;

  // Sets the pause flag, then raises GamePausedSignal (true) or GameResumedSignal
  // (false) on the scene's bus, on every call. Without a bus (the bindings were
  // cleared by a quit in progress) the flag still changes and the failure is logged.
  void TogglePause(bool state);
  bool IsPaused() const { return _paused; }

  // The first live system whose run-time class is exactly T (not derived from it).
  template <class T>
  bool TryGetSystem(T*& system) const {
    for (auto& e : _systems)
      if (e.Live() && typeid(*e.System) == typeid(T)) {
        system = static_cast<T*>(e.System.get());
        return true;
      }
    system = nullptr;
    return false;
  }
  template <class T>
  bool TryGetSystem(std::shared_ptr<T>& system) const {
    for (auto& e : _systems)
      if (e.Live() && typeid(*e.System) == typeid(T)) {
        system = std::static_pointer_cast<T>(e.System);
        return true;
      }
    system.reset();
    return false;
  }
  // The first live system that is a T or derives from it (for seams: interfaces that
  // later systems implement).
  template <class T>
  T* FindSystem() const {
    return FindSystem<T>([](const T&) { return true; });
  }
  // The same, for the first one that also satisfies match.
  template <class T, class Match>
  T* FindSystem(Match&& match) const {
    for (auto& e : _systems)
      if (e.Live())
        if (auto* t = dynamic_cast<T*>(e.System.get()); t && match(static_cast<const T&>(*t))) return t;
    return nullptr;
  }

  int Count() const { return static_cast<int>(_systems.size()); }

 private:
  struct Entry {
    std::shared_ptr<ISystem> System;
    std::shared_ptr<engine::Object::Life> Owner;  // null: no owner
    bool Live() const { return !Owner || (Owner->target && !Owner->destroyed); }
  };
  enum class Pass { Tick, FixedTick, LateTick };
  void Run(Pass pass);

  std::vector<Entry> _systems;
  bool _paused = false;
};

}  // namespace Game::Systems::Level
