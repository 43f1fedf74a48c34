#pragma once
// The software mixer behind every audio device: a fixed set of voices summed
// to stereo float with a peak limiter, so a full mix never clips or wraps.
// render() and advance() run on the device's side; the other calls run on the
// game thread while the device is locked.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioBuffer.h"

namespace platform::audio {

class Mixer {
 public:
  static constexpr int kDefaultVoices = 64;  // the engine's 32 channels with room for overlaps

  explicit Mixer(int outputRate, int maxVoices = kDefaultVoices);
  ~Mixer();

  int outputRate() const { return rate_; }
  int maxVoices() const { return static_cast<int>(voices_.size()); }
  int activeVoices() const;

  // Stereo interleaved output of `frames` frames, overwritten.
  void render(float* out, int frames);
  // Moves every voice on by `frames` output frames without producing sound.
  void advance(int64_t frames);

  // A new voice; -1 when the buffer is unusable or no voice is free. A
  // streamed buffer plays through `decoder` when one is given (opened and put
  // at startFrame() beforehand, away from the device lock), else one opened here.
  int start(std::shared_ptr<AudioBuffer> buffer, double startMs, int loops, double volume, double pan,
            std::unique_ptr<StreamDecoder> decoder = nullptr);
  // The source frame a playback from `startMs` begins at.
  static int64_t startFrame(const AudioBuffer& buffer, double startMs);
  void stop(int voice);
  void setGains(int voice, double volume, double pan);
  // Milliseconds into the sound of the current repetition.
  double positionMs(int voice) const;

  struct Finished {
    int voice;
    double positionMs;  // where it ended
  };
  // Voices that reached their end since the last call, freed for reuse.
  void takeFinished(std::vector<Finished>& out);

  // Current gain of the limiter (1 when idle).
  float limiterGain() const { return limiterGain_; }

 private:
  struct Voice;
  void mixVoice(Voice& v, float* out, int frames);
  bool fetch(Voice& v, int64_t index, float& l, float& r, float& l1, float& r1);
  void endReached(Voice& v);
  void release(Voice& v);

  int rate_;
  std::vector<std::unique_ptr<Voice>> voices_;
  std::vector<float> scratch_;
  float limiterGain_ = 1.0f;
};

}  // namespace platform::audio
