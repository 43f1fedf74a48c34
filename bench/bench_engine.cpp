// Engine scene costs on the shipped content: one 10 ms update step and one frame
// (a step plus the actors' drawing transforms) with 100, 1,000 and 5,000 extra
// actors, and loading a scene. Run from the build folder, or set SKV_GAME_DIR to the
// folder that holds assets/.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "ContentScenes.h"
#include "platform/assets/Assets.h"
#include "zorbyne/Data.h"
#include "zorbyne/SceneContent.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/actor/ActorType.h"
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

}  // namespace
