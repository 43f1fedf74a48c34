#pragma once
// Sound data: PCM decoded whole, or an Ogg Vorbis file decoded while it plays.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace audio {
// Reads frames of an Ogg Vorbis stream in order; one per playing voice.
class StreamDecoder {
 public:
  virtual ~StreamDecoder() = default;
  // Interleaved float frames into `out`; fewer than `frames` at the end. 0 at the end or on error.
  virtual int read(float* out, int frames) = 0;
  virtual bool seek(int64_t frame) = 0;
  // Frames decoded so far by this decoder, counting every read.
  virtual int64_t framesDecoded() const = 0;
};
}  // namespace audio

// An Ogg Vorbis file or memory image. Opening checks the stream header only.
class VorbisFile {
 public:
  // Null when the file cannot be read or is not Ogg Vorbis.
  static std::shared_ptr<VorbisFile> fromFile(const std::string& path);
  static std::shared_ptr<VorbisFile> fromBytes(std::vector<uint8_t> bytes);

  int channels() const { return channels_; }
  int sampleRate() const { return rate_; }
  int64_t totalFrames() const { return frames_; }

  // A decoder positioned at the start, as if freshly opened; null when the data cannot
  // be opened.
  std::unique_ptr<audio::StreamDecoder> openDecoder() const;
  // Takes back a decoder of this file whose playback is over: the next openDecoder()
  // starts it again instead of opening and setting up the data anew (a looped stream
  // restarts every time round). One is kept; others, and decoders of other files,
  // are closed.
  void keepDecoder(std::unique_ptr<audio::StreamDecoder> decoder) const;
  // Frames decoded so far by all decoders of this file.
  int64_t framesDecoded() const { return decoded_->load(); }

 private:
  std::string path_;                                   // file, or
  std::shared_ptr<const std::vector<uint8_t>> bytes_;  // memory image
  int channels_ = 0;
  int rate_ = 0;
  int64_t frames_ = 0;
  std::shared_ptr<std::atomic<int64_t>> decoded_ = std::make_shared<std::atomic<int64_t>>(0);
  mutable std::mutex keptLock_;
  mutable std::unique_ptr<audio::StreamDecoder> kept_;
};

class AudioBuffer {
 public:
  // A buffer that decodes from the file while playing; null for null input.
  static std::shared_ptr<AudioBuffer> fromVorbisFile(std::shared_ptr<VorbisFile> file);
  // Decodes Ogg Vorbis or WAV (PCM 8/16/24/32-bit, float 32) whole; null for anything else.
  static std::shared_ptr<AudioBuffer> fromBytes(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
  static std::shared_ptr<AudioBuffer> fromFile(const std::string& path, std::string* error = nullptr);
  // Interleaved float PCM in -1..1.
  static std::shared_ptr<AudioBuffer> fromSamples(std::vector<float> samples, int channels, int sampleRate);

  int channels() const { return channels_; }
  int sampleRate() const { return rate_; }
  int64_t frames() const { return frames_; }
  double lengthMs() const;
  bool streaming() const { return stream_ != nullptr; }
  const std::vector<float>& samples() const { return samples_; }
  const std::shared_ptr<VorbisFile>& stream() const { return stream_; }

  // Longest sound decoded whole (frames); longer data is refused.
  static constexpr int64_t kMaxDecodedFrames = 48000ll * 60 * 20;

 private:
  std::vector<float> samples_;
  std::shared_ptr<VorbisFile> stream_;
  int channels_ = 0;
  int rate_ = 0;
  int64_t frames_ = 0;
};

}  // namespace platform
