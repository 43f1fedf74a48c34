/*
 * Adds playing voices into interleaved stereo and then limits the sum, each voice sitting in a
 * slot that goes from Free to Playing to Finished and back. start() fills a slot; render() clears
 * the output and lets mixVoice() add the playing voices, reading preloaded samples directly and
 * streamed ones through fetch(). When a position reaches the end, in render(), advance() or
 * start(), endReached() either wraps it for a loop or marks the voice Finished. A Finished slot
 * stays taken until takeFinished() reports it or stop() clears it, so ends have to be collected
 * for slots to be reused.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::audio {

namespace {
constexpr int kChunkFrames = 4096;  // frames decoded per read of a streamed voice
constexpr int kLimiterBlock = 64;   // frames per limiter gain decision
constexpr double kReleaseSeconds = 0.1;
}  // namespace

struct Mixer::Voice {
  enum class State { Free, Playing, Finished } state = State::Free;
  // Shared ownership keeps the samples behind data alive for the whole playback, even if the
  // caller lets go of its buffer.
  std::shared_ptr<AudioBuffer> buffer;
  const float* data = nullptr;  // whole PCM, or null for a stream
  int channels = 1;
  int64_t frames = 0;
  double srcRate = 44100;
  // Source frames per output frame: a 22050 Hz sound on a 44100 Hz output has step 0.5.
  double step = 1;
  std::unique_ptr<StreamDecoder> decoder;
  std::vector<float> chunk;
  int64_t chunkStart = 0;
  int64_t chunkLen = 0;
  // The source frame the decoder's next read will give; fetch() seeks only when this is not the
  // frame it needs.
  int64_t decoderPos = 0;
  double pos = 0;
  double startFrame = 0;
  int64_t loopsLeft = 0;
  float gainL = 1, gainR = 1;
  double endMs = 0;
};

Mixer::Mixer(int outputRate, int maxVoices) : rate_(outputRate > 0 ? outputRate : 44100) {
  voices_.reserve(static_cast<size_t>(std::max(1, maxVoices)));
  for (int i = 0; i < std::max(1, maxVoices); ++i) voices_.push_back(std::make_unique<Voice>());
}

Mixer::~Mixer() = default;

int Mixer::activeVoices() const {
  int n = 0;
  for (const auto& v : voices_) n += v->state == Voice::State::Playing;
  return n;
}

// Pan only lowers the opposite side: volume 0.8 with pan 0.5 gives left 0.4 and right 0.8, and the
// centre leaves both at full volume. Volume above 1 is let through and left to the limiter.
static void gainsFor(double volume, double pan, float& gl, float& gr) {
  if (!(volume >= 0) || !std::isfinite(volume)) volume = 0;  // NaN, infinite, negative: silent
  if (std::isnan(pan)) pan = 0;
  pan = std::clamp(pan, -1.0, 1.0);
  gl = static_cast<float>(volume * (pan > 0 ? 1 - pan : 1));
  gr = static_cast<float>(volume * (pan < 0 ? 1 + pan : 1));
}

int64_t Mixer::startFrame(const AudioBuffer& buffer, double startMs) {
  // Written as a negation so that NaN also starts at frame 0.
  if (!(startMs > 0)) return 0;
  double f = std::floor(startMs * buffer.sampleRate() / 1000.0);
  // Compared as doubles before the cast, so a huge or infinite start time becomes the frame count
  // instead of overflowing int64_t. 1500 ms at 44100 Hz gives frame 66150.
  return f >= static_cast<double>(buffer.frames()) ? buffer.frames() : static_cast<int64_t>(f);
}

int Mixer::start(std::shared_ptr<AudioBuffer> buffer, double startMs, int loops, double volume, double pan,
                 std::unique_ptr<StreamDecoder> decoder) {
  if (!buffer || buffer->frames() <= 0 || buffer->channels() <= 0 || buffer->sampleRate() <= 0) return -1;
  int index = -1;
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i]->state == Voice::State::Free) {
      index = static_cast<int>(i);
      break;
    }
  if (index < 0) return -1;
  Voice& v = *voices_[static_cast<size_t>(index)];
  const int64_t first = startFrame(*buffer, startMs);
  int64_t decoderPos = first;
  if (buffer->streaming() && !decoder) {
    // Opened before the slot is touched, so a failure leaves the voice free. This decoder stands
    // at frame 0 whatever startMs says, and fetch() makes any seek when the first frame is read.
    decoder = buffer->stream()->openDecoder();
    if (!decoder) return -1;
    decoderPos = 0;
  }
  release(v);
  v.decoderPos = decoderPos;
  v.decoder = std::move(decoder);
  v.data = buffer->streaming() ? nullptr : buffer->samples().data();
  v.channels = buffer->channels();
  v.frames = buffer->frames();
  v.srcRate = buffer->sampleRate();
  v.step = v.srcRate / rate_;
  v.buffer = std::move(buffer);
  v.startFrame = static_cast<double>(first);
  v.pos = v.startFrame;
  v.loopsLeft = std::max(0, loops);
  gainsFor(volume, pan, v.gainL, v.gainR);
  v.state = Voice::State::Playing;
  // A start time at or past the end finishes the voice at once; the index is still returned and
  // the next takeFinished() reports it. This must follow setting Playing, or the Finished state
  // would be overwritten.
  if (v.pos >= static_cast<double>(v.frames)) endReached(v);
  return index;
}

// A stopped voice goes straight to Free, so takeFinished() does not report it.
void Mixer::stop(int voice) {
  if (voice < 0 || voice >= maxVoices()) return;
  release(*voices_[static_cast<size_t>(voice)]);
}

void Mixer::setGains(int voice, double volume, double pan) {
  if (voice < 0 || voice >= maxVoices()) return;
  Voice& v = *voices_[static_cast<size_t>(voice)];
  gainsFor(volume, pan, v.gainL, v.gainR);
}

double Mixer::positionMs(int voice) const {
  if (voice < 0 || voice >= maxVoices()) return 0;
  const Voice& v = *voices_[static_cast<size_t>(voice)];
  if (v.state == Voice::State::Finished) return v.endMs;
  if (v.state == Voice::State::Free) return 0;
  return v.pos * 1000.0 / v.srcRate;
}

void Mixer::takeFinished(std::vector<Finished>& out) {
  for (size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = *voices_[i];
    if (v.state != Voice::State::Finished) continue;
    out.push_back({static_cast<int>(i), v.endMs});
    release(v);
  }
}

// A stream's decoder goes back to its file and the voice keeps its chunk buffer, so
// the next playback (a loop that starts over) sets up neither again.
void Mixer::release(Voice& v) {
  // Must come first: resetting the voice below would destroy the decoder and drop the buffer that
  // leads to its file.
  if (v.decoder && v.buffer && v.buffer->streaming()) v.buffer->stream()->keepDecoder(std::move(v.decoder));
  std::vector<float> chunk = std::move(v.chunk);
  v = Voice{};
  // clear() drops the samples but keeps the capacity, and the empty size tells fetch() to size the
  // buffer for the next channel count.
  chunk.clear();
  v.chunk = std::move(chunk);
}

void Mixer::endReached(Voice& v) {
  const double total = static_cast<double>(v.frames);
  const double body = total - v.startFrame;  // length of one repetition
  if (v.pos < total) return;
  if (body > 0 && v.loopsLeft > 0) {
    // With 1000 frames started at 200 the body is 800: a position of 1005 is 5 over, wraps once
    // and goes on at 205. At 2700 it is 1700 over, which needs 3 repetitions, so with 2 loops left
    // the voice finishes.
    double over = v.pos - total;
    double wraps = std::floor(over / body) + 1;  // repetitions begun by this move
    if (wraps <= static_cast<double>(v.loopsLeft)) {
      v.loopsLeft -= static_cast<int64_t>(wraps);
      v.pos = v.startFrame + std::fmod(over, body);
      return;
    }
  }
  v.state = Voice::State::Finished;
  v.endMs = total * 1000.0 / v.srcRate;
}

// Gives the stereo frame at index and the one after it for interpolation; mono is copied to both
// sides and channels past the second are ignored. False means that the stream has no data at
// index.
bool Mixer::fetch(Voice& v, int64_t index, float& l0, float& r0, float& l1, float& r1) {
  const int64_t next = std::min(index + 1, v.frames - 1);
  const float* f0;
  const float* f1;
  if (v.data) {
    f0 = v.data + index * v.channels;
    f1 = v.data + next * v.channels;
  } else {
    if (index < v.chunkStart || next >= v.chunkStart + v.chunkLen) {
      const int ch = v.channels;
      if (v.chunk.empty()) v.chunk.resize(static_cast<size_t>((kChunkFrames + 2) * ch));
      int64_t kept = 0;
      // When only the neighbour is missing, the frame at index moves to the front and decoding
      // carries on behind it without a seek: with frames 0 to 4095 held, index 4095 keeps one
      // frame and reads on from 4096.
      if (v.chunkLen > 0 && index >= v.chunkStart && index < v.chunkStart + v.chunkLen) {
        kept = v.chunkStart + v.chunkLen - index;
        std::memmove(v.chunk.data(), v.chunk.data() + (index - v.chunkStart) * ch,
                     static_cast<size_t>(kept * ch) * sizeof(float));
      } else if (v.decoderPos != index) {
        if (!v.decoder->seek(index)) return false;
        v.decoderPos = index;
      }
      v.chunkStart = index;
      v.chunkLen = kept;
      while (v.chunkLen < kChunkFrames) {
        int got = v.decoder->read(v.chunk.data() + v.chunkLen * ch, static_cast<int>(kChunkFrames - v.chunkLen));
        if (got <= 0) break;
        v.chunkLen += got;
        v.decoderPos += got;
      }
      if (index >= v.chunkStart + v.chunkLen) return false;
    }
    // In a stream shorter than stated the neighbour may be missing; the last decoded frame then
    // stands in for it.
    int64_t n = std::min(next, v.chunkStart + v.chunkLen - 1);
    f0 = v.chunk.data() + (index - v.chunkStart) * v.channels;
    f1 = v.chunk.data() + (n - v.chunkStart) * v.channels;
  }
  l0 = f0[0];
  r0 = v.channels > 1 ? f0[1] : f0[0];
  l1 = f1[0];
  r1 = v.channels > 1 ? f1[1] : f1[0];
  return true;
}

namespace {

// One preloaded voice into the mix: its state in locals, the samples read in
// place. Returns where it stopped (frames when it mixed them all) and leaves the
// position in `pos`.
template <int kChannels, bool kInterpolate>
int mixSamples(const float* data, int channels, int64_t lastFrame, double& pos, double step, double total, float gainL,
               float gainR, float* out, int frames) {
  const int ch = kChannels > 0 ? kChannels : channels;
  double p = pos;
  int i = 0;
  for (; i < frames; ++i) {
    const int64_t index = static_cast<int64_t>(p);
    const float* f0 = data + index * ch;
    const float l0 = f0[0];
    const float r0 = (kChannels == 1 || ch == 1) ? l0 : f0[1];
    if constexpr (kInterpolate) {
      const int64_t next = index < lastFrame ? index + 1 : lastFrame;
      const float* f1 = data + next * ch;
      const float l1 = f1[0];
      const float r1 = (kChannels == 1 || ch == 1) ? l1 : f1[1];
      const float frac = static_cast<float>(p - static_cast<double>(index));
      out[2 * i] += (l0 + (l1 - l0) * frac) * gainL;
      out[2 * i + 1] += (r0 + (r1 - r0) * frac) * gainR;
    } else {
      out[2 * i] += l0 * gainL;
      out[2 * i + 1] += r0 * gainR;
    }
    p += step;
    // The frame that crosses the end is already written, so it is counted before leaving: 3 frames
    // at step 1 return 3 with the position at 3.
    if (p >= total) {
      ++i;
      break;
    }
  }
  pos = p;
  return i;
}

// The limiter on one block of interleaved samples: NaNs become 0, the gain
// drops at once to keep the peak at full scale, and the samples are scaled and
// clamped. The peak is taken as the largest magnitude's bit pattern (ordered
// like the magnitudes once NaNs are gone), so both passes vectorise.
inline __attribute__((always_inline)) void limitBlock(float* block, int count, float& gain) {
  uint32_t peakBits = 0;
  for (int i = 0; i < count; ++i) {
    float x = block[i];
    x = x == x ? x : 0.0f;
    block[i] = x;
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits &= 0x7fffffffu;
    peakBits = bits > peakBits ? bits : peakBits;
  }
  float peak;
  std::memcpy(&peak, &peakBits, sizeof peak);
  // A peak of 2 sets the gain to 0.5; a gain already low enough is kept, and only render() raises
  // it again.
  if (peak * gain > 1.0f) gain = 1.0f / peak;
  const float g = gain;
  for (int i = 0; i < count; ++i) {
    const float y = block[i] * g;
    block[i] = y < -1.0f ? -1.0f : (y > 1.0f ? 1.0f : y);
  }
}

}  // namespace

void Mixer::mixVoice(Voice& v, float* out, int frames) {
  const double total = static_cast<double>(v.frames);
  if (v.data) {
    // Preloaded: runs up to the end of the data, then the loop or the end.
    int done = 0;
    while (done < frames && v.state == Voice::State::Playing) {
      float* o = out + 2 * done;
      const int left = frames - done;
      // At the source's own rate from a whole frame, every position is a whole frame.
      const bool whole = v.step == 1.0 && v.pos == std::floor(v.pos);
      int n;
      if (whole && v.channels == 1)
        n = mixSamples<1, false>(v.data, 1, v.frames - 1, v.pos, v.step, total, v.gainL, v.gainR, o, left);
      else if (whole && v.channels == 2)
        n = mixSamples<2, false>(v.data, 2, v.frames - 1, v.pos, v.step, total, v.gainL, v.gainR, o, left);
      else if (whole)
        n = mixSamples<0, false>(v.data, v.channels, v.frames - 1, v.pos, v.step, total, v.gainL, v.gainR, o, left);
      else if (v.channels == 1)
        n = mixSamples<1, true>(v.data, 1, v.frames - 1, v.pos, v.step, total, v.gainL, v.gainR, o, left);
      else if (v.channels == 2)
        n = mixSamples<2, true>(v.data, 2, v.frames - 1, v.pos, v.step, total, v.gainL, v.gainR, o, left);
      else n = mixSamples<0, true>(v.data, v.channels, v.frames - 1, v.pos, v.step, total, v.gainL, v.gainR, o, left);
      done += n;
      if (v.pos >= total) endReached(v);
    }
    return;
  }
  for (int i = 0; i < frames && v.state == Voice::State::Playing; ++i) {
    int64_t index = static_cast<int64_t>(v.pos);
    float frac = static_cast<float>(v.pos - static_cast<double>(index));
    float l0, r0, l1, r1;
    if (!fetch(v, index, l0, r0, l1, r1)) {
      // The stream ended before its stated length: treat that as the end.
      v.pos = total;
      // With loops left this restarts the sound; the output frame that failed gets nothing from
      // this voice.
      endReached(v);
      if (v.state != Voice::State::Playing) break;
      continue;
    }
    out[2 * i] += (l0 + (l1 - l0) * frac) * v.gainL;
    out[2 * i + 1] += (r0 + (r1 - r0) * frac) * v.gainR;
    v.pos += v.step;
    if (v.pos >= total) endReached(v);
  }
}

void Mixer::render(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + 2 * static_cast<ptrdiff_t>(frames), 0.0f);
  for (auto& v : voices_)
    if (v->state == Voice::State::Playing) mixVoice(*v, out, frames);

  // At 44100 Hz this is about 0.0144 per block: a gain of 0.5 rises to about 0.507 after one
  // block.
  const float release =
      static_cast<float>(1.0 - std::exp(-static_cast<double>(kLimiterBlock) / (rate_ * kReleaseSeconds)));
  for (int start = 0; start < frames; start += kLimiterBlock) {
    int n = std::min(kLimiterBlock, frames - start);
    float* block = out + 2 * start;
    // A whole block has a fixed length, which lets the compiler vectorise it.
    if (n == kLimiterBlock) limitBlock(block, 2 * kLimiterBlock, limiterGain_);
    else limitBlock(block, 2 * n, limiterGain_);
    limiterGain_ += (1.0f - limiterGain_) * release;
  }
}

void Mixer::advance(int64_t frames) {
  if (frames <= 0) return;
  for (auto& p : voices_) {
    Voice& v = *p;
    if (v.state != Voice::State::Playing) continue;
    // Only the position moves; a stream's decoder stays where it was until fetch() needs a frame,
    // and one large move may cross several repetitions.
    v.pos += static_cast<double>(frames) * v.step;
    endReached(v);
  }
}

}  // namespace platform::audio
