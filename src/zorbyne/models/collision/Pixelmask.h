// A mask shaped by an image. Per-pixel tests are not available here: every test
// prepares its coordinates and reports no collision.
#pragma once

#include <memory>

#include "zorbyne/models/collision/Hitbox.h"

namespace platform::bitmap {
class BitmapData;
}

namespace zorbyne::models::collision {

class Pixelmask : public Hitbox {
 public:
  static constexpr const char* INVALID = "Invalid Pixelmask source image.";
  std::int32_t threshold = 1;
  std::shared_ptr<platform::bitmap::BitmapData> _data;

  explicit Pixelmask(std::shared_ptr<platform::bitmap::BitmapData> source, std::int32_t x = 0, std::int32_t y = 0);

  std::shared_ptr<platform::bitmap::BitmapData> get_data() const { return _data; }
  std::shared_ptr<platform::bitmap::BitmapData> set_data(std::shared_ptr<platform::bitmap::BitmapData> image);

  bool collideMask(Mask& other) override;
  bool collideHitbox(Hitbox& other) override;
  bool collidePixelmask(Pixelmask& other);

 private:
  void setCorner();
};

}  // namespace zorbyne::models::collision
