// libFuzzer target over the store codec: any text either decodes or fails with a
// StoreError, and a decode holds at most StoreCodec::kHeapPerByte bytes of the heap per
// byte of text (beside a few kilobytes any decode takes). What decodes encodes (the
// writer never refuses what the reader took), and, for texts up to a megabyte, that
// encoding decodes with nothing left out and encodes to the same text again (the larger
// ones are the whole hostile saves, each run once within the time an input has).
// Then the game's load path end to end: the text as the save file, read by the store,
// its values handed over to the game as its load takes them, every other one dropped by
// the game's check as it drops the values it cannot use (from the game's values and the
// store's alike, in one pass: a save may hold half a million), and the first save after
// set from them; that holds at most StoreCodec::kLoadHeapPerByte bytes of the heap per
// byte, and the store gives the values back as they were handed over. The save files
// lie in a folder beside the target, made for each input and removed after it: the
// run leaves nothing behind in the system's temporary folder or the user's, and what a
// run killed in an input left goes with the next run (RunFolder.h).
#include <sanitizer/allocator_interface.h>
#include <stdlib.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunFolder.h"
#include "platform/store/SharedObject.h"
#include "platform/store/StoreCodec.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Trace.h"

using platform::store::SharedObject;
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
// What any load takes besides: the file's paths, the folder walks of a save and of the
// copy kept of a damaged file, the messages.
constexpr std::int64_t kLoadFixed = 256 << 10;

// The data folder of the run, beside the target and named by its process: the inputs
// are written there as the save.
const std::filesystem::path& dataFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path path = fuzzrun::runFolder(self.parent_path(), self.filename().string() + "-data-");
    platform::store::StoreFiles::setDataFolder(path);
    // What the store tells goes nowhere.
    runtime::setTraceOutput([](const std::string&, const runtime::CallSite&) {});
    runtime::logLevel() = runtime::LogLevel::Verbose;  // logged, so not told on standard error
    return path;
  }();
  return folder;
}

// Every other field, as both walk them in the same order.
struct EveryOther {
  bool drop = false;
  template <class Field>
  bool operator()(const Field&) {
    drop = !drop;
    return !drop;
  }
};

// The game's load and its first save on the text as the save file.
void loadAsTheGame(const std::string& text) {
  // The run's folder first: a path asked for before it would be the player's own save.
  const std::filesystem::path& folder = dataFolder();
  const std::filesystem::path file = platform::store::StoreFiles::pathFor("mySave");
  std::filesystem::create_directories(folder);
  std::ofstream(file, std::ios::binary) << text;
  SharedObject::purge();
  held = 0;
  peak = 0;
  counting = true;
  auto store = SharedObject::getLocal("mySave");
  runtime::MapRef taken = store->handOver();
  std::vector<SharedObject::Field> fields;
  if (taken) {
    taken->removeWhere(EveryOther{});
    store->data.removeWhere(EveryOther{});
    fields.reserve(taken->size());
    for (const auto& [name, value] : taken->entries()) fields.emplace_back(name, value);
    if (!store->stage(fields)) std::abort();  // what was handed over saves as it was
  }
  counting = false;
  const std::int64_t bound = static_cast<std::int64_t>(StoreCodec::kLoadHeapPerByte * text.size()) + kLoadFixed;
  if (peak > bound) {
    std::fprintf(stderr, "the load held %lld bytes of the heap for %zu bytes of save\n",
                 static_cast<long long>(peak.load()), text.size());
    std::abort();
  }
  if (taken && text.size() <= (std::size_t{1} << 20) &&
      StoreCodec::encode(*store->data.decoded()) != StoreCodec::encode(*taken))
    std::abort();
  fields.clear();
  taken.reset();
  SharedObject::purge();
  std::filesystem::remove_all(folder);
}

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
  loadAsTheGame(text);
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
