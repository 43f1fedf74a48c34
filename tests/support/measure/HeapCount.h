// The bytes a program holds from operator new, now and at most since a mark, and the
// blocks it has taken, for tests and benchmarks of memory use. Include it in exactly
// one source file of a program: it replaces the global operator new and delete of
// that program.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace heapcount {

inline std::atomic<std::size_t> held{0};
inline std::atomic<std::size_t> peak{0};
// Blocks taken since the program began.
inline std::atomic<std::size_t> taken{0};

// Starts a new peak from what is held now.
inline void mark() { peak.store(held.load()); }

// Sizes ride in a header in front of each block, kept at the largest alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);

inline void noteTaken(std::size_t size) {
  taken.fetch_add(1);
  const std::size_t now = held.fetch_add(size) + size;
  std::size_t top = peak.load();
  while (now > top && !peak.compare_exchange_weak(top, now)) {
  }
}

inline void* take(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (!block) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(block) = size;
  noteTaken(size);
  return block + kHeader;
}

inline void give(void* p, std::size_t header = kHeader) noexcept {
  if (!p) return;
  auto* block = static_cast<unsigned char*>(p) - header;
  held.fetch_sub(*reinterpret_cast<std::size_t*>(block));
  std::free(block);
}

// Over-aligned blocks (the physics' contact pool) keep their header one alignment
// wide, so the block after it stays aligned.
inline std::size_t headerFor(std::align_val_t align) { return std::max(kHeader, static_cast<std::size_t>(align)); }

inline void* takeAligned(std::size_t size, std::align_val_t align) {
  const std::size_t header = headerFor(align), a = static_cast<std::size_t>(align);
  auto* block = static_cast<unsigned char*>(std::aligned_alloc(a, (size + header + a - 1) / a * a));
  if (!block) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(block) = size;
  noteTaken(size);
  return block + header;
}

}  // namespace heapcount

void* operator new(std::size_t size) { return heapcount::take(size); }
void* operator new[](std::size_t size) { return heapcount::take(size); }
void operator delete(void* p) noexcept { heapcount::give(p); }
void operator delete[](void* p) noexcept { heapcount::give(p); }
void operator delete(void* p, std::size_t) noexcept { heapcount::give(p); }
void operator delete[](void* p, std::size_t) noexcept { heapcount::give(p); }
void* operator new(std::size_t size, std::align_val_t a) { return heapcount::takeAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return heapcount::takeAligned(size, a); }
void operator delete(void* p, std::align_val_t a) noexcept { heapcount::give(p, heapcount::headerFor(a)); }
void operator delete[](void* p, std::align_val_t a) noexcept { heapcount::give(p, heapcount::headerFor(a)); }
void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { heapcount::give(p, heapcount::headerFor(a)); }
void operator delete[](void* p, std::size_t, std::align_val_t a) noexcept {
  heapcount::give(p, heapcount::headerFor(a));
}
