/*
 * Declares the interface through which an actor advances, queries and draws a frame animation
 * without knowing its concrete class.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/bitmap/BitmapData.h"

namespace zorbyne::graphics {

// A forward declaration is enough, since draw takes G only by reference.
class G;

// A frame animation as the actor drives it.
class AbstractAnimation {
 public:
  // Virtual, so deleting an animation through a pointer to this base also runs the derived
  // destructor.
  virtual ~AbstractAnimation() = default;
  virtual void update(double elapsed) = 0;
  virtual std::int32_t getCurrentFrame() const = 0;
  virtual std::int32_t getNumFrames() const = 0;
  virtual void setFrame(std::int32_t frame) = 0;
  virtual bool isFinished() const = 0;
  virtual void activate() = 0;
  virtual void reset() = 0;
  virtual void draw(G& g, double x, double y, double angle, double alpha) = 0;
  virtual std::shared_ptr<std::vector<std::int32_t>> getFrameDurations() const = 0;
  virtual void setFrameDurations(std::int32_t time) = 0;
  virtual void setFrameDuration(std::int32_t frame, std::int32_t duration) = 0;
  virtual std::shared_ptr<platform::bitmap::BitmapData> getCurrentImage() = 0;
};

}  // namespace zorbyne::graphics
