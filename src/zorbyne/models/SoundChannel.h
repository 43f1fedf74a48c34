// One of the engine's 32 sound channels: plays one sound at a time, once or looping,
// with its own volume and pan, pauses and resumes, fades through a tween, and reports
// the end of a sound played once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/audio/Sound.h"
#include "platform/display/EventDispatcher.h"
#include "runtime/Object.h"
#include "zorbyne/utils/motion/TweenFloat.h"

namespace zorbyne::models {

class Sound;

class SoundChannel : public runtime::Object {
  SKV_CLASS(SoundChannel, runtime::Object, "com.zorbyne.models.SoundChannel")

  static constexpr std::int32_t COUNT = 32;

  std::shared_ptr<platform::Sound> currentSource;
  std::shared_ptr<platform::SoundChannel> currentSound;
  std::shared_ptr<Sound> currentClip;
  double volume = 1;
  SKV_FIELD(volume);
  double panning = 0;
  SKV_FIELD(panning);
  std::int32_t channelNum = 0;
  SKV_FIELD(channelNum);
  bool looping = false;
  SKV_FIELD(looping);
  bool paused = false;
  SKV_FIELD(paused);
  double position = 0;
  SKV_FIELD(position);
  void* engine = nullptr;
  platform::SoundTransform transform{1, 0};
  std::shared_ptr<utils::motion::TweenFloat> tweenVolume;

  // Told of every sound a channel is asked to play or loop (not of a loop's repeats):
  // tests and tools watch the mix through it.
  using Observer = std::function<void(const SoundChannel& channel, const std::shared_ptr<Sound>& clip, bool loop)>;
  static inline Observer observer;

  static inline double masterVolume = 1;
  SKV_STATIC(masterVolume);
  static inline bool muted = false;
  SKV_STATIC(muted);

  SoundChannel(void* engine, std::int32_t channelNum);
  ~SoundChannel() override;

  std::shared_ptr<platform::SoundChannel> playSound(const std::shared_ptr<Sound>& clip, double position = 0);
  std::shared_ptr<platform::SoundChannel> loopSound(const std::shared_ptr<Sound>& clip, double position = 0);
  void stopSound();
  void setPause(bool pause);
  void setVolume(double volume);
  void setPanning(double panning);
  void fadeInSound(double seconds);
  void fadeOutSound(double seconds);
  void fadeSound(double seconds, double volume);
  void tweenUpdated();
  void looped();
  void stopped();
  static void resetStatics() {
    muted = false;
    masterVolume = 1;
  }

 private:
  std::shared_ptr<platform::SoundChannel> start(const std::shared_ptr<Sound>& clip, double position, bool loop);
  void sendVolume();
  void sendPan();
  void attachStopped();
  void attachLooped();
  void detach(platform::display::ListenerId& id);
  platform::display::ListenerId stoppedId = 0;
  platform::display::ListenerId loopedId = 0;
  platform::SoundChannel* listenedSound = nullptr;
};

}  // namespace zorbyne::models
