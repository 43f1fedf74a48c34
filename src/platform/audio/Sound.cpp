/*
 * Connects each Sound and its SoundChannel playbacks to AudioAccess, which starts, stops and
 * adjusts them, while finish() turns the end of a playback into an event.
 */
#include "platform/audio/Sound.h"

#include <algorithm>

#include "platform/audio/AudioAccess.h"

namespace platform {

Sound::Sound(std::shared_ptr<AudioBuffer> buffer) : buffer_(std::move(buffer)) {}

std::shared_ptr<Sound> Sound::fromAudioBuffer(std::shared_ptr<AudioBuffer> buffer) {
  if (!buffer) return nullptr;
  return std::make_shared<Sound>(std::move(buffer));
}

std::shared_ptr<Sound> Sound::fromFile(const std::string& path) { return fromAudioBuffer(AudioBuffer::fromFile(path)); }

double Sound::length() const { return buffer_ ? buffer_->lengthMs() : 0; }

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops, const SoundTransform* transform) {
  if (!buffer_) return nullptr;
  // shared_from_this() needs a Sound that is already owned by a shared_ptr.
  return AudioAccess::start(shared_from_this(), startTime, loops, transform ? *transform : SoundTransform());
}

void Sound::close() {
  // Playbacks are stopped while the sound still has its buffer.
  AudioAccess::stopAllOf(*this);
  buffer_.reset();
}

SoundChannel::SoundChannel(std::shared_ptr<Sound> sound, int voice, uint64_t serial)
    : sound_(std::move(sound)), voice_(voice), serial_(serial) {}

SoundChannel::~SoundChannel() = default;

void SoundChannel::stop() { AudioAccess::stop(*this); }

double SoundChannel::position() const { return AudioAccess::position(*this); }

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
  transform_ = transform;
  AudioAccess::setTransform(*this, transform);
}

void SoundChannel::finish(double finalPosition) {
  // Voice and end position are set before the event goes out, so a listener sees the channel as
  // already ended.
  voice_ = -1;
  endPosition_ = finalPosition;
  auto self = shared_from_this();  // a listener may drop the last other reference
  display::Event event(SOUND_COMPLETE);
  dispatchEvent(event);
}

}  // namespace platform
