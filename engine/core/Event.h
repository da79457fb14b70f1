// A multicast event: handlers are called in the order added; Add returns an id that
// removes exactly that handler. Adding or removing during an invoke is safe: the
// invoke calls the handlers present when it began (removed ones are skipped).
#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  int Add(Handler h) {
    int id = ++_nextId;
    _handlers->push_back({id, std::make_shared<Handler>(std::move(h))});
    return id;
  }
  void Remove(int id) { std::erase_if(*_handlers, [id](auto& e) { return e.id == id; }); }
  void Clear() { _handlers->clear(); }
  bool Empty() const { return _handlers->empty(); }
  int Count() const { return static_cast<int>(_handlers->size()); }
  void Invoke(Args... args) const {
    auto snapshot = *_handlers;
    for (auto& e : snapshot) {
      bool stillThere = false;
      for (auto& cur : *_handlers)
        if (cur.id == e.id) { stillThere = true; break; }
      if (stillThere) (*e.fn)(args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Handler> fn;
  };
  std::shared_ptr<std::vector<Entry>> _handlers = std::make_shared<std::vector<Entry>>();
  int _nextId = 0;
};

}  // namespace engine
