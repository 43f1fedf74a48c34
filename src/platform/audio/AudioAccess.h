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
  // A finished playback that nothing else holds and nothing listens to, kept to be the next one.
  static bool canBeKept(const std::shared_ptr<SoundChannel>& c) {
    return c.use_count() == 1 && c->voice_ < 0 && !c->hasAnyEventListener();
  }
  static void keep(SoundChannel& c) { c.sound_.reset(); }
  static void restart(SoundChannel& c, std::shared_ptr<Sound> sound, int voice, uint64_t serial) {
    c.sound_ = std::move(sound);
    c.voice_ = voice;
    c.serial_ = serial;
    c.endPosition_ = 0;
    c.transform_ = SoundTransform();
  }
  static void markStopped(SoundChannel& c, double pos) {
    c.voice_ = -1;
    c.endPosition_ = pos;
  }
};

}  // namespace platform
