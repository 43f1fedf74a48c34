// The static block calls of Script for sounds on the engine's channels.
#include "zorbyne/behavior/Script.h"

#include <cmath>

#include "platform/audio/Sound.h"
#include "runtime/Convert.h"
#include "zorbyne/behavior/ScriptContent.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/models/Sound.h"
#include "zorbyne/models/SoundChannel.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::behavior {

using models::SoundChannel;

namespace {

// The engine's channels, as it hands them to the models; none without an engine.
std::int32_t channelCount() { return static_cast<std::int32_t>(models::ActorEngine::channels.size()); }

// The channel of that number, or null outside the list.
SoundChannel* channelAt(std::int32_t n) {
  // Numbers below zero and past the end both give null, so callers can pass on a script's number
  // untested. An entry in the list can itself be null, which callers see in the same way.
  if (n < 0 || n >= channelCount()) return nullptr;
  return models::ActorEngine::channels[static_cast<std::size_t>(n)];
}

// Visits the channels in number order and steps over null entries, so `f` always gets a real
// channel. Without an engine's channels the loop body never runs.
template <class F>
void eachChannel(F f) {
  for (std::int32_t i = 0; i < channelCount(); ++i) {
    if (SoundChannel* ch = channelAt(i)) f(*ch);
  }
}

// Picks the lowest-numbered channel that holds no `currentSound`. With channels 0 and 1 in use and
// 2 empty, the sound goes to 2. A paused channel that still has its sound counts as in use. A null
// sound returns before the search, so it logs nothing.
void startOnFreeChannel(const Script::SoundRef& sound, bool loop) {
  if (!sound) return;
  for (std::int32_t i = 0; i < channelCount(); ++i) {
    SoundChannel* ch = channelAt(i);
    if (!ch || ch->currentSound) continue;
    if (loop) ch->loopSound(sound);
    else ch->playSound(sound);
    // Each start sets volume and panning anew, so that values an earlier setVolumeForChannel or
    // setPanningForChannel left on this channel do not carry over to the new sound.
    ch->setVolume(1);
    ch->setPanning(0);
    return;
  }
  // Reached when each channel is in use or null, and also when the list is empty. The sound is
  // dropped, not queued for later.
  utils::Log::error(loop ? "No channels available to loop sound" : "No channels available to play sound");
}

// Unlike startOnFreeChannel, this does not look at `currentSound`: the caller chose the channel,
// so the start goes to it even while it is in use. A number outside the list does nothing and logs
// nothing.
void startOnChannel(const Script::SoundRef& sound, std::int32_t channel, bool loop) {
  SoundChannel* ch = channelAt(channel);
  if (!ch) return;
  if (loop) ch->loopSound(sound);
  else ch->playSound(sound);
  ch->setVolume(1);
  ch->setPanning(0);
}

// Drops the fraction, so 1234.7 becomes 1234; a null source counts as length 0.
double lengthOf(const std::shared_ptr<platform::Sound>& source) { return source ? std::trunc(source->length()) : 0; }

}  // namespace

void Script::playSound(const SoundRef& sound) { startOnFreeChannel(sound, false); }
void Script::loopSound(const SoundRef& sound) { startOnFreeChannel(sound, true); }

void Script::playSoundOnChannel(const SoundRef& sound, std::int32_t channel) { startOnChannel(sound, channel, false); }

void Script::loopSoundOnChannel(const SoundRef& sound, std::int32_t channel) { startOnChannel(sound, channel, true); }

void Script::stopSoundOnChannel(std::int32_t channel) {
  if (SoundChannel* ch = channelAt(channel)) ch->stopSound();
}

void Script::stopAllSounds() {
  eachChannel([](SoundChannel& ch) { ch.stopSound(); });
}

void Script::pauseSoundOnChannel(std::int32_t channel) {
  if (SoundChannel* ch = channelAt(channel)) ch->setPause(true);
}

void Script::resumeSoundOnChannel(std::int32_t channel) {
  if (SoundChannel* ch = channelAt(channel)) ch->setPause(false);
}

void Script::setVolumeForChannel(double volume, std::int32_t channel) {
  if (SoundChannel* ch = channelAt(channel)) ch->setVolume(volume);
}

void Script::setPanningForChannel(double panning, std::int32_t channel) {
  if (SoundChannel* ch = channelAt(channel)) ch->setPanning(panning);
}

void Script::setVolumeForAllSounds(double volume) {
  // The master is shared by the channels and has to be written first. Each channel is then given
  // its own unchanged volume again, so that its setVolume runs with the new master in place.
  SoundChannel::masterVolume = volume;
  eachChannel([](SoundChannel& ch) { ch.setVolume(ch.volume); });
}

void Script::fadeInSoundOnChannel(std::int32_t channel, double seconds) {
  if (SoundChannel* ch = channelAt(channel)) ch->fadeInSound(seconds);
}

void Script::fadeOutSoundOnChannel(std::int32_t channel, double seconds) {
  if (SoundChannel* ch = channelAt(channel)) ch->fadeOutSound(seconds);
}

void Script::fadeSoundOnChannel(std::int32_t channel, double seconds, double volumePercent) {
  // The volume comes as a percentage here and is passed on as a fraction, 50 as 0.5.
  // setVolumeForChannel passes its value on unscaled.
  if (SoundChannel* ch = channelAt(channel)) ch->fadeSound(seconds, volumePercent / 100);
}

void Script::fadeInForAllSounds(double seconds) {
  eachChannel([seconds](SoundChannel& ch) { ch.fadeInSound(seconds); });
}

void Script::fadeOutForAllSounds(double seconds) {
  eachChannel([seconds](SoundChannel& ch) { ch.fadeOutSound(seconds); });
}

void Script::fadeForAllSounds(double seconds, double volumePercent) {
  eachChannel([seconds, volumePercent](SoundChannel& ch) { ch.fadeSound(seconds, volumePercent / 100); });
}

double Script::getPositionForChannel(std::int32_t channel) {
  SoundChannel* ch = channelAt(channel);
  // A channel without a sound or a source reports 0, the same as a sound at its very start.
  if (!ch || !ch->currentSound || !ch->currentSource) return 0;
  // While paused, the stored position is the one that counts, and setPositionForChannel may have
  // moved it since the pause.
  if (ch->paused) return ch->position;
  return ch->currentSound->position();
}

void Script::setPositionForChannel(std::int32_t channel, std::int32_t position) {
  SoundChannel* ch = channelAt(channel);
  if (!ch || !ch->currentSound) return;
  // A paused channel only has its stored position changed and stays silent; a playing one has to
  // be started again at the new place.
  if (ch->paused) {
    ch->position = position;
    return;
  }
  // A copy is taken because starting the sound again may change the channel's own `currentClip`
  // while the clip is still needed.
  auto clip = ch->currentClip;
  if (ch->looping) ch->loopSound(clip, position);
  else ch->playSound(clip, position);
}

double Script::getSoundLength(const SoundRef& sound) { return sound ? lengthOf(sound->src) : 0; }

double Script::getSoundLengthForChannel(std::int32_t channel) {
  SoundChannel* ch = channelAt(channel);
  return ch && ch->currentSound ? lengthOf(ch->currentSource) : 0;
}

Script::SoundRef Script::getSound(std::int32_t resourceID) { return content::resourceOf<models::Sound>(resourceID); }

Script::SoundRef Script::getSoundByName(const std::string& name) { return content::resourceNamed<models::Sound>(name); }

std::shared_ptr<models::Font> Script::getFont(std::int32_t resourceID) {
  return content::resourceOf<models::Font>(resourceID);
}

}  // namespace zorbyne::behavior
