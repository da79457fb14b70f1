// Base of scene objects and components: a name and a life token. Ref<T> is the only
// way to hold on to another object: it reads empty once its target is destroyed.
#pragma once
#include <memory>
#include <string>

namespace engine {

class Object {
 public:
  Object() : _life(std::make_shared<Life>(Life{this})) {}
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { _life->target = nullptr; }

  bool IsAlive() const { return _life->target != nullptr && !_life->destroyed; }
  // Unique per live object, never reused in a run.
  long long InstanceId() const { return _life->id; }

  struct Life {
    Object* target;
    bool destroyed = false;
    long long id = NextId();
  };
  const std::shared_ptr<Life>& LifeToken() const { return _life; }

 private:
  static long long NextId() {
    static long long next = 0;
    return ++next;
  }
  std::shared_ptr<Life> _life;
};

// A non-owning handle. Empty when default-made, when given null, or once the target
// has been destroyed (at the end of the frame of its Destroy, or at once for
// DestroyImmediate).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  Ref(T& p) { Reset(&p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    Reset(o.Get());
  }

  void Reset(T* p = nullptr) {
    _ptr = p;
    _life = p ? static_cast<const Object*>(p)->LifeToken() : nullptr;
  }
  T* Get() const { return (_life && _life->target && !_life->destroyed) ? _ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  T* _ptr = nullptr;
  std::shared_ptr<Object::Life> _life;
};

}  // namespace engine
