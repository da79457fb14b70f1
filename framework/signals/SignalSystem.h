// The scene's signal bus: at most one live instance per signal type, made on first
// need with its default constructor and kept until the bus goes or Remove drops it.
// Payload fields therefore keep their last values between raises.
//   payload:   GetOrCreate<T>(), set fields, Trigger<T>(); handlers read GetOrCreate<T>()
//   one-shot:  GetOrCreate<T>().Invoke(), then Remove(instance)
// Found through the container's scene table. Main thread only.
#pragma once
#include <memory>
#include <type_traits>
#include <unordered_map>

#include "framework/injection/ContractKey.h"
#include "framework/injection/ISystem.h"
#include "framework/signals/ISignal.h"

namespace Game::Signals {

class SignalSystem : public Systems::ISystem {
 public:
  // The bus's instance of T, made and stored if there is none.
  template <class T>
  T& GetOrCreate() {
    static_assert(std::is_base_of_v<ISignal, T>, "signals derive from ISignal");
    const auto& key = taJect::KeyOf<T>();
    auto it = _signals.find(key);
    if (it == _signals.end()) it = _signals.emplace(key, std::make_shared<T>()).first;
    return static_cast<T&>(*it->second);
  }

  // Adds a handler to T (made if needed). Keep the id to remove it later.
  template <class T>
  ListenerId Listen(SignalAction signalAction) {
    return GetOrCreate<T>().AddListener(std::move(signalAction));
  }
  // A method of target; skipped once target (an engine object) is destroyed.
  template <class T, class C, class M>
  ListenerId Listen(C* target, void (M::*method)()) {
    return Listen<T>(SignalAction(target, method));
  }

  // Calls T's handlers; does nothing (and makes nothing) when the bus has no T.
  template <class T>
  void Trigger() {
    auto it = _signals.find(taJect::KeyOf<T>());
    if (it == _signals.end()) return;
    std::shared_ptr<ISignal> raised = it->second;  // a handler may Remove it meanwhile
    raised->Invoke();
  }

  // Drops this very instance and its handlers; nothing when it is not on this bus.
  void Remove(const ISignal& signal);

  int SignalCount() const { return static_cast<int>(_signals.size()); }

  void Tick() override {}
  void FixedTick() override {}
  void LateTick() override {}

 private:
  std::unordered_map<taJect::ContractKey, std::shared_ptr<ISignal>, taJect::ContractKey::Hash> _signals;
};

}  // namespace Game::Signals
