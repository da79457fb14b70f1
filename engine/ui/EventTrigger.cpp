/*
 * Listeners get ids counting up from 1 and run in the order they were added.
 */
#include "engine/ui/EventTrigger.h"

#include <algorithm>

namespace engine {

int EventTrigger::AddListener(EventTriggerType type, Callback fn) {
  int id = ++_nextId;
  _entries.push_back({id, type, std::move(fn)});
  return id;
}

void EventTrigger::RemoveListener(int id) {
  std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
}

void EventTrigger::RemoveAllListeners() { _entries.clear(); }

void EventTrigger::Fire(EventTriggerType type, BaseEventData& e) {
  // The loop walks a copy, so a callback may add or remove listeners; changes count from the next
  // Fire.
  auto entries = _entries;
  for (auto& entry : entries)
    if (entry.type == type && entry.fn) entry.fn(e);
}

}  // namespace engine
