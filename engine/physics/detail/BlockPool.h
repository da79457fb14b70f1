// Objects of one type made in blocks, so that the ones made one after another lie one
// after another in memory: the per-body passes walk them in that order every step,
// sleepers included. A freed slot is reused by the next object made. The pool must
// outlive every object it made.
#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine::physics_detail {

template <class T, std::size_t BlockSize = 64>
class BlockPool {
 public:
  struct Deleter {
    BlockPool* pool = nullptr;
    void operator()(T* p) const {
      if (p) pool->Free(p);
    }
  };
  using Ptr = std::unique_ptr<T, Deleter>;

  BlockPool() = default;
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  template <class... Args>
  Ptr Make(Args&&... args) {
    if (_free.empty()) Grow();
    Slot* slot = _free.back();
    _free.pop_back();
    try {
      return Ptr(::new (static_cast<void*>(slot->bytes)) T(std::forward<Args>(args)...), Deleter{this});
    } catch (...) {
      _free.push_back(slot);
      throw;
    }
  }

 private:
  struct alignas(alignof(T) > 64 ? alignof(T) : 64) Slot {
    unsigned char bytes[sizeof(T)];
  };

  void Free(T* p) {
    p->~T();
    _free.push_back(reinterpret_cast<Slot*>(p));
  }
  void Grow() {
    _blocks.push_back(std::make_unique<Slot[]>(BlockSize));
    Slot* block = _blocks.back().get();
    for (std::size_t i = BlockSize; i-- > 0;) _free.push_back(&block[i]);  // first slot taken first
  }

  std::vector<std::unique_ptr<Slot[]>> _blocks;
  std::vector<Slot*> _free;
};

}  // namespace engine::physics_detail
