// Mixing cost: 32 playing voices (the engine's channel count), preloaded and
// streamed, reported as CPU time per second of audio.
#include <benchmark/benchmark.h>

#include <cmath>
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
  for (int v = 0; v < 32; ++v)
    mixer.start(v % 2 ? b : a, 0, 1000000, 0.8, (v % 5 - 2) * 0.4);
  std::vector<float> out(2 * kBlock);
  for (auto _ : state) {
    mixer.render(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  const double audioSeconds = static_cast<double>(state.iterations()) * kBlock / kRate;
  state.counters["voices"] = mixer.activeVoices();
  // CPU seconds spent per second of mixed audio (1.0 would be real time on one core).
  state.counters["cpu_per_audio_s"] = benchmark::Counter(
      audioSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_Mix32Voices)->Arg(44100)->Arg(22050)->UseRealTime();

}  // namespace
