// Cost of one manager step with many running tweens, and of each easing curve.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "zorbyne/utils/motion/Easing.h"
#include "zorbyne/utils/motion/TweenFloat2.h"
#include "zorbyne/utils/motion/TweenManager.h"

using namespace zorbyne::utils::motion;

// The manager's state is static, so it is reset on entry and again at the end, keeping one run's
// tweens out of the next.
static void BM_TweenStep(benchmark::State& state) {
  TweenManager::resetStatics();
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<std::unique_ptr<TweenFloat2>> tweens;
  double sink = 0;
  for (std::size_t i = 0; i < n; ++i) {
    auto t = std::make_unique<TweenFloat2>();
    TweenFloat2* raw = t.get();
    const EasingFunction* e = Easing::all()[i % Easing::COUNT];
    // Restart from its own completion, so the list stays full.
    t->doOnUpdate(callback([raw, &sink] { sink += raw->value1; }));
    // The raw pointer stays valid when the owning unique_ptr moves into the vector, since the
    // tween itself does not move.
    t->doOnComplete(callback([raw, e] { raw->tween(0, 100, 0, 50, e, 1000); }));
    // Durations run from 1000 (i = 0) to 1960 (i = 96), then repeat from i = 97, so the first
    // completions are spread over many steps.
    t->tween(0, 100, 0, 50, e, 1000 + static_cast<std::int32_t>(i % 97) * 10);
    tweens.push_back(std::move(t));
  }
  for (auto _ : state) {
    TweenManager::update(10);
  }
  benchmark::DoNotOptimize(sink);
  // One item is one tween in one step.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
  state.counters["tweens"] = static_cast<double>(TweenManager::activeObjects().size());
  tweens.clear();
  TweenManager::resetStatics();
}
BENCHMARK(BM_TweenStep)->Arg(100)->Arg(1000)->Arg(10000);

static void BM_EasingApply(benchmark::State& state) {
  const auto index = static_cast<std::size_t>(state.range(0));
  const EasingFunction* e = Easing::all()[index];
  state.SetLabel(std::string(Easing::names()[index]));
  double t = 0;
  double sum = 0;
  for (auto _ : state) {
    sum += e->apply(t);
    t += 0.001;
    // Wraps the input so that the curve is sampled across 0 to 1.
    if (t > 1) t = 0;
  }
  benchmark::DoNotOptimize(sum);
}
// DenseRange includes both ends, hence COUNT - 1.
BENCHMARK(BM_EasingApply)->DenseRange(0, static_cast<int>(Easing::COUNT) - 1);
