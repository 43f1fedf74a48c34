// The animation model as frame animations read it: frame images, durations and
// size, looping and sync flags, and the shared playback position of a synced
// model. One model serves every actor of a type; the actor model builds on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap/BitmapData.h"

namespace zorbyne::graphics {

class AnimationModel {
 public:
  virtual ~AnimationModel() = default;

  // Every entry is the placeholder until the graphics are loaded.
  std::vector<std::shared_ptr<platform::bitmap::BitmapData>> frames;
  std::shared_ptr<std::vector<std::int32_t>> durations = std::make_shared<std::vector<std::int32_t>>();
  std::int32_t frameWidth = 0;
  std::int32_t frameHeight = 0;
  bool looping = false;
  bool sync = false;
  double sharedTimer = 0;
  std::int32_t sharedFrameIndex = 0;
  // Names the model in the log when its images were disposed.
  std::string name;

  // True when the first frame's pixels can be read; otherwise logs an error.
  virtual bool checkImageReadable();

  // The 1 x 1 placeholder shared by every model.
  static const std::shared_ptr<platform::bitmap::BitmapData>& UNLOADED();
};

}  // namespace zorbyne::graphics
