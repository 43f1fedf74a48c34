// libFuzzer target over the store codec: any text either decodes or fails with a
// StoreError, and a decode holds at most StoreCodec::kHeapPerByte bytes of the heap per
// byte of text (beside a few kilobytes any decode takes). What decodes encodes (the
// writer never refuses what the reader took), and, for texts up to a megabyte, that
// encoding decodes with nothing left out and encodes to the same text again (the larger
// ones are the whole hostile saves, each run once within the time an input has).
#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/store/StoreCodec.h"
#include "platform/store/StoreFiles.h"

using platform::store::StoreCodec;
using platform::store::StoreError;
using platform::store::StoreTooLarge;

namespace {

// The heap the decode holds, from its start, and the most it held.
std::atomic<bool> counting{false};
std::atomic<std::int64_t> held{0}, peak{0};

void onMalloc(const volatile void*, std::size_t size) {
  if (!counting) return;
  const std::int64_t now = held += static_cast<std::int64_t>(size);
  std::int64_t top = peak;
  while (now > top && !peak.compare_exchange_weak(top, now)) {
  }
}

void onFree(const volatile void* p) {
  if (!counting) return;
  held -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(const_cast<const void*>(p)));
}

const int hooks = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);

// What any decode takes whatever its size: the result's map, the error's text, the
// reports of values left out.
constexpr std::int64_t kFixed = 64 << 10;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  (void)hooks;
  const std::string text(reinterpret_cast<const char*>(data), size);
  runtime::MapRef decoded;
  held = 0;
  peak = 0;
  counting = true;
  try {
    decoded = StoreCodec::decode(text);
  } catch (const StoreError&) {
  }
  counting = false;
  const std::int64_t bound = static_cast<std::int64_t>(StoreCodec::kHeapPerByte * size) + kFixed;
  if (peak > bound) {
    std::fprintf(stderr, "decode held %lld bytes of the heap for %zu bytes of text\n",
                 static_cast<long long>(peak.load()), size);
    std::abort();
  }
  if (!decoded) return 0;
  std::string once;
  try {
    once = StoreCodec::encode(*decoded);
  } catch (const StoreTooLarge& e) {
    std::fprintf(stderr, "read but not written back: %s\n", e.what());
    std::abort();
  }
  if (size > (std::size_t{1} << 20)) return 0;
  StoreCodec::Dropped dropped;
  const std::string twice = StoreCodec::encode(*StoreCodec::decode(once, &dropped));
  if (once != twice || dropped.count != 0) std::abort();
  return 0;
}
