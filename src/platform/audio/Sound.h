#pragma once
// Sounds and their playbacks, the display-list kit's sound API.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBuffer.h"
#include "platform/display/EventDispatcher.h"

namespace platform {

struct SoundTransform {
  SoundTransform() = default;
  SoundTransform(double v, double p) : volume(v), pan(p) {}
  double volume = 1.0;  // 0 silent .. 1 full
  double pan = 0.0;     // -1 left .. 1 right
};

class SoundChannel;

class Sound : public std::enable_shared_from_this<Sound> {
 public:
  explicit Sound(std::shared_ptr<AudioBuffer> buffer);
  static std::shared_ptr<Sound> fromAudioBuffer(std::shared_ptr<AudioBuffer> buffer);
  static std::shared_ptr<Sound> fromFile(const std::string& path);

  // Length in milliseconds; 0 once closed.
  double length() const;
  // Starts a playback at `startTime` ms. It plays 1 + `loops` times, each
  // repetition starting again at `startTime`. Null when the sound is closed or
  // every voice of the mixer is busy.
  std::shared_ptr<SoundChannel> play(double startTime = 0, int loops = 0, const SoundTransform* transform = nullptr);
  // Stops this sound's playbacks and releases its data.
  void close();
  bool closed() const { return buffer_ == nullptr; }
  const std::shared_ptr<AudioBuffer>& buffer() const { return buffer_; }

 private:
  std::shared_ptr<AudioBuffer> buffer_;
};

// One playback. "soundComplete" (a plain event whose target is the channel) is
// dispatched once, on the game thread, when the last repetition reaches its
// end, and never after stop().
class SoundChannel : public display::EventDispatcher, public std::enable_shared_from_this<SoundChannel> {
 public:
  static constexpr const char* SOUND_COMPLETE = "soundComplete";

  ~SoundChannel();

  void stop();
  // Milliseconds into the sound; kept after the playback ends or stops.
  double position() const;
  SoundTransform soundTransform() const { return transform_; }
  // Copies volume and pan into the playback.
  void setSoundTransform(const SoundTransform& transform);
  bool playing() const { return voice_ >= 0; }
  const std::shared_ptr<Sound>& sound() const { return sound_; }
  // Increases with every playback started; tells playbacks apart in logs and tests.
  uint64_t serial() const { return serial_; }

  // Made by Sound::play through the mixer.
  SoundChannel(std::shared_ptr<Sound> sound, int voice, uint64_t serial);

 private:
  friend class AudioAccess;
  void finish(double finalPosition);  // the mixer's end of playback, on the game thread

  std::shared_ptr<Sound> sound_;
  int voice_;  // -1 once ended or stopped
  uint64_t serial_;
  double endPosition_ = 0;
  SoundTransform transform_;
};

}  // namespace platform
