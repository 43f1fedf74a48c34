/*
 * Chooses a collision test for a pair of masks and supplies the fallback test on the owners'
 * boxes. Each mask carries a table from class name to test, filled by the constructors along its
 * class chain. A mask must have an owner before it can collide or be projected.
 */
#include "zorbyne/models/collision/Mask.h"

#include <algorithm>

#include "runtime/Errors.h"
#include "zorbyne/models/collision/CollisionInfo.h"
#include "zorbyne/models/collision/Masklist.h"

namespace zorbyne::models::collision {

Mask::Mask() : Mask(CLASS_MASK) {}

Mask::Mask(const char* className) : _class(className) {
  _check[CLASS_MASK] = [this](Mask& o) { return collideMask(o); };
  _check[CLASS_MASKLIST] = [this](Mask& o) { return collideMasklist(static_cast<Masklist&>(o)); };
}

// This mask's table is tried first, then the other's with the roles swapped. The side whose entry
// runs is the one that records the hit, so lastBounds may be set on other instead of this.
bool Mask::collide(Mask& other) {
  if (!parent) throw runtime::Error(NO_PARENT);
  auto it = _check.find(other._class);
  if (it != _check.end()) return it->second(other);
  auto back = other._check.find(_class);
  if (back != other._check.end()) return back->second(*this);
  return false;
}

bool Mask::collideMask(Mask& other) {
  MaskOwner* p = parent;
  MaskOwner* q = other.parent;
  if (!p || !q) throw runtime::Error(NO_PARENT);
  if (q->colX < p->colX + p->cacheWidth && q->colY < p->colY + p->cacheHeight && p->colX < q->colX + q->cacheWidth &&
      p->colY < q->colY + q->cacheHeight) {
    lastBounds.setTo(p->colX, p->colY, p->cacheWidth, p->cacheHeight);
    lastCheckedMask = this;
    return true;
  }
  return false;
}

// Turned round so that the list can filter its members by group and record which one hit.
bool Mask::collideMasklist(Masklist& other) { return other.collide(*this); }

// Passing null detaches the mask without calling update.
void Mask::assignTo(MaskOwner* owner) {
  parent = owner;
  if (owner) update();
}

// The axis is not normalised, so its length scales the result. A 10 by 20 box with its origin at
// (5, 10) gives -5 to 5 on axis (1, 0).
void Mask::projectMask(const platform::geom::Point& axis, CollisionInfo& result) const {
  if (!parent) throw runtime::Error(NO_PARENT);
  double ox = parent->currOffset.x, oy = parent->currOffset.y;
  double w = parent->cacheWidth, h = parent->cacheHeight;
  const double cx[4] = {-ox, w - ox, -ox, w - ox};
  const double cy[4] = {-oy, -oy, h - oy, h - oy};
  double mn = 9999999999.0, mx = -9999999999.0;
  for (int i = 0; i < 4; ++i) {
    double p = cx[i] * axis.x + cy[i] * axis.y;
    mn = std::min(mn, p);
    mx = std::max(mx, p);
  }
  result.min = mn;
  result.max = mx;
}

}  // namespace zorbyne::models::collision
