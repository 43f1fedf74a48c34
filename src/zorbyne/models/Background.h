// What every scene background answers: a per-step update and drawing into graphics.
#pragma once

#include <cstdint>

namespace platform::display {
class Graphics;
}

namespace zorbyne::models {

class Background {
 public:
  virtual ~Background() = default;
  virtual void update() = 0;
  virtual void draw(platform::display::Graphics& g, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) = 0;
};

}  // namespace zorbyne::models
