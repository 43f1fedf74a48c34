// The resource for one sound effect or piece of music: preloaded whole when its atlas
// loads, or streamed from its file on first play.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "zorbyne/resources/Resource.h"

namespace platform {
class Sound;
class SoundChannel;
}  // namespace platform

namespace zorbyne::models {

class Sound : public Resource {
  SKV_CLASS(Sound, Resource, "com.zorbyne.models.Sound")

  bool streaming = false;
  SKV_FIELD(streaming);
  bool looping = false;
  SKV_FIELD(looping);
  double panning = 0;
  SKV_FIELD(panning);
  double volume = 1;
  SKV_FIELD(volume);
  std::string ext = "ogg";
  SKV_FIELD(ext);
  std::shared_ptr<platform::Sound> src;

  // The given extension is not kept: sound files are always Ogg Vorbis.
  Sound(std::int32_t ID, std::string name, bool streaming, bool looping, double panning, double volume,
        const std::string& ext, std::int32_t atlasID);

  void loadGraphics() override;
  void unloadGraphics() override;
  std::shared_ptr<platform::Sound> getStreamingSource() const;
  std::shared_ptr<platform::SoundChannel> play(std::int32_t channelNum = 0, double position = 0);
  std::shared_ptr<platform::SoundChannel> loop(std::int32_t channelNum = 0, double position = 0);
  void stopInstances();

 private:
  std::shared_ptr<platform::SoundChannel> start(double position, int loops);
};

}  // namespace zorbyne::models
