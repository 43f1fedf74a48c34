#include "zorbyne/models/SoundChannel.h"

#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/Sound.h"
#include "zorbyne/utils/motion/Easing.h"

namespace zorbyne::models {

namespace motion = utils::motion;

SoundChannel::SoundChannel(void* engine, std::int32_t channelNum) : channelNum(channelNum), engine(engine) {
  tweenVolume = std::make_shared<motion::TweenFloat>();
  tweenVolume->doOnUpdate(motion::callback([this] { tweenUpdated(); }));
}

models::SoundChannel::~SoundChannel() {
  detach(stoppedId);
  detach(loopedId);
}

void models::SoundChannel::detach(platform::display::ListenerId& id) {
  if (id && listenedSound) {
    listenedSound->removeEventListener(platform::SoundChannel::SOUND_COMPLETE, id);
  }
  id = 0;
}

void models::SoundChannel::attachStopped() {
  listenedSound = currentSound.get();
  stoppedId = currentSound->addEventListener(platform::SoundChannel::SOUND_COMPLETE,
                                             [this](platform::display::Event&) { stopped(); });
}

void models::SoundChannel::attachLooped() {
  listenedSound = currentSound.get();
  loopedId = currentSound->addEventListener(platform::SoundChannel::SOUND_COMPLETE,
                                            [this](platform::display::Event&) { looped(); });
}

void models::SoundChannel::sendVolume() {
  transform.volume = volume * masterVolume;
  if (currentSound) currentSound->setSoundTransform(transform);
}

void models::SoundChannel::sendPan() {
  transform.pan = panning;
  if (currentSound) currentSound->setSoundTransform(transform);
}

std::shared_ptr<platform::SoundChannel> models::SoundChannel::start(const std::shared_ptr<Sound>& clip, double p,
                                                                    bool loop) {
  if (currentSound) {
    detach(stoppedId);
    detach(loopedId);
    currentSound->stop();
    paused = false;
  }
  if (clip) {
    clip->volume = volume * masterVolume;
    currentClip = clip;
    currentSound = clip->play(channelNum, p);
    if (!currentSound) {
      currentClip = nullptr;
      return nullptr;
    }
    sendVolume();
    sendPan();
    if (loop) attachLooped();
    else attachStopped();
    currentSource = clip->src;
  }
  looping = loop;
  return currentSound;
}

std::shared_ptr<platform::SoundChannel> models::SoundChannel::playSound(const std::shared_ptr<Sound>& clip, double p) {
  if (observer) observer(*this, clip, false);
  return start(clip, p, false);
}

std::shared_ptr<platform::SoundChannel> models::SoundChannel::loopSound(const std::shared_ptr<Sound>& clip, double p) {
  if (observer) observer(*this, clip, true);
  return start(clip, p, true);
}

void models::SoundChannel::stopped() {
  detach(stoppedId);
  if (ActorEngine::soundFinished) ActorEngine::soundFinished(channelNum);
  else currentSound = nullptr;
}

void models::SoundChannel::looped() {
  detach(loopedId);
  start(currentClip, 0, true);
}

void models::SoundChannel::stopSound() {
  if (!currentSound) return;
  detach(stoppedId);
  detach(loopedId);
  currentSound->stop();
  currentSource = nullptr;
  position = 0;
  currentSound = nullptr;
  paused = false;
}

void models::SoundChannel::setPause(bool pause) {
  if (!currentSound) return;
  if (pause) {
    detach(loopedId);
    detach(stoppedId);
    position = currentSound->position();
    currentSound->stop();
    paused = true;
    return;
  }
  if (!currentSource || !paused || !currentClip) return;
  auto next = currentClip->play(channelNum, position);
  if (!next) return;
  currentSound = next;
  currentSound->setSoundTransform(transform);
  attachStopped();
  if (looping) attachLooped();
  paused = false;
}

void models::SoundChannel::setVolume(double v) {
  volume = v;
  if (currentSound) sendVolume();
}

void models::SoundChannel::setPanning(double p) {
  panning = p;
  if (currentSound) sendPan();
}

void models::SoundChannel::fadeSound(double seconds, double target) {
  if (!currentSound) return;
  // A fade runs on the channel's own volume; the master volume scales what is sent.
  tweenVolume->tween(volume, target, motion::Easing::linear, static_cast<std::int32_t>(seconds * 1000));
}

void models::SoundChannel::fadeInSound(double seconds) { fadeSound(seconds, 1); }
void models::SoundChannel::fadeOutSound(double seconds) { fadeSound(seconds, 0); }

void models::SoundChannel::tweenUpdated() {
  volume = tweenVolume->value;
  if (currentSound) sendVolume();
}

}  // namespace zorbyne::models
