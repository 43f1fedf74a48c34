/*
 * Keeps an image's size as a Hitbox and takes part in the class-name lookup of Mask, with entries
 * of its own for plain masks, hitboxes and pixel masks. Its tests leave their coordinates in the
 * shared Utils::point, point2 and rect, so calling one overwrites what was there. They still
 * require both owners and throw without them.
 */
#include "zorbyne/models/collision/Pixelmask.h"

#include "platform/bitmap/BitmapData.h"
#include "runtime/Errors.h"
#include "zorbyne/utils/Utils.h"

namespace zorbyne::models::collision {

Pixelmask::Pixelmask(std::shared_ptr<platform::bitmap::BitmapData> source, std::int32_t x, std::int32_t y)
    : Hitbox(CLASS_PIXELMASK, 1, 1, 0, 0, true, 0) {
  _data = std::move(source);
  // The check comes before the size is read from the image, so a null source throws the Pixelmask
  // error instead of being dereferenced.
  if (!_data) throw runtime::Error(INVALID);
  threshold = 1;
  _width = _data->width();
  _height = _data->height();
  _x = x;
  _y = y;
  _check[CLASS_MASK] = [this](Mask& o) { return collideMask(o); };
  _check[CLASS_PIXELMASK] = [this](Mask& o) { return collidePixelmask(static_cast<Pixelmask&>(o)); };
  _check[CLASS_HITBOX] = [this](Mask& o) { return collideHitbox(static_cast<Hitbox&>(o)); };
}

// Unlike the constructor, this accepts null: the image is dropped but the old width and height
// stay. update runs either way, so an enclosing list refreshes its union.
std::shared_ptr<platform::bitmap::BitmapData> Pixelmask::set_data(std::shared_ptr<platform::bitmap::BitmapData> image) {
  _data = std::move(image);
  if (_data) {
    _width = _data->width();
    _height = _data->height();
  }
  update();
  return _data;
}

// Runs first in each test, so a missing owner on this side throws before the other mask is looked
// at.
void Pixelmask::setCorner() {
  if (!parent) throw runtime::Error(NO_PARENT);
  auto& p = *utils::Utils::point;
  p.x = _x + parent->colX;
  p.y = _y + parent->colY;
}

bool Pixelmask::collideHitbox(Hitbox& other) {
  setCorner();
  if (!other.parent) throw runtime::Error(NO_PARENT);
  auto& r = *utils::Utils::rect;
  r.x = other._x + other.parent->colX;
  r.y = other._y + other.parent->colY;
  r.width = other._width;
  r.height = other._height;
  return false;
}

bool Pixelmask::collideMask(Mask& other) {
  setCorner();
  if (!other.parent) throw runtime::Error(NO_PARENT);
  auto& r = *utils::Utils::rect;
  r.x = other.parent->colX;
  r.y = other.parent->colY;
  r.width = other.parent->cacheWidth;
  r.height = other.parent->cacheHeight;
  return false;
}

// Uses point2 for the other mask's corner because setCorner has already filled point.
bool Pixelmask::collidePixelmask(Pixelmask& other) {
  setCorner();
  if (!other.parent) throw runtime::Error(NO_PARENT);
  auto& p2 = *utils::Utils::point2;
  p2.x = other._x + other.parent->colX;
  p2.y = other._y + other.parent->colY;
  return false;
}

}  // namespace zorbyne::models::collision
