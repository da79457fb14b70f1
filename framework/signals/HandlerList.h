// The handlers of one signal, called in the order added. A list starts with a single
// empty handler, so raising a signal nobody listens to calls nothing harmful.
//
// The list is never changed in place: adding or removing makes a new list, and an
// invoke walks the list it started with. A handler added during an invoke waits for
// the next one; a handler removed during an invoke is skipped.
#pragma once
#include <array>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace Game::Signals {

// Names one added handler: returned by AddListener and Listen, taken by RemoveListener.
using ListenerId = std::uint64_t;

// A callable, or a method on a target. A method of an engine object (a component) is
// not called once its object is destroyed. Two method handlers are the same handler
// when target and method match.
class SignalHandler {
 public:
  SignalHandler() = default;
  template <class F>
    requires(std::invocable<F&> && !std::same_as<std::decay_t<F>, SignalHandler>)
  SignalHandler(F fn) : _fn(std::move(fn)) {}
  template <class C, class M>
    requires std::is_base_of_v<M, C>
  SignalHandler(C* target, void (M::*method)()) : _fn([target, method] { (target->*method)(); }), _target(target) {
    static_assert(sizeof(method) <= sizeof(_method));
    std::memcpy(_method.data(), &method, sizeof(method));
    if constexpr (std::is_base_of_v<engine::Object, C>)
      _life = static_cast<const engine::Object*>(target)->LifeToken();
  }

  bool SameMethodAs(const SignalHandler& o) const { return _target && _target == o._target && _method == o._method; }
  bool TargetAlive() const { return !_life || (_life->target && !_life->destroyed); }
  void operator()() const {
    if (_fn && TargetAlive()) _fn();
  }

 private:
  std::function<void()> _fn;
  const void* _target = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> _method{};
  std::shared_ptr<const engine::Object::Life> _life;
};

// Which handler to remove: the one with this id, or the last occurrence of a method.
struct HandlerMatch {
  ListenerId Id = 0;
  const SignalHandler* Same = nullptr;
};

namespace detail {
struct HandlerEntry {
  ListenerId Id;
  SignalHandler Handler;
  bool Removed = false;
};
using HandlerEntries = std::vector<std::shared_ptr<HandlerEntry>>;
using SharedEntries = std::shared_ptr<const HandlerEntries>;

SharedEntries InitialEntries();
ListenerId NextListenerId();
SharedEntries Appended(const HandlerEntries& entries, ListenerId id, SignalHandler handler);
// The list without the matching entry, and that entry; both null when none matches.
struct Removal {
  SharedEntries Rest;
  std::shared_ptr<HandlerEntry> Removed;
};
Removal Without(const HandlerEntries& entries, const HandlerMatch& match);
void InvokeAll(const HandlerEntries& entries);
}  // namespace detail

// A plain handler field.
class HandlerList {
 public:
  ListenerId Add(SignalHandler handler);
  bool Remove(const HandlerMatch& match);  // false when nothing matched
  void Invoke() const;
  int Count() const { return static_cast<int>(_entries->size()); }  // the empty handler included

 private:
  detail::SharedEntries _entries = detail::InitialEntries();
};

// An event field: add and remove swap the whole list by an atomic compare-and-exchange.
class EventHandlerList {
 public:
  ListenerId Add(SignalHandler handler);
  bool Remove(const HandlerMatch& match);
  void Invoke() const;
  int Count() const { return static_cast<int>(_entries.load()->size()); }

 private:
  std::atomic<detail::SharedEntries> _entries{detail::InitialEntries()};
};

}  // namespace Game::Signals
