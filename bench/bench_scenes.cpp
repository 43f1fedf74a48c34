// The shipped game as a player feels it, in a real headless engine:
// - FrameAllocations: heap blocks taken per frame in a level after warm-up (goal 0),
//   those of operator new and, as malloc_blocks_per_frame, every block of the C heap
//   (which counts those too, and the C libraries' such as the Vorbis decoder's);
// - Switch*: the engine switching between real shipped scenes (a level reloaded as
//   after a death, a level to the next, the hub to a level), the slowest frame of
//   the switch beside one frame of 15.4 ms (goal: no frame lost), and the switch's
//   whole processor time; no drawing (bench_content's StartUpSwitchWindowed has the
//   windowed game's frames as the start-up scene goes on by itself);
// - PackDemoFrame: a behaviour pack demo scene driving itself (the controls menu, the
//   text entry, progression, a cutscene), from its first frame over a stretch of its
//   own timeline: the median frame's heap blocks (operator new) and processor time,
//   and the mean blocks (scene loads and scripted steps included). No goal of its own:
//   the per-frame cost of the pack's menus and cutscenes, beside one frame of 15.4 ms;
// - PackBehaviourFrame: what the demos leave out, in a small built scene of ten actors
//   each: cutscenes run to their end and left activated, Go to Point floating towards
//   a point it has not reached, Experience keeping its maps in a game attribute; heap
//   blocks and the median frame's processor time after warm-up;
// - RecyclingSoak: scenes that reuse recycled actors all the time, held for 100,000
//   frames: the heap the game holds after a warm-up of 1,000 frames and at the end
//   (goal: no growth): the particles demo 903, and level 123, where pieces rain down
//   at random columns, four a second, each recycled once it has fallen out.
// Times are the thread's processor time. Run from the build folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "support/gamekit/GameKit.h"
#include "support/measure/HeapCount.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/SoundChannel.h"
#include "zorbyne/utils/Log.h"

// Every block of the C heap, counted on the way to glibc's own allocator.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}

namespace {
std::atomic<std::size_t> mallocBlocks{0};
}  // namespace

extern "C" void* malloc(std::size_t size) noexcept {
  mallocBlocks.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
  mallocBlocks.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) noexcept {
  if (!p) mallocBlocks.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}

namespace {

double threadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}

void BM_FrameAllocations(benchmark::State& state) {
  auto game = gamekit::Game::shipped(static_cast<std::int32_t>(state.range(0)));
  zorbyne::utils::Log::level = 1;
  // The game without the test kit's records of messages and sounds.
  zorbyne::behavior::BehaviorManager::observer = nullptr;
  zorbyne::models::SoundChannel::observer = nullptr;
  game->step(300);  // warm-up
  constexpr int kFrames = 100;
  std::size_t blocks = 0, cBlocks = 0, frames = 0;
  for (auto _ : state) {
    const std::size_t before = heapcount::taken.load(), cBefore = mallocBlocks.load();
    game->step(kFrames);
    blocks += heapcount::taken.load() - before;
    cBlocks += mallocBlocks.load() - cBefore;
    frames += kFrames;
  }
  const auto perFrame = [&](std::size_t n) {
    return frames ? static_cast<double>(n) / static_cast<double>(frames) : 0;
  };
  state.counters["scene"] = static_cast<double>(state.range(0));
  state.counters["allocs_per_frame"] = perFrame(blocks);
  state.counters["malloc_blocks_per_frame"] = perFrame(cBlocks);
  state.counters["allocs_per_frame_goal"] = 0;
}
// The first level and a busy one.
BENCHMARK(BM_FrameAllocations)->Arg(14)->Arg(49)->Unit(benchmark::kMillisecond);

// From scene `from`, switched to `to` (the same scene: a reload, as after a death);
// the frames from the switch until the new scene runs.
void sceneSwitch(benchmark::State& state, std::int32_t from, std::int32_t to) {
  auto game = gamekit::Game::shipped(from);
  zorbyne::utils::Log::level = 1;
  auto& e = game->engine();
  std::vector<double> slowest, whole;
  int frames = 0;
  for (auto _ : state) {
    game->step(30);
    const double s0 = threadMs();
    e.switchScene(to);
    const double asked = threadMs() - s0;
    // The switch's frames: those until the scene is entered, and the new scene's
    // first frame.
    double worst = asked, total = asked;
    frames = 0;
    for (bool entered = false; frames < 500; ++frames) {
      entered = entered || !e.leave;
      const double t0 = threadMs();
      game->step(1);
      const double ms = threadMs() - t0;
      worst = std::max(worst, ms);
      total += ms;
      if (entered) break;
    }
    slowest.push_back(worst);
    whole.push_back(total);
    if (game->sceneID() != to) state.SkipWithError("the switch did not arrive");
    // Back where it began, untimed.
    if (from != to) {
      e.switchScene(from);
      game->step(60);
    }
  }
  std::sort(slowest.begin(), slowest.end());
  std::sort(whole.begin(), whole.end());
  state.counters["slowest_frame_ms"] = slowest.empty() ? 0 : slowest[slowest.size() / 2];
  state.counters["frame_ms"] = 1000.0 / 65;
  state.counters["switch_ms"] = whole.empty() ? 0 : whole[whole.size() / 2];
  state.counters["switch_frames"] = frames + 1;
}

// Scene, first frame counted, frames counted.
void BM_PackDemoFrame(benchmark::State& state) {
  const auto scene = static_cast<std::int32_t>(state.range(0));
  const auto from = static_cast<int>(state.range(1)), count = static_cast<int>(state.range(2));
  std::vector<double> blocks, ms;
  double total = 0;
  std::size_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = gamekit::Game::shipped(scene);
    zorbyne::utils::Log::level = 1;
    zorbyne::behavior::BehaviorManager::observer = nullptr;
    zorbyne::models::SoundChannel::observer = nullptr;
    game->step(from);
    state.ResumeTiming();
    for (int f = 0; f < count; ++f) {
      const std::size_t before = heapcount::taken.load();
      const double t0 = threadMs();
      game->step(1);
      ms.push_back(threadMs() - t0);
      const auto n = static_cast<double>(heapcount::taken.load() - before);
      blocks.push_back(n);
      total += n;
      ++frames;
    }
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  const auto median = [](std::vector<double>& v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["scene"] = scene;
  state.counters["allocs_median_frame"] = median(blocks);
  state.counters["allocs_per_frame"] = frames ? total / static_cast<double>(frames) : 0;
  state.counters["ms_median_frame"] = median(ms);
  state.counters["frame_ms"] = 1000.0 / 65;
}
// The controls menu open (905), the text entry's grid (906), the progression demo (908)
// and the events demo's cutscene to its end and after (909).
BENCHMARK(BM_PackDemoFrame)
    ->Args({905, 10, 500})
    ->Args({906, 10, 500})
    ->Args({908, 10, 500})
    ->Args({909, 10, 1500})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

enum class PackCase { FinishedCutscene, FloatingGoToPoint, KeptExperience };

std::unique_ptr<gamekit::Game> packCaseScene(PackCase c) {
  constexpr int ACTOR = 780, PLAYER = 781, COUNT = 10;
  gamekit::SceneBuilder s{1000, "Pack"};
  s.actorType(PLAYER).name("Hero").size(16, 16).group(0).ignoreGravity();
  s.place(PLAYER, 20, 20);
  auto& type = s.actorType(ACTOR).name("Host").size(16, 16).body("kinematic").ignoreGravity();
  if (c == PackCase::FinishedCutscene) {
    std::vector<gamekit::Value> lines;
    for (int i = 0; i < 20; ++i)
      lines.emplace_back("0|" + std::to_string(i) + ",0,Set Value,Line,[Global],-,Set," + std::to_string(i));
    type.behavior("scripts.Design_656_656_EventsManager",
                  {{"Events", gamekit::Value::list(lines)},
                   {"Trigger Mode", "Auto-Trigger"},
                   {"Player Group", gamekit::Value::typed("actorgroup", 0)}},
                  "Events Manager");
  } else if (c == PackCase::FloatingGoToPoint) {
    type.behavior("scripts.Design_660_660_GotoPoint", {{"Float After Points", true}}, "Go to Point");
  } else {
    type.behavior("scripts.Design_697_697_Experience", {{"Global Value", "Progress"}}, "Experience");
  }
  std::vector<gamekit::Placement> placed;
  for (int i = 0; i < COUNT; ++i) placed.push_back(s.place(ACTOR, 60 + 30 * i, 100));
  auto game = gamekit::Game::build(s);
  if (c == PackCase::FloatingGoToPoint)
    for (const auto& p : placed)
      game->actor(p)->say(
          "Go to Point", "_customBlock_GoToPoint",
          runtime::makeArray({runtime::Dynamic(100000.0), runtime::Dynamic(100000.0), runtime::Dynamic("1")}));
  return game;
}

void BM_PackBehaviourFrame(benchmark::State& state) {
  auto game = packCaseScene(static_cast<PackCase>(state.range(0)));
  zorbyne::utils::Log::level = 1;
  zorbyne::behavior::BehaviorManager::observer = nullptr;
  zorbyne::models::SoundChannel::observer = nullptr;
  game->step(60);  // warm-up: the cutscenes end
  std::vector<double> ms;
  std::size_t blocks = 0, frames = 0;
  for (auto _ : state) {
    const std::size_t before = heapcount::taken.load();
    const double t0 = threadMs();
    game->step(1);
    ms.push_back(threadMs() - t0);
    blocks += heapcount::taken.load() - before;
    ++frames;
  }
  std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(blocks) / static_cast<double>(frames) : 0;
  state.counters["ms_median_frame"] = ms.empty() ? 0 : ms[ms.size() / 2];
}
BENCHMARK(BM_PackBehaviourFrame)
    ->Arg(static_cast<int>(PackCase::FinishedCutscene))
    ->Arg(static_cast<int>(PackCase::FloatingGoToPoint))
    ->Arg(static_cast<int>(PackCase::KeptExperience))
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

void BM_RecyclingSoak(benchmark::State& state) {
  const auto scene = static_cast<std::int32_t>(state.range(0));
  constexpr int kWarmUp = 1000, kFrames = 100000;
  std::size_t start = 0, end = 0;
  for (auto _ : state) {
    gamekit::Options options;
    options.recordSteps = false;
    auto game = gamekit::Game::shipped(scene, options);
    zorbyne::utils::Log::level = 1;
    zorbyne::behavior::BehaviorManager::observer = nullptr;
    zorbyne::models::SoundChannel::observer = nullptr;
    for (int f = 0; f < kFrames; ++f) {
      if (f == kWarmUp) start = heapcount::held.load();
      game->step(1);
    }
    end = heapcount::held.load();
    if (game->sceneID() != scene) state.SkipWithError("the scene did not stay");
  }
  state.counters["scene"] = scene;
  state.counters["held_start_MB"] = static_cast<double>(start) / (1 << 20);
  state.counters["held_end_MB"] = static_cast<double>(end) / (1 << 20);
  state.counters["growth_KB"] = (static_cast<double>(end) - static_cast<double>(start)) / 1024;
  state.counters["growth_KB_goal"] = 0;
}
BENCHMARK(BM_RecyclingSoak)->Arg(903)->Arg(123)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SwitchReloadLevel(benchmark::State& state) { sceneSwitch(state, 14, 14); }
BENCHMARK(BM_SwitchReloadLevel)->Iterations(10)->Unit(benchmark::kMillisecond);
void BM_SwitchLevelToLevel(benchmark::State& state) { sceneSwitch(state, 14, 15); }
BENCHMARK(BM_SwitchLevelToLevel)->Iterations(10)->Unit(benchmark::kMillisecond);
void BM_SwitchHubToLevel(benchmark::State& state) { sceneSwitch(state, 49, 14); }
BENCHMARK(BM_SwitchHubToLevel)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
