// An axis-aligned box of whole pixels at an integer offset from its owner's
// collision corner.
#pragma once

#include "zorbyne/models/collision/Mask.h"

namespace zorbyne::models::collision {

// Base of the grid, list and pixel masks, which reuse its offset and size fields. Both masks in a
// test need an owner, or the test throws.
class Hitbox : public Mask {
 public:
  std::int32_t _width = 1;
  std::int32_t _height = 1;
  // Added to the owner's colX and colY at test time, so a moving owner needs no update here.
  std::int32_t _x = 0;
  std::int32_t _y = 0;

  explicit Hitbox(std::int32_t width = 1, std::int32_t height = 1, std::int32_t x = 0, std::int32_t y = 0,
                  bool solid = true, std::int32_t groupID = 0);

  std::shared_ptr<Hitbox> clone() const;

  bool collideMask(Mask& other) override;
  virtual bool collideHitbox(Hitbox& other);
  void update() override;

  std::int32_t get_width() const { return _width; }
  std::int32_t get_height() const { return _height; }
  std::int32_t get_x() const { return _x; }
  std::int32_t get_y() const { return _y; }
  // Writing _width directly skips setProp and leaves an enclosing list's union box stale.
  std::int32_t set_width(std::int32_t v) { return setProp(_width, v); }
  std::int32_t set_height(std::int32_t v) { return setProp(_height, v); }
  std::int32_t set_x(std::int32_t v) { return setProp(_x, v); }
  std::int32_t set_y(std::int32_t v) { return setProp(_y, v); }

 protected:
  // Lets a derived class pass its own name, the key by which Mask::collide finds its tests.
  Hitbox(const char* className, std::int32_t width, std::int32_t height, std::int32_t x, std::int32_t y, bool solid,
         std::int32_t groupID);
  std::int32_t setProp(std::int32_t& field, std::int32_t v);
};

using HitboxRef = std::shared_ptr<Hitbox>;

}  // namespace zorbyne::models::collision
