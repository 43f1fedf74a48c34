#pragma once
// Gives the pages of freed heap blocks back to the system: the allocator keeps
// them in holes between blocks still held unless asked.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define SKV_OWN_HEAP_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKV_OWN_HEAP_ALLOCATOR 1
#endif
#endif

namespace platform {

inline void returnFreedMemory() {
  // Under the address sanitizer its allocator holds the heap, and glibc's, never
  // set up, crashes when asked to trim from a second thread.
#if defined(__GLIBC__) && !defined(SKV_OWN_HEAP_ALLOCATOR)
  malloc_trim(0);
#endif
}

// Big blocks (decoded pictures, the driver's copies of textures) get pages of their
// own, given back when freed: glibc otherwise raises its threshold once the first is
// freed and puts later ones in the heap, whose holes keep their pages.
inline void mapBigBlocksApart() {
#if defined(__GLIBC__) && !defined(SKV_OWN_HEAP_ALLOCATOR)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace platform
