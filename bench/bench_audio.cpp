// Mixing cost: 32 playing voices (the engine's channel count), preloaded, at the
// output rate (no resampling) and at half of it; reported as the share of one
// core the mix takes, by this thread's CPU clock, beside its goal (1%).
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <vector>

#include "platform/audio/AudioBuffer.h"
#include "platform/audio/Mixer.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 1024;

std::shared_ptr<platform::AudioBuffer> tone(int channels, double seconds) {
  const int frames = static_cast<int>(kRate * seconds);
  std::vector<float> s(static_cast<size_t>(frames * channels));
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s[static_cast<size_t>(i * channels + c)] =
          static_cast<float>(0.5 * std::sin(2 * M_PI * (220 + 110 * c) * i / kRate));
  return platform::AudioBuffer::fromSamples(std::move(s), channels, kRate);
}

// state.range(0): source rate (44100 plays 1:1, 22050 resamples).
void BM_Mix32Voices(benchmark::State& state) {
  const int srcRate = static_cast<int>(state.range(0));
  platform::audio::Mixer mixer(kRate);
  std::vector<float> mono(static_cast<size_t>(srcRate * 2), 0.25f);
  auto a = platform::AudioBuffer::fromSamples(mono, 1, srcRate);
  auto b = tone(2, 2.0);
  for (int v = 0; v < 32; ++v) mixer.start(v % 2 ? b : a, 0, 1000000, 0.8, (v % 5 - 2) * 0.4);
  std::vector<float> out(2 * kBlock);
  timespec t0{}, t1{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
  for (auto _ : state) {
    mixer.render(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
  const double cpu = static_cast<double>(t1.tv_sec - t0.tv_sec) + 1e-9 * static_cast<double>(t1.tv_nsec - t0.tv_nsec);
  const double audioSeconds = static_cast<double>(state.iterations()) * kBlock / kRate;
  state.counters["voices"] = mixer.activeVoices();
  state.counters["core_percent"] = 100.0 * cpu / audioSeconds;
  state.counters["core_percent_goal"] = 1;
  state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_Mix32Voices)->Arg(44100)->Arg(22050)->UseRealTime();

}  // namespace
