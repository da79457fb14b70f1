// Who a console command belongs to. A command never reaches an owner that is gone:
// once it dies, invoking the command logs an Error line, and the next registration
// of the same key binds it to the new owner.
//   an engine object (component, scene object)   dies when it is destroyed
//   a std::shared_ptr (a plain system)            dies when the last holder lets go
//   ForRun()                                      never dies (static helpers)
#pragma once
#include <memory>

#include "engine/core/Object.h"

namespace taConsole {

class ConsoleOwner {
 public:
  ConsoleOwner(const engine::Object& owner) : _life(owner.LifeToken()) {}
  template <class T>
  ConsoleOwner(const std::shared_ptr<T>& owner) : _weak(std::shared_ptr<const void>(owner)), _isWeak(true) {}
  static ConsoleOwner ForRun() { return ConsoleOwner(); }

  bool Alive() const {
    if (_isWeak) return !_weak.expired();
    if (_life) return _life->target != nullptr && !_life->destroyed;
    return true;
  }

 private:
  ConsoleOwner() = default;
  std::shared_ptr<engine::Object::Life> _life;
  std::weak_ptr<const void> _weak;
  bool _isWeak = false;
};

}  // namespace taConsole
