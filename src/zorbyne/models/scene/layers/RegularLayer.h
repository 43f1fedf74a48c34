// The base of every scene layer: id, name, place in the stack and scroll factors.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/bitmap/BlendMode.h"
#include "platform/display/Sprite.h"
#include "zorbyne/utils/motion/TweenFloat.h"

namespace zorbyne::models::scene::layers {

// Holds what the layer kinds share and passes name, opacity and blend mode on to the display
// object; moving with the camera is left to subclasses.
class RegularLayer : public platform::display::Sprite {
 public:
  std::int32_t ID;
  std::string layerName;
  std::int32_t order;
  // Not applied here: a subclass multiplies the camera position by it, so 0 keeps a layer fixed.
  double scrollFactorX;
  double scrollFactorY;
  double opacity;
  std::shared_ptr<utils::motion::TweenFloat> alphaTween;

  RegularLayer(std::int32_t ID, std::string layerName, std::int32_t order, double scrollFactorX, double scrollFactorY,
               double opacity, platform::display::BlendMode blendMode)
      : ID(ID), layerName(std::move(layerName)), order(order), scrollFactorX(scrollFactorX),
        scrollFactorY(scrollFactorY), opacity(opacity) {
    // Reads the member, because the parameter of the same name has already been moved from.
    name = this->layerName;
    alpha = opacity;
    this->blendMode = blendMode;
  }

  // Does nothing by default, so a layer stays put unless its class overrides this.
  virtual void updatePosition(double x, double y, double elapsedTime) {
    (void)x;
    (void)y;
    (void)elapsedTime;
  }
};
using RegularLayerRef = std::shared_ptr<RegularLayer>;

}  // namespace zorbyne::models::scene::layers
