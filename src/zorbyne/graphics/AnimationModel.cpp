/*
 * Judges whether a model's pixels can be read by its first frame alone, and hands out one
 * placeholder image that is made on first use.
 */
#include "zorbyne/graphics/AnimationModel.h"

#include "zorbyne/utils/Log.h"

namespace zorbyne::graphics {

bool AnimationModel::checkImageReadable() {
  if (!frames.empty() && frames[0] && frames[0]->readable()) return true;
  utils::Log::error("Can't get actor image with disposeImages enabled: " + name);
  return false;
}

const std::shared_ptr<platform::bitmap::BitmapData>& AnimationModel::UNLOADED() {
  static const auto placeholder = std::make_shared<platform::bitmap::BitmapData>(1, 1);
  return placeholder;
}

}  // namespace zorbyne::graphics
