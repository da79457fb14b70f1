// The game's one service locator. Two tables from contract type to value:
//   scene table      objects of the current scene; emptied by ClearAllBindings
//   permanent table  services of the whole run; nothing removes an entry
// Scene bindings: the last Bind<T> wins (Bind drops the old entry at once).
// Permanent bindings: the first BindPermanent<T> wins; later ones are dropped silently.
// A failed resolution reads "Can't resolve contract for {0}: {1}" (full type name,
// cause). Main thread only.
//
// Seams: a part that may be missing (built later, or above the caller's layer) is an
// interface bound here by whoever implements it, and found with Find<T>(): null when
// nothing is bound, a logged error when a binding is broken. Stand-ins bind the same
// interface until the real class replaces them.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "framework/injection/Binding.h"
#include "framework/injection/ContractKey.h"

namespace taJect {

class Container {
 public:
  // Both tables, new and empty.
  static void Initialize();
  // A new empty scene table; the permanent table is untouched.
  static void ClearAllBindings();

  template <class T>
  static Binding Bind() {
    _contracts->erase(KeyOf<T>());
    return Binding(KeyOf<T>(), AddTo(_contracts));
  }
  template <class T>
  static Binding BindPermanent() {
    return Binding(KeyOf<T>(), AddTo(_permanentContracts));
  }

  // Scene table only.
  template <class T>
  static bool HasBinding() {
    return _contracts->contains(KeyOf<T>());
  }

  // The optional collaborator T: the scene binding, else the permanent one. Null, quietly,
  // when neither table holds T (or a getter yields null); null with a logged engine error
  // when the binding is broken (a destroyed object, a throwing getter, not a T).
  template <class T>
  static T* Find() {
    const Table* table = _contracts->contains(KeyOf<T>())            ? _contracts.get()
                         : _permanentContracts->contains(KeyOf<T>()) ? _permanentContracts.get()
                                                                     : nullptr;
    if (!table) return nullptr;
    T* bound = nullptr;
    TryIn<T>(*table, table == _permanentContracts.get(), bound);
    return bound;
  }

  // Throws std::runtime_error on failure. A getter may yield null.
  template <class T>
  static T* Resolve() {
    T* bound = nullptr;
    std::string why;
    if (!ResolveIn<T>(*_contracts, false, bound, why)) throw std::runtime_error(FailureMessage(typeid(T), why));
    return bound;
  }
  // Logs the failure as an engine error, then throws it.
  template <class T>
  static T* ResolvePermanent() {
    T* bound = nullptr;
    std::string why;
    if (!ResolveIn<T>(*_permanentContracts, true, bound, why)) {
      std::string message = FailureMessage(typeid(T), why);
      LogError(message);
      throw std::runtime_error(message);
    }
    return bound;
  }
  // On failure: bound is null, the failure is logged as an engine error, false.
  template <class T>
  static bool TryResolve(T*& bound) {
    return TryIn<T>(*_contracts, false, bound);
  }
  template <class T>
  static bool TryResolvePermanent(T*& bound) {
    return TryIn<T>(*_permanentContracts, true, bound);
  }

 private:
  using Table = std::unordered_map<ContractKey, BoundValue, ContractKey::Hash>;

  static Binding::Action AddTo(std::shared_ptr<Table> table);
  static std::string FailureMessage(const std::type_info& contract, const std::string& why);
  static std::string NotAnInstance(const std::type_info& bound, const std::type_info& contract);
  static void LogError(const std::string& message);

  template <class T>
  static bool TryIn(const Table& table, bool permanent, T*& bound) {
    std::string why;
    if (ResolveIn<T>(table, permanent, bound, why)) return true;
    bound = nullptr;
    LogError(FailureMessage(typeid(T), why));
    return false;
  }

  template <class T>
  static bool ResolveIn(const Table& table, bool permanent, T*& out, std::string& why) {
    out = nullptr;
    auto it = table.find(KeyOf<T>());
    if (it == table.end()) {
      why = permanent ? "no permanent binding" : "no scene binding";
      return false;
    }
    const BoundValue& value = it->second;
    if (!value.IsGetter()) {
      if (!value.Instance.Ptr) {
        why = "the bound instance is null";
        return false;
      }
      if (value.Life && (!value.Life->target || value.Life->destroyed)) {
        why = "object was destroyed";
        return false;
      }
      out = Cast<T>(value.Instance, why);
      return out != nullptr;
    }
    BoundObject candidate;
    try {
      candidate = value.Getter();
    } catch (const std::exception& e) {
      why = e.what();
      return false;
    } catch (...) {
      why = "the getter failed";
      return false;
    }
    if (!candidate.Ptr) return true;  // a getter may yield null
    out = Cast<T>(candidate, why);
    return out != nullptr;
  }

  // The candidate as T, or null with the reason when it is not an instance of T.
  // Engine objects are checked with dynamic_cast; other objects match their own type
  // or a base of it.
  template <class T>
  static T* Cast(const BoundObject& c, std::string& why) {
    if (*c.Type == typeid(T)) return static_cast<T*>(c.Ptr);
    if constexpr (std::is_class_v<T>) {
      if (c.Object) {
        if (T* t = dynamic_cast<T*>(c.Object)) return t;
        const engine::Object& object = *c.Object;
        why = NotAnInstance(typeid(object), typeid(T));
        return nullptr;
      }
    }
    try {
      c.Rethrow(c.Ptr);
    } catch (T* t) {
      return t;
    } catch (...) {
    }
    why = NotAnInstance(*c.Type, typeid(T));
    return nullptr;
  }

  static inline std::shared_ptr<Table> _contracts = std::make_shared<Table>();
  static inline std::shared_ptr<Table> _permanentContracts = std::make_shared<Table>();
};

}  // namespace taJect
