// The identity of a contract type: its std::type_index, with the hash worked out once
// per type so a lookup never hashes the type's name again.
#pragma once
#include <cstddef>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace taJect {

struct ContractKey {
  std::type_index Type;
  std::size_t HashCode;

  bool operator==(const ContractKey& o) const { return Type == o.Type; }
  struct Hash {
    std::size_t operator()(const ContractKey& k) const { return k.HashCode; }
  };
};

template <class T>
const ContractKey& KeyOf() {
  static const ContractKey key{std::type_index(typeid(T)), std::hash<std::type_index>{}(typeid(T))};
  return key;
}

// Namespace and class name with "." between them, e.g. "Game.Signals.SignalSystem".
std::string FullName(const std::type_info& type);
std::string FullName(const std::type_index& type);

}  // namespace taJect
