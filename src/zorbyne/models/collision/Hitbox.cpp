/*
 * Tests integer boxes, placed relative to their owners, for strict overlap. A hit is recorded on
 * the mask that ran the test, in lastBounds and lastCheckedMask. Changes of size or offset go
 * through setProp, which has the enclosing Masklist recompute its union box.
 */
#include "zorbyne/models/collision/Hitbox.h"

#include "runtime/Errors.h"
#include "zorbyne/models/collision/Masklist.h"

namespace zorbyne::models::collision {

Hitbox::Hitbox(std::int32_t width, std::int32_t height, std::int32_t x, std::int32_t y, bool solid,
               std::int32_t groupID)
    : Hitbox(CLASS_HITBOX, width, height, x, y, solid, groupID) {}

Hitbox::Hitbox(const char* className, std::int32_t width, std::int32_t height, std::int32_t x, std::int32_t y,
               bool solid, std::int32_t groupID)
    : Mask(className) {
  _width = width;
  lastBounds.width = width;
  _height = height;
  lastBounds.height = height;
  _x = x;
  _y = y;
  this->groupID = groupID;
  this->solid = solid;
  // The lambda calls a virtual method, so a derived class's override runs through this same entry.
  // It captures this, which stays valid because masks cannot be copied.
  _check[CLASS_HITBOX] = [this](Mask& o) { return collideHitbox(static_cast<Hitbox&>(o)); };
}

// The copy has no owner, list or collideTypes. The method is not virtual, so calling it on a
// derived mask through Hitbox still yields a plain Hitbox.
std::shared_ptr<Hitbox> Hitbox::clone() const {
  return std::make_shared<Hitbox>(_width, _height, _x, _y, solid, groupID);
}

// Boxes that only touch do not collide: with left edges at 0 and 10 and a width of 10, the test 0
// + 10 > 10 fails.
bool Hitbox::collideHitbox(Hitbox& other) {
  if (!parent || !other.parent) throw runtime::Error(NO_PARENT);
  double al = _x + parent->colX, at = _y + parent->colY;
  double bl = other._x + other.parent->colX, bt = other._y + other.parent->colY;
  if (al + _width > bl && at + _height > bt && bl + other._width > al && bt + other._height > at) {
    lastBounds.setTo(al, at, _width, _height);
    lastCheckedMask = this;
    return true;
  }
  return false;
}

// Compares this box with the other owner's whole box. A hit stores this owner's box in lastBounds,
// not the mask's own.
bool Hitbox::collideMask(Mask& other) {
  if (!parent || !other.parent) throw runtime::Error(NO_PARENT);
  const MaskOwner& q = *other.parent;
  double al = _x + parent->colX, at = _y + parent->colY;
  if (al + _width > q.colX && at + _height > q.colY && q.colX + q.cacheWidth > al && q.colY + q.cacheHeight > at) {
    lastBounds.setTo(parent->colX, parent->colY, parent->cacheWidth, parent->cacheHeight);
    lastCheckedMask = this;
    return true;
  }
  return false;
}

void Hitbox::update() {
  if (parent && list) list->update();
}

// An unchanged value returns early and avoids a union pass. A listed mask notifies its list
// directly, even without an owner, where update would do nothing.
std::int32_t Hitbox::setProp(std::int32_t& field, std::int32_t v) {
  if (field == v) return v;
  field = v;
  if (list) list->update();
  else if (parent) update();
  return field;
}

}  // namespace zorbyne::models::collision
