// Base of every signal: one class per event, raised by type on the scene's
// SignalSystem. Payload lives in public fields of the signal object; handlers take no
// arguments and read the fields of the instance being raised.
//
// A signal keeps its handlers either in the base list (most do) or in a list of its
// own (OwnListSignal, OwnEventSignal); seen from the bus the two behave the same.
#pragma once
#include "framework/signals/HandlerList.h"

namespace Game::Signals {

using SignalAction = SignalHandler;

class ISignal {
 public:
  ISignal() = default;
  virtual ~ISignal() = default;
  ISignal(const ISignal&) = delete;
  ISignal& operator=(const ISignal&) = delete;

  virtual ListenerId AddListener(SignalAction action) { return Action.Add(std::move(action)); }
  virtual void Invoke() { Action.Invoke(); }

  // Removes the handler added under id. False when it is not on this signal.
  bool RemoveListener(ListenerId id) { return Remove({id, nullptr}); }
  // Removes the last occurrence of this target's method.
  template <class C, class M>
  bool RemoveListener(C* target, void (M::*method)()) {
    SignalHandler same(target, method);
    return Remove({0, &same});
  }

  HandlerList Action;  // the base list

 protected:
  // Signals with a list of their own remove from it.
  virtual bool RemoveFromOwnList(const HandlerMatch& match) { return false; }

 private:
  bool Remove(const HandlerMatch& match) { return Action.Remove(match) || RemoveFromOwnList(match); }
};

// A signal with a plain handler field of its own.
class OwnListSignal : public ISignal {
 public:
  ListenerId AddListener(SignalAction action) override { return Action.Add(std::move(action)); }
  void Invoke() override { Action.Invoke(); }

  HandlerList Action;

 protected:
  bool RemoveFromOwnList(const HandlerMatch& match) override { return Action.Remove(match); }
};

// A signal whose own list is an event: add and remove swap it atomically.
class OwnEventSignal : public ISignal {
 public:
  ListenerId AddListener(SignalAction action) override { return Action.Add(std::move(action)); }
  void Invoke() override { Action.Invoke(); }

  EventHandlerList Action;

 protected:
  bool RemoveFromOwnList(const HandlerMatch& match) override { return Action.Remove(match); }
};

}  // namespace Game::Signals
