// Engine scene costs on the shipped content: one 10 ms update step and one frame
// (a step plus the actors' drawing transforms) with 100, 1,000 and 5,000 extra
// actors, and loading a scene; and one `Engine::update` step of a real headless
// engine with 5,000 actors of a fixed mix spread over the scene or piled on one spot
// (goal: 1 ms spread, timed by the thread's processor time); and the steps of a trap's burst of timed tasks, as one
// level event makes hundreds at once (goal: 1 ms for the slowest step). Run from the build folder, or set SKV_GAME_DIR
// to the folder that holds assets/.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <vector>

#include "ContentScenes.h"
#include "box2D/dynamics/B2World.h"
#include "platform/assets/Assets.h"
#include "scripts/levels/LevelToolkit.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/loader/Data.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/scenecontent/SceneContent.h"
#include "zorbyne/utils/Log.h"

namespace {

using benchcontent::gameDir;
using benchcontent::load;
using benchcontent::openGame;

constexpr std::int32_t kScene = 14;

std::unique_ptr<zorbyne::SceneContent> populated(std::int64_t n) {
  auto c = load(kScene);
  auto types = zorbyne::Data::get()->getAllActorTypes();
  for (std::int64_t i = 0; i < n; ++i) {
    auto& t = types[static_cast<std::size_t>(i) % types.size()];
    c->createActorOfType(t, static_cast<double>((i * 37) % 400), static_cast<double>((i * 11) % 200), 0);
  }
  return c;
}

void BM_UpdateStep(benchmark::State& state) {
  auto c = populated(state.range(0));
  for (auto _ : state) c->step(10);
  state.counters["actors"] = static_cast<double>(c->allActors.size());
}
BENCHMARK(BM_UpdateStep)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_Frame(benchmark::State& state) {
  auto c = populated(state.range(0));
  for (auto _ : state) {
    c->step(10);
    for (auto& [id, a] : c->allActors) a->updateDrawingMatrix();
  }
  state.counters["actors"] = static_cast<double>(c->allActors.size());
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_LoadScene(benchmark::State& state) {
  openGame();
  for (auto _ : state) {
    auto c = load(kScene);
    benchmark::DoNotOptimize(c.get());
  }
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMicrosecond);

// The actor mix of the engine-update benchmarks, named so that new content does not
// change what they measure: a dynamic body (Small Debris), a static one (Pack Ledge)
// and an actor of minimal physics (Pack Icon), none with behaviours. Taking every
// shipped type without behaviours, as this once did, let later content bring in
// large static and kinematic bodies that overlap the debris: the step became a
// physics pile of about 25,000 contacts instead of the actors' own step.
constexpr std::int32_t kSpreadTypes[] = {596, 9004, 9006};

double threadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}

// A headless engine on the shipped scene with `n` more actors of the mix above, in
// turn, spread over the whole scene or piled in view as in the steps above.
std::unique_ptr<gamekit::Game> engineWith(std::int64_t n, bool piled) {
  auto game = gamekit::Game::shipped(kScene);
  zorbyne::utils::Log::level = 1;
  auto& e = game->engine();
  std::vector<std::shared_ptr<zorbyne::models::actor::ActorType>> types;
  for (auto& t : zorbyne::Data::get()->getAllActorTypes())
    if (t && std::find(std::begin(kSpreadTypes), std::end(kSpreadTypes), t->ID) != std::end(kSpreadTypes) &&
        (!t->behaviorValues || t->behaviorValues->empty()))
      types.push_back(t);
  if (types.size() != std::size(kSpreadTypes)) return nullptr;
  const std::int64_t w = e.scene->sceneWidth, h = e.scene->sceneHeight;
  for (std::int64_t i = 0; i < n; ++i) {
    auto& t = types[static_cast<std::size_t>(i) % types.size()];
    const double x = static_cast<double>(piled ? (i * 37) % 400 : (i * 7919) % w);
    const double y = static_cast<double>(piled ? (i * 11) % 200 : (i * 104729) % h);
    e.content->createActorOfType(t, x, y, 0);
  }
  game->step(2);
  return game;
}

// Timed by this thread's processor time: the shared machine's other programs do
// not count.
void engineUpdate(benchmark::State& state, bool piled) {
  auto game = engineWith(state.range(0), piled);
  if (!game) return state.SkipWithError("the shipped content lacks an actor type of the mix");
  auto& e = game->engine();
  double total = 0;
  for (auto _ : state) {
    const double t0 = threadMs();
    e.update(10);
    total += threadMs() - t0;
  }
  // The figure beside the goal (1 ms a step, spread).
  state.counters["ms"] = total / static_cast<double>(state.iterations());
  state.counters["goal_ms"] = 1;
  state.counters["actors"] = static_cast<double>(e.content ? e.content->allActors.size() : 0);
  state.counters["contacts"] = e.world ? e.world->getContactCount() : 0;
}

void BM_EngineUpdateSpread(benchmark::State& state) { engineUpdate(state, false); }
// Every body in view stays awake: the physics step dominates.
BENCHMARK(BM_EngineUpdateSpread)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_EngineUpdatePiled(benchmark::State& state) { engineUpdate(state, true); }
BENCHMARK(BM_EngineUpdatePiled)->Arg(5000)->Unit(benchmark::kMillisecond);

// A whole frame of the engine's loop (update step, actor pass, drawing pass, the
// per-frame event), spread.
void BM_EngineFrameSpread(benchmark::State& state) {
  auto game = engineWith(state.range(0), false);
  if (!game) return state.SkipWithError("the shipped content lacks an actor type of the mix");
  for (auto _ : state) game->step(1);
  state.counters["actors"] = static_cast<double>(game->engine().content->allActors.size());
}
BENCHMARK(BM_EngineFrameSpread)->Arg(5000)->Unit(benchmark::kMillisecond);

// A trap's burst: `n` one-pixel steps made at once as step series of 224 at 200 a
// second, one series per block (as a level's trigger slides its blocks), then every
// engine step until the last step has run: two tasks of each series finish in each
// step while the rest wait. The slowest step of a burst (median over the bursts) and
// the mean beside the goal.
void BM_TaskBurst(benchmark::State& state) {
  auto game = gamekit::Game::shipped(kScene);
  zorbyne::utils::Log::level = 1;
  auto& e = game->engine();
  constexpr std::int32_t kSeries = 224;
  std::vector<zorbyne::models::Actor*> blocks;
  std::shared_ptr<zorbyne::models::actor::ActorType> type;
  for (auto& t : zorbyne::Data::get()->getAllActorTypes())
    if (t && t->ID == 600) type = t;
  for (std::int64_t i = 0; i < state.range(0) / kSeries; ++i)
    blocks.push_back(e.content->createActorOfType(type, static_cast<double>(i % 20) * 16, 40, 0));
  // Each burst's slowest step; the median of those leaves out the shared machine's
  // rare stalls.
  std::vector<double> slowest;
  double total = 0;
  std::int64_t steps = 0;
  for (auto _ : state) {
    // The scene's own tasks (the scene manager's) stay; the burst's all end.
    const std::size_t before = e.tasks->size();
    for (auto* block : blocks) scripts::glide(*block, scripts::RIGHT, kSeries, 200);
    double worst = 0;
    for (std::int32_t guard = 0; e.tasks->size() > before && guard < 10 * kSeries; ++guard) {
      const auto t0 = std::chrono::steady_clock::now();
      e.update(10);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      worst = std::max(worst, ms);
      total += ms;
      ++steps;
    }
    slowest.push_back(worst);
  }
  std::sort(slowest.begin(), slowest.end());
  state.counters["slowest_step_ms"] = slowest.empty() ? 0 : slowest[slowest.size() / 2];
  state.counters["mean_step_ms"] = steps ? total / static_cast<double>(steps) : 0;
  state.counters["goal_ms"] = 1;
  state.counters["tasks"] = static_cast<double>(blocks.size() * kSeries);
}
BENCHMARK(BM_TaskBurst)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
