/*
 * Implements copy-on-write handler lists: Add and Remove build a new vector and then swap the
 * pointer, by plain assignment in HandlerList and by compare-and-exchange in EventHandlerList. Old
 * and new vectors share their entries, so the Removed flag also reaches an invoke still walking an
 * older list.
 */
#include "framework/signals/HandlerList.h"

namespace Game::Signals {
namespace detail {

SharedEntries InitialEntries() {
  auto entries = std::make_shared<HandlerEntries>();
  // Id 0 is this entry's alone, since NextListenerId starts at 1. Without refuses id 0 and a
  // handler with no target, so this entry stays in the list.
  entries->push_back(std::make_shared<HandlerEntry>(HandlerEntry{0, SignalHandler([] {})}));
  return entries;
}

ListenerId NextListenerId() {
  static std::atomic<ListenerId> next{0};
  return ++next;
}

SharedEntries Appended(const HandlerEntries& entries, ListenerId id, SignalHandler handler) {
  auto out = std::make_shared<HandlerEntries>(entries);
  out->push_back(std::make_shared<HandlerEntry>(HandlerEntry{id, std::move(handler)}));
  return out;
}

Removal Without(const HandlerEntries& entries, const HandlerMatch& match) {
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const HandlerEntry& e = **it;
    bool hit = match.Same ? e.Handler.SameMethodAs(*match.Same) : (match.Id != 0 && e.Id == match.Id);
    if (!hit) continue;
    auto out = std::make_shared<HandlerEntries>(entries);
    // Converts the reverse position to a forward index: with 4 entries and a match on the third,
    // rend - it is 3, so index 2 is erased.
    out->erase(out->begin() + (entries.rend() - it - 1));
    return {std::move(out), *it};
  }
  return {};
}

void InvokeAll(const HandlerEntries& entries) {
  for (auto& e : entries)
    if (!e->Removed) e->Handler();
}

}  // namespace detail

ListenerId HandlerList::Add(SignalHandler handler) {
  ListenerId id = detail::NextListenerId();
  _entries = detail::Appended(*_entries, id, std::move(handler));
  return id;
}

bool HandlerList::Remove(const HandlerMatch& match) {
  auto removal = detail::Without(*_entries, match);
  if (!removal.Rest) return false;
  removal.Removed->Removed = true;  // an invoke in progress skips it
  _entries = std::move(removal.Rest);
  return true;
}

void HandlerList::Invoke() const {
  detail::SharedEntries snapshot = _entries;  // survives removals made by handlers
  detail::InvokeAll(*snapshot);
}

ListenerId EventHandlerList::Add(SignalHandler handler) {
  ListenerId id = detail::NextListenerId();
  auto current = _entries.load();
  // A failed exchange loads the present list into current, so the retry appends to that one. The
  // handler is copied, not moved, because a retry needs it again.
  while (!_entries.compare_exchange_weak(current, detail::Appended(*current, id, handler))) {
  }
  return id;
}

bool EventHandlerList::Remove(const HandlerMatch& match) {
  auto current = _entries.load();
  for (;;) {
    auto removal = detail::Without(*current, match);
    if (!removal.Rest) return false;
    if (_entries.compare_exchange_weak(current, removal.Rest)) {
      removal.Removed->Removed = true;
      return true;
    }
  }
}

void EventHandlerList::Invoke() const {
  detail::SharedEntries snapshot = _entries.load();
  detail::InvokeAll(*snapshot);
}

}  // namespace Game::Signals
