// The event type of UI widgets (a button's click, a slider's value change). It is an
// engine::Event with the listener verbs widgets use. A copy (a cloned widget) starts
// with no listeners: listeners belong to the widget they were added to.
#pragma once
#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class UIEvent : public Event<Args...> {
 public:
  UIEvent() = default;
  UIEvent(const UIEvent&) : Event<Args...>() {}
  UIEvent& operator=(const UIEvent&) { return *this; }

  int AddListener(typename Event<Args...>::Handler h) { return this->Add(std::move(h)); }
  void RemoveListener(int id) { this->Remove(id); }
  void RemoveAllListeners() { this->Clear(); }
  int ListenerCount() const { return this->Count(); }
};

// A field that a copy does not take (caches and registrations of a component).
template <class T>
struct Uncopied {
  T value{};
  Uncopied() = default;
  Uncopied(const Uncopied&) {}
  Uncopied& operator=(const Uncopied&) { return *this; }
};

}  // namespace engine
