#pragma once
// Between Sound/SoundChannel and the open audio device. Internal to the audio layer.
#include <memory>

#include "platform/audio/Sound.h"

namespace platform {

class AudioAccess {
 public:
  static std::shared_ptr<SoundChannel> start(const std::shared_ptr<Sound>& sound, double startMs, int loops,
                                             const SoundTransform& transform);
  static void stop(SoundChannel& channel);
  static double position(const SoundChannel& channel);
  static void setTransform(const SoundChannel& channel, const SoundTransform& transform);
  static void stopAllOf(const Sound& sound);

  // For the audio system's pump.
  static int voiceOf(const SoundChannel& c) { return c.voice_; }
  static void setEnd(SoundChannel& c, double pos) { c.endPosition_ = pos; }
  static void finish(SoundChannel& c, double pos) { c.finish(pos); }
  static void markStopped(SoundChannel& c, double pos) {
    c.voice_ = -1;
    c.endPosition_ = pos;
  }
};

}  // namespace platform
