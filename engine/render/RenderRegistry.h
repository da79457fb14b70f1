// The live, enabled render components of each kind (mesh renderers, cameras, lights),
// so the renderer never walks the whole scene. Components add themselves in OnEnable
// and leave in OnDisable; removal swaps the last one into the hole (constant time).
#pragma once
#include <vector>

namespace engine {

// A slot index that a copy does not inherit (a clone registers on its own).
struct RegistrySlot {
  int index = -1;
  RegistrySlot() = default;
  RegistrySlot(const RegistrySlot&) {}
  RegistrySlot& operator=(const RegistrySlot&) { return *this; }
};

template <class T>
class RenderRegistry {
 public:
  static const std::vector<T*>& Items() { return Storage(); }
  static void Add(T& item) {
    auto& v = Storage();
    if (item.Slot().index >= 0) return;
    item.Slot().index = static_cast<int>(v.size());
    v.push_back(&item);
  }
  static void Remove(T& item) {
    auto& v = Storage();
    int i = item.Slot().index;
    if (i < 0 || i >= static_cast<int>(v.size()) || v[i] != &item) return;
    v[i] = v.back();
    v[i]->Slot().index = i;
    v.pop_back();
    item.Slot().index = -1;
  }

 private:
  static std::vector<T*>& Storage() {
    static auto* s = new std::vector<T*>();  // outlives the world's objects at exit
    return *s;
  }
};

}  // namespace engine
