#include "zorbyne/models/Sound.h"

#include "platform/assets/Assets.h"
#include "platform/audio/Sound.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/Atlas.h"
#include "zorbyne/models/SoundChannel.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::models {

Sound::Sound(std::int32_t ID, std::string name, bool streaming, bool looping, double panning, double volume,
             const std::string&, std::int32_t atlasID)
    : Resource(ID, std::move(name), atlasID), streaming(streaming), looping(looping), panning(panning), volume(volume) {
  if (Atlas::isActive(atlasID)) loadGraphics();
}

void Sound::loadGraphics() {
  if (streaming) return;
  src = platform::Assets::getSound("assets/sfx/sound-" + std::to_string(ID) + "." + ext, false);
}

void Sound::unloadGraphics() {
  if (streaming) return;
  if (src) {
    stopInstances();
    src->close();
  }
  src.reset();
}

std::shared_ptr<platform::Sound> Sound::getStreamingSource() const {
  return platform::Assets::getMusic("assets/music/sound-" + std::to_string(ID) + "." + ext);
}

std::shared_ptr<platform::SoundChannel> Sound::start(double position, int loops) {
  if (streaming && !src) src = getStreamingSource();
  if (src) return src->play(position, loops);
  utils::Log::error("Trying to play uninitialized sound: " + name + " - " + std::to_string(ID));
  return nullptr;
}

std::shared_ptr<platform::SoundChannel> Sound::play(std::int32_t, double position) { return start(position, 0); }

std::shared_ptr<platform::SoundChannel> Sound::loop(std::int32_t, double position) {
  return start(position, 100000000);
}

void Sound::stopInstances() {
  for (std::size_t i = 0; i < ActorEngine::channels.size(); ++i) {
    auto* c = ActorEngine::channels[i];
    if (c && src && c->currentSource == src) c->stopSound();
  }
}

}  // namespace zorbyne::models
