// The shared-object store on big saves: writing and reading back a save of 100,000
// keys through its file (goal: 100 ms for both), the encoding and decoding alone, the
// memory a decode takes on hostile shapes as large as a save may be
// (StoreCodec::kMaxBytes), as a multiple of the text, and the shipped start-up on a
// hostile save of each shape as large as the game keeps one (kMaxBytes - kRoomToGrow,
// less 64 KiB for the game's own values): the most the heap held beyond the same start
// without it, its load, its check and the first level's save included, as a multiple
// of the save beside its bound (StoreCodec::kLoadHeapPerByte), and the start's
// processor time beside its goal (a second: linear in the save). And the same start on
// the hostile saves that the start takes apart key by key, each as large as a save may
// be (64 bytes under kMaxBytes, so refused for leaving no room to grow: half a million
// keys, or two thirds of a million empty maps) or as the game keeps one (values of
// hundreds of thousands of the game's names that it cannot use, each dropped). And the
// same start on a save of as many keys chosen to collide under std::hash as a save may
// hold, and as the game keeps (CollidingKeys), beside one of as many plain keys of the
// same lengths: its time beside the plain one's and the goals. Run from the build folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/SharedObject.h"
#include "platform/store/StoreCodec.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Trace.h"
#include "support/gamekit/GameKit.h"
#include "support/measure/CollidingKeys.h"
#include "support/measure/HeapCount.h"
#include "zorbyne/utils/Utils.h"

namespace {

namespace fs = std::filesystem;
using platform::store::SharedObject;
using platform::store::StoreCodec;
using platform::store::StoreFiles;
using runtime::Dynamic;

constexpr int kKeys = 100000;

// Door states, counters, times and names, as a long-played game with a pack would keep.
runtime::MapRef bigSave() {
  auto data = runtime::makeMap();
  for (int i = 0; i < kKeys; ++i) {
    const std::string key = "Door_" + std::to_string(i);
    switch (i % 4) {
      case 0: data->set(key, i % 3 == 0); break;
      case 1: data->set(key, i); break;
      case 2: data->set(key, i * 0.125); break;
      default: data->set(key, "Scene_" + std::to_string(i % 250)); break;
    }
  }
  return data;
}

class DataFolder {
 public:
  // In the temporary folder, or under `base` when given.
  explicit DataFolder(const fs::path& base = fs::temp_directory_path()) {
    std::string pattern = (base / "skv-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    path_ = pattern;
    StoreFiles::setDataFolder(path_);
    SharedObject::purge();
  }
  ~DataFolder() {
    SharedObject::purge();
    StoreFiles::setDataFolder({});
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }

 private:
  fs::path path_;
};

// This thread's processor time in ms: on a shared machine the wall clock also counts
// the time other programs held the processor.
double threadMs() {
  timespec ts{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// One save (encode, write, sync, rename) and the next start's read of it, by the
// wall clock (ms, goal 100) and by this thread's processor time (cpu_ms).
void BM_SaveAndLoad100kKeys(benchmark::State& state) {
  DataFolder folder;
  runtime::MapRef data = bigSave();
  double save = 0, load = 0, cpu = 0;
  std::size_t bytes = 0;
  auto since = [](std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
  };
  auto so = SharedObject::getLocal("mySave");
  so->data = data;
  for (auto _ : state) {
    auto t = std::chrono::steady_clock::now();
    double c = threadMs();
    so->flush();
    save += since(t);
    cpu += threadMs() - c;
    SharedObject::purge();
    t = std::chrono::steady_clock::now();
    c = threadMs();
    auto back = SharedObject::getLocal("mySave");
    load += since(t);
    cpu += threadMs() - c;
    if (back->data->size() != static_cast<std::size_t>(kKeys)) state.SkipWithError("keys lost");
    bytes = fs::file_size(back->file());
    SharedObject::purge();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["save_ms"] = save / n;
  state.counters["load_ms"] = load / n;
  state.counters["ms"] = (save + load) / n;
  state.counters["cpu_ms"] = cpu / n;
  state.counters["goal_ms"] = 100;
  state.counters["file_MB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_SaveAndLoad100kKeys)->Unit(benchmark::kMillisecond)->MinTime(2);

// The save the game makes at each death or level: a few dozen values, flushed through
// the whole way of a save (the folder's checks, the temporary file, its sync and rename,
// what earlier saves left beside it), by this thread's processor time (cpu_us, goal
// 100 us) and the wall clock (us). In memory (/dev/shm where there is one): on a disk
// the file system's own work for the sync and the new file takes ten times the rest.
void BM_SaveOfAPlayedGame(benchmark::State& state) {
  std::error_code ec;
  DataFolder folder(fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path());
  auto so = SharedObject::getLocal("mySave");
  for (int i = 0; i < 40; ++i) so->data->set("Level_" + std::to_string(i), i * 3);
  so->data->set("Deaths_Total", 0);
  double cpu = 0, wall = 0;
  int deaths = 0;
  for (auto _ : state) {
    so->data->set("Deaths_Total", ++deaths);
    const auto t = std::chrono::steady_clock::now();
    const double c = threadMs();
    so->flush();
    cpu += threadMs() - c;
    wall += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["cpu_us"] = cpu * 1e3 / n;
  state.counters["us"] = wall / n;
  state.counters["goal_cpu_us"] = 100;
}
BENCHMARK(BM_SaveOfAPlayedGame)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_Encode100kKeys(benchmark::State& state) {
  runtime::MapRef data = bigSave();
  for (auto _ : state) benchmark::DoNotOptimize(StoreCodec::encode(*data));
}
BENCHMARK(BM_Encode100kKeys)->Unit(benchmark::kMillisecond);

void BM_Decode100kKeys(benchmark::State& state) {
  const std::string text = StoreCodec::encode(*bigSave());
  for (auto _ : state) benchmark::DoNotOptimize(StoreCodec::decode(text));
}
BENCHMARK(BM_Decode100kKeys)->Unit(benchmark::kMillisecond);

// A save text of `piece` repeated to just under the bound, in a list or as keys.
std::string hostile(const std::string& name) {
  const std::string head = R"({"format":"skarnveil-store","version":1,"data":{"l":)";
  std::string out = head + (name == "keys" ? "{" : "[");
  for (int i = 0; out.size() < StoreCodec::kMaxBytes - 64; ++i) {
    if (i > 0) out += ',';
    if (name == "numbers") out += '1';
    if (name == "small_maps") out += R"({"a":1})";
    if (name == "empty_maps") out += "{}";
    if (name == "keys") out += "\"k" + std::to_string(i) + "\":1";
    if (name == "texts") out += '"' + std::string(100, 'x') + '"';
  }
  return out + (name == "keys" ? "}" : "]") + "}}";
}

// Held: what the decoded values take; peak: the most the decode held at once.
void decodeMemory(benchmark::State& state, const std::string& shape) {
  const std::string text = hostile(shape);
  std::size_t held = 0, peak = 0;
  for (auto _ : state) {
    const std::size_t before = heapcount::held;
    heapcount::mark();
    runtime::MapRef data = StoreCodec::decode(text);
    held = heapcount::held - before;
    peak = heapcount::peak - before;
  }
  state.counters["text_MB"] = static_cast<double>(text.size()) / (1 << 20);
  state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
  state.counters["peak_x_text"] = static_cast<double>(peak) / static_cast<double>(text.size());
  state.counters["held_x_text"] = static_cast<double>(held) / static_cast<double>(text.size());
}
BENCHMARK_CAPTURE(decodeMemory, numbers, "numbers")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(decodeMemory, small_maps, "small_maps")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(decodeMemory, empty_maps, "empty_maps")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(decodeMemory, keys, "keys")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(decodeMemory, texts, "texts")->Unit(benchmark::kMillisecond)->Iterations(1);

// The largest save the game keeps, and the largest it reads.
constexpr std::size_t kKeptSave = StoreCodec::kMaxBytes - StoreCodec::kRoomToGrow - (64 << 10);
constexpr std::size_t kLargestSave = StoreCodec::kMaxBytes - 64;

// A save of about `size` bytes, of `piece` repeated in one list, or as keys of the data
// record itself: "k<i>" to 1, to its own number or to an empty map, or "World_<i>" to
// a number (a flag the game cannot use). No "First_Time_Playing": the start goes on to
// the first level, which saves.
std::string hostileSave(const std::string& shape, std::size_t size = kKeptSave) {
  const bool keys = shape.starts_with("keys") || shape == "flags_of_numbers";
  std::string out = R"({"format":"skarnveil-store","version":1,"data":)";
  out += keys ? "{" : R"({"l":[)";
  for (int i = 0; out.size() < size; ++i) {
    if (i > 0) out += ',';
    const std::string key = "\"k" + std::to_string(i) + "\":";
    if (shape == "empty_lists") out += "[]";
    if (shape == "empty_maps") out += "{}";
    if (shape == "nested_lists") out += "[[0]]";
    if (shape == "small_maps") out += R"({"a":1})";
    if (shape == "keys") out += key + "1";
    if (shape == "keys_of_numbers") out += key + std::to_string(i);
    if (shape == "keys_of_empty_maps") out += key + "{}";
    if (shape == "flags_of_numbers") out += "\"World_" + std::to_string(i) + "\":0";
    if (shape == "texts") out += '"' + std::string(100, 'x') + '"';
  }
  return out + (keys ? "}}" : "]}}");
}

struct Start {
  std::size_t peak = 0;  // beyond what the game held before its first step
  double ms = 0;         // this thread's processor time
  bool saved = false;
};

// One second of the shipped start-up scene, on the save when one is given.
Start runStart(const std::string* save) {
  gamekit::Options options;
  options.recordSteps = false;
  auto game = gamekit::Game::shipped(61, options);
  if (save) {
    std::FILE* f = std::fopen(StoreFiles::pathFor("mySave", zorbyne::utils::Utils::localSavePath).c_str(), "wb");
    std::fwrite(save->data(), 1, save->size(), f);
    std::fclose(f);
  }
  Start s;
  const std::size_t before = heapcount::held;
  heapcount::mark();
  const double c = threadMs();
  game->step(100);
  s.ms = threadMs() - c;
  s.peak = heapcount::peak - before;
  s.saved = game->saved() != nullptr;
  return s;
}

void startMemory(benchmark::State& state, const std::string& shape, std::size_t size = kKeptSave) {
  const std::string save = hostileSave(shape, size);
  Start plain, hostile;
  for (auto _ : state) {
    plain = runStart(nullptr);
    hostile = runStart(&save);
  }
  if (!hostile.saved) state.SkipWithError("the first level did not save");
  const double extra = static_cast<double>(hostile.peak > plain.peak ? hostile.peak - plain.peak : 0);
  state.counters["save_MB"] = static_cast<double>(save.size()) / (1 << 20);
  state.counters["peak_MB"] = extra / (1 << 20);
  state.counters["peak_x_save"] = extra / static_cast<double>(save.size());
  state.counters["bound_x_save"] = static_cast<double>(StoreCodec::kLoadHeapPerByte);
  state.counters["start_ms"] = hostile.ms;
  state.counters["goal_ms"] = 1000;
  state.counters["plain_start_ms"] = plain.ms;
}
BENCHMARK_CAPTURE(startMemory, empty_lists, "empty_lists")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(startMemory, empty_maps, "empty_maps")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(startMemory, nested_lists, "nested_lists")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(startMemory, small_maps, "small_maps")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(startMemory, keys, "keys")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(startMemory, texts, "texts")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(startMemory, flags_of_numbers, "flags_of_numbers")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(startMemory, keys_of_numbers_at_bound, "keys_of_numbers", kLargestSave)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(startMemory, keys_of_empty_maps_at_bound, "keys_of_empty_maps", kLargestSave)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(startMemory, flags_of_numbers_at_bound, "flags_of_numbers", kLargestSave)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A save of the keys, each to 1, as many as fit in `size` bytes.
struct KeysSave {
  std::string text;
  std::size_t keys = 0;
};
KeysSave saveOfKeys(const std::vector<std::string>& keys, std::size_t size) {
  KeysSave save{R"({"format":"skarnveil-store","version":1,"data":{)"};
  for (const std::string& key : keys) {
    const std::size_t entry = (save.keys > 0 ? 1 : 0) + key.size() + 4;
    if (save.text.size() + entry + 2 > size) break;
    if (save.keys++ > 0) save.text += ',';
    save.text += '"' + key + "\":1";
  }
  save.text += "}}";
  return save;
}

// As many colliding keys as a save of `size` holds, beside as many plain ones: the start
// costs what the plain keys' does, linear in the save, whatever keys it is given. At the
// bound the save is taken apart and refused for leaving no room to grow; as large as the
// game keeps one, it is handed to the game and saved again.
void collidingKeysStart(benchmark::State& state, std::size_t size) {
  // More than fit (each takes more than 10 bytes): as many as do are taken.
  const KeysSave colliding = saveOfKeys(testsupport::CollidingKeys::colliding(size / 10), size);
  const KeysSave plain = saveOfKeys(testsupport::CollidingKeys::plain(colliding.keys), size);
  Start none, plainStart, hostile;
  for (auto _ : state) {
    none = runStart(nullptr);
    plainStart = runStart(&plain.text);
    hostile = runStart(&colliding.text);
  }
  if (!hostile.saved || !plainStart.saved) state.SkipWithError("the first level did not save");
  const double extra = static_cast<double>(hostile.peak > none.peak ? hostile.peak - none.peak : 0);
  state.counters["keys"] = static_cast<double>(colliding.keys);
  state.counters["save_MB"] = static_cast<double>(colliding.text.size()) / (1 << 20);
  state.counters["peak_x_save"] = extra / static_cast<double>(colliding.text.size());
  state.counters["bound_x_save"] = static_cast<double>(StoreCodec::kLoadHeapPerByte);
  state.counters["start_ms"] = hostile.ms;
  state.counters["plain_keys_start_ms"] = plainStart.ms;
  state.counters["x_plain"] = hostile.ms / plainStart.ms;
  state.counters["goal_x_plain"] = 2;
  state.counters["goal_ms"] = 1000;
}
BENCHMARK_CAPTURE(collidingKeysStart, at_bound, kLargestSave)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(collidingKeysStart, as_kept, kKeptSave)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
