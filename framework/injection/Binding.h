// A registration in progress. Container::Bind<T>() and BindPermanent<T>() return one;
// a To call completes it by adding (T, value) to the table that was current at Bind.
// A value is an instance or a getter (called anew at every resolution).
//
// Instances are not owned, except those handed over as std::shared_ptr. An engine
// object (component, scene object) is bound with its life token, so once it is
// destroyed it resolves as missing; a plain object can be tied to the life of the
// engine object that owns it with To(instance, owner).
#pragma once
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Object.h"
#include "framework/injection/ContractKey.h"

namespace taJect {

// An object's address erased together with its static type, so that a resolution can
// hand it back as any type it is an instance of.
struct BoundObject {
  void* Ptr = nullptr;
  const std::type_info* Type = &typeid(void);  // static type of Ptr
  engine::Object* Object = nullptr;            // the same object, when it is an engine object
  void (*Rethrow)(void*) = nullptr;            // throws Ptr as its static type (base-class match)

  template <class U>
  static BoundObject Of(U* p) {
    static_assert(!std::is_const_v<U>, "the container hands out mutable objects: bind a mutable one");
    BoundObject b;
    if (!p) return b;
    b.Ptr = p;
    b.Type = &typeid(U);
    if constexpr (std::is_base_of_v<engine::Object, U>) b.Object = p;
    b.Rethrow = [](void* q) { throw static_cast<U*>(q); };
    return b;
  }
};

struct BoundValue {
  BoundObject Instance;
  std::shared_ptr<const engine::Object::Life> Life;  // when set, a dead life means missing
  std::shared_ptr<void> Owned;                       // keeps an owned instance alive
  std::function<BoundObject()> Getter;               // set for a getter binding

  bool IsGetter() const { return static_cast<bool>(Getter); }
};

class Binding {
 public:
  // Adds (type, value) to a table; false when the table already holds the type.
  using Action = std::function<bool(const ContractKey&, const BoundValue&)>;

  Binding(const ContractKey& generic, Action action) : _generic(generic), _bindingAction(std::move(action)) {}

  // An instance. A failed add (the permanent table already holds T) is swallowed:
  // the earlier entry stays.
  template <class U>
    requires(!std::is_function_v<U>)
  void To(U* concrete) {
    BoundValue v;
    v.Instance = BoundObject::Of(concrete);
    if constexpr (std::is_base_of_v<engine::Object, U>)
      if (concrete) v.Life = static_cast<const engine::Object*>(concrete)->LifeToken();
    Add(std::move(v), false);
  }
  void To(std::nullptr_t) { Add(BoundValue{}, false); }

  // A plain instance that lives as long as the engine object owner.
  template <class U>
    requires(!std::is_function_v<U>)
  void To(U* concrete, const engine::Object& owner) {
    BoundValue v;
    v.Instance = BoundObject::Of(concrete);
    v.Life = owner.LifeToken();
    Add(std::move(v), false);
  }

  // An instance the table keeps alive (services made by an installer).
  template <class U>
  void To(std::shared_ptr<U> concrete) {
    BoundValue v;
    v.Instance = BoundObject::Of(concrete.get());
    if constexpr (std::is_base_of_v<engine::Object, U>)
      if (concrete) v.Life = static_cast<const engine::Object*>(concrete.get())->LifeToken();
    v.Owned = std::move(concrete);
    Add(std::move(v), false);
  }

  // A getter returning a pointer or an engine::Ref. A failed add throws to the caller.
  template <class F>
    requires std::invocable<F&>
  void To(F concreteGetter) {
    BoundValue v;
    v.Getter = [g = std::move(concreteGetter)]() mutable { return FromGetter(g()); };
    Add(std::move(v), true);
  }

 private:
  template <class U>
  static BoundObject FromGetter(U* p) {
    return BoundObject::Of(p);
  }
  static BoundObject FromGetter(std::nullptr_t) { return {}; }
  template <class U>
  static BoundObject FromGetter(const engine::Ref<U>& r) {
    return BoundObject::Of(r.Get());
  }

  void Add(BoundValue value, bool isGetter) {
    _concrete = std::move(value);
    bool added = _bindingAction(_generic, _concrete);
    if (!added && isGetter)
      throw std::runtime_error("An entry for " + FullName(_generic.Type) + " is already bound");
  }

  ContractKey _generic;
  BoundValue _concrete;
  Action _bindingAction;
};

}  // namespace taJect
