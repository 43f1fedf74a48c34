#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace box2D::common {

// Objects of one type kept in blocks of kBlock slots and built one at a time in
// place: an object never moves, objects made one after another sit side by side
// in memory, and a new block is only allocated when every slot is taken. A
// released slot is reused by a later make(). What is still standing goes with
// the store.
template <class T, std::size_t kBlock = 64>
class B2BlockStore {
 public:
  B2BlockStore() = default;
  B2BlockStore(const B2BlockStore&) = delete;
  B2BlockStore& operator=(const B2BlockStore&) = delete;
  ~B2BlockStore() { clear(); }

  template <class... Args>
  T* make(Args&&... args) {
    void* at = nullptr;
    if (!free_.empty()) {
      at = free_.back();
      free_.pop_back();
    } else {
      if (used_ == blocks_.size() * kBlock) blocks_.push_back(std::make_unique<Slot[]>(kBlock));
      at = &blocks_[used_ / kBlock][used_ % kBlock];
      ++used_;
    }
    T* made = nullptr;
    try {
      made = new (at) T(std::forward<Args>(args)...);
    } catch (...) {
      free_.push_back(static_cast<Slot*>(at));
      throw;
    }
    ++live_;
    return made;
  }

  // Destroys the object; its slot waits for the next make().
  void release(T* object) {
    object->~T();
    free_.push_back(reinterpret_cast<Slot*>(object));
    --live_;
  }

  std::size_t size() const { return live_; }

  // Whether the pointer is an object of this store that has not been
  // released. Only compares addresses, so any pointer may be asked about.
  bool holds(const T* object) const {
    const auto at = reinterpret_cast<std::uintptr_t>(object);
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
      const auto first = reinterpret_cast<std::uintptr_t>(blocks_[b].get());
      if (at < first || at >= first + kBlock * sizeof(Slot) || (at - first) % sizeof(Slot) != 0) continue;
      const std::size_t i = b * kBlock + (at - first) / sizeof(Slot);
      const Slot* slot = &blocks_[b][(at - first) / sizeof(Slot)];
      return i < used_ && std::find(free_.begin(), free_.end(), slot) == free_.end();
    }
    return false;
  }

  // Destroys every object still standing and frees the blocks.
  void clear() {
    std::sort(free_.begin(), free_.end());
    for (std::size_t i = 0; i < used_; ++i) {
      Slot* slot = &blocks_[i / kBlock][i % kBlock];
      if (!std::binary_search(free_.begin(), free_.end(), slot)) reinterpret_cast<T*>(slot)->~T();
    }
    blocks_.clear();
    free_.clear();
    used_ = 0;
    live_ = 0;
  }

 private:
  struct alignas(alignof(std::max_align_t) > alignof(T) ? alignof(std::max_align_t) : alignof(T)) Slot {
    unsigned char bytes[sizeof(T)];
  };

  std::vector<std::unique_ptr<Slot[]>> blocks_;
  std::size_t used_ = 0;  // slots handed out so far, in order
  std::size_t live_ = 0;
  std::vector<Slot*> free_;
};

}  // namespace box2D::common
