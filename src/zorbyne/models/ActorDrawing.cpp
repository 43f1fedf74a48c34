/*
 * Keeps an actor's place in the draw order, builds the matrix it is shown with and looks after the
 * images attached to it. Layer changes are handed to the engine, while the index methods reorder
 * the actor inside its current container. updateDrawingMatrix turns the actor's position into
 * drawX and drawY and then into transformMatrix; drawImage reads that matrix for a turned actor,
 * so the matrix has to be up to date first. Attached images follow cacheAnchor, which
 * updateChildrenPositions refreshes from the current animation and attachImage copies to
 * newcomers.
 */
#include "zorbyne/models/Actor.h"

#include <algorithm>
#include <cmath>

#include "box2D/dynamics/B2Body.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/graphics/BitmapAnimation.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Utils.h"

namespace zorbyne::models {

std::int32_t Actor::getLayerID() const { return layer ? layer->ID : -1; }
std::string Actor::getLayerName() const { return layer ? layer->layerName : std::string(); }
std::int32_t Actor::getLayerOrder() const { return layer ? layer->order : -1; }

void Actor::moveToLayer(scene::Layer* l) {
  if (isHUD || !l) return;
  eng().moveActorToLayer(*this, l);
}

void Actor::bringForward() {
  if (isHUD) return;
  eng().bringForward(this);
}

void Actor::sendBackward() {
  if (isHUD) return;
  eng().sendBackward(this);
}

// The layer changes first, because moveToTop reorders whatever container the actor sits in by
// then.
void Actor::bringToFront() {
  if (isHUD) return;
  eng().bringToFront(this);
  moveToTop();
}

void Actor::sendToBack() {
  if (isHUD) return;
  eng().sendToBack(this);
  moveToBottom();
}

// The index operations need a container; an actor outside one is left alone.
std::int32_t Actor::getZIndex() const { return parent() ? parent()->getChildIndex(this) : -1; }

// The index is clamped to the children there are: with 5 children, 9 becomes 4 and -3 becomes 0.
void Actor::setZIndex(std::int32_t index) {
  auto* p = parent();
  if (!p) return;
  std::int32_t i = std::max(std::min(index, p->numChildren() - 1), 0);
  p->setChildIndex(shared_from_this(), i);
}

void Actor::moveToTop() {
  if (auto* p = parent()) p->setChildIndex(shared_from_this(), p->numChildren() - 1);
}

void Actor::moveToBottom() {
  if (auto* p = parent()) p->setChildIndex(shared_from_this(), 0);
}

void Actor::moveUp() {
  auto* p = parent();
  if (!p) return;
  std::int32_t i = p->getChildIndex(this);
  if (i < p->numChildren() - 1) p->setChildIndex(shared_from_this(), i + 1);
}

void Actor::moveDown() {
  auto* p = parent();
  if (!p) return;
  std::int32_t i = p->getChildIndex(this);
  if (i > 0) p->setChildIndex(shared_from_this(), i - 1);
}

// force gets past a pause, but a destroyed actor is left alone even then.
void Actor::updateDrawingMatrix(bool force) {
  if (paused && !force) return;
  if (destroyed) return;
  if (smoothMove) {
    // The first smoothed pass starts at the real position, so the actor does not glide in from
    // wherever drawX and drawY began.
    if (!firstMove) {
      drawX = realX;
      drawY = realY;
      firstMove = true;
    }
    // Closes part of the gap per call, and distance receives the gap as it was before the step.
    // With minMove 1, moveMultiplier 0.25 and maxMove 50, a gap of 20 moves 5, a gap of 3 moves 1
    // because 0.75 is too small a step, and gaps of 80 or 0.5 land on the real position at once.
    auto smooth = [this](double real, double& drawn, double& distance) {
      double d = real - drawn;
      distance = d;
      double next;
      if (d > minMove)
        next = d * moveMultiplier <= minMove ? drawn + minMove : d <= maxMove ? drawn + d * moveMultiplier : real;
      else if (d < -minMove)
        next = d * moveMultiplier >= -minMove ? drawn - minMove : d >= -maxMove ? drawn + d * moveMultiplier : real;
      else next = real;
      drawn = next;
    };
    smooth(realX, drawX, moveXDistance);
    smooth(realY, drawY, moveYDistance);
  } else if (physicsMode != NORMAL_PHYSICS || !body) {
    drawX = realX;
    drawY = realY;
  } else {
    // Read from the body itself, not from realX, which internalUpdate copies only when the actor
    // is stepped.
    drawX = body->getPosition().x * EngineStatics::physicsScale;
    drawY = body->getPosition().y * EngineStatics::physicsScale;
  }
  const double S = EngineStatics::SCALE;
  // The origin measured from the image's centre, in scaled pixels: for a 32 wide image an origin x
  // of 16 gives 0, and 0 gives -16 * S.
  transformPoint = {(currOrigin.x - cacheWidth * 0.5) * S, (currOrigin.y - cacheHeight * 0.5) * S};
  transformMatrix.identity();
  // The order matters: the origin is brought to zero, then scaled and turned about, and only then
  // is the position added. Adding the position earlier would scale and turn it too.
  transformMatrix.translate(-transformPoint.x, -transformPoint.y);
  transformMatrix.scale(realScaleX, realScaleY);
  if (realAngle != 0) transformMatrix.rotate(realAngle * DEG_TO_RAD);
  double x = drawX, y = drawY;
  if (Config::pixelsnap) {
    // Rounds halves up, in scene pixels before scaling: 10.4 becomes 10, which at S 1.5 is drawn
    // at 15.
    x = std::floor(x + 0.5);
    y = std::floor(y + 0.5);
  }
  transformMatrix.translate(x * S, y * S);
  setMatrix(transformMatrix);
}

void Actor::drawImage(graphics::G& g) {
  if (!currAnimation) return;
  const double S = EngineStatics::SCALE;
  double offX = 0, offY = 0;
  // Only a positive angle is corrected: the drawing object turns the picture about
  // its top-left corner, the display transform about the origin.
  if (realAngle > 0) {
    // Builds the same scale and turn about the other pivot, placed at colX and colY. The
    // difference between the two translations is how far the picture must be shifted to land where
    // transformMatrix puts it.
    drawMatrix.identity();
    platform::geom::Point p{(0 - cacheWidth * 0.5) * S, (0 - cacheHeight * 0.5) * S};
    transformPoint = p;
    drawMatrix.translate(-p.x, -p.y);
    drawMatrix.scale(realScaleX, realScaleY);
    drawMatrix.rotate(realAngle * DEG_TO_RAD);
    drawMatrix.translate(colX * S, colY * S);
    offX = transformMatrix.tx - drawMatrix.tx;
    offY = transformMatrix.ty - drawMatrix.ty;
  }
  // The animation is made visible just for the draw and put back afterwards, so a hidden one can
  // still be drawn. An unreadable image skips only the draw call, not the restoring.
  const bool wasVisible = currAnimation->visible;
  currAnimation->visible = true;
  const bool unreadable = Config::disposeImages && currAnimation->model && !currAnimation->model->checkImageReadable();
  // The offsets are display pixels already; the drawing object scales what it is
  // given, so they go in divided by its scale.
  if (g.scaleX != 0) offX /= g.scaleX;
  if (g.scaleY != 0) offY /= g.scaleY;
  if (!unreadable) g.drawImage(currAnimation->bitmapData, offX, offY, realAngle * DEG_TO_RAD);
  currAnimation->visible = wasVisible;
}

void Actor::enableActorDrawing() {
  drawActor = true;
  if (currAnimation) currAnimation->visible = true;
}

void Actor::disableActorDrawing() {
  drawActor = false;
  if (currAnimation) currAnimation->visible = false;
}

void Actor::attachImage(const std::shared_ptr<graphics::BitmapWrapper>& image, bool behind) {
  if (!image || destroyed) return;
  if (auto* p = image->parent()) {
    // The former owner may be this very actor; dropping the old entry keeps the image from being
    // listed twice.
    if (auto* owner = dynamic_cast<Actor*>(p)) {
      auto& list = owner->attachedImages;
      list.erase(std::remove(list.begin(), list.end(), image), list.end());
    }
    image->cacheParentAnchor = utils::Utils::zero;
    p->removeChild(image.get());
  }
  addChild(image);
  if (behind) setChildIndex(image, 0);
  // A fresh point for each image, since updateChildrenPositions later writes into it in place.
  image->cacheParentAnchor = std::make_shared<utils::UtilsPoint>(cacheAnchor.x, cacheAnchor.y);
  image->updatePosition();
  attachedImages.push_back(image);
}

// Brings the list in line with the display children in both directions: entries that now have
// another parent go, and image children added by another route come in.
void Actor::listAttachedChildren() {
  // An image taken off elsewhere is no longer the actor's.
  attachedImages.erase(std::remove_if(attachedImages.begin(), attachedImages.end(),
                                      [this](const auto& img) { return !img || img->parent() != this; }),
                       attachedImages.end());
  for (const auto& child : children()) {
    auto img = std::dynamic_pointer_cast<graphics::BitmapWrapper>(child);
    if (img && std::find(attachedImages.begin(), attachedImages.end(), img) == attachedImages.end())
      attachedImages.push_back(img);
  }
}

void Actor::removeAttachedImages() {
  // Syncing first means that images added straight to the display list are removed as well.
  listAttachedChildren();
  for (auto& img : attachedImages) {
    img->cacheParentAnchor = utils::Utils::zero;
    removeChild(img.get());
  }
  attachedImages = {};
}

void Actor::updateChildrenPositions() {
  platform::geom::Point anchor{0, 0};
  // The anchor is the animation's position negated: an animation at (-16, -8) gives (16, 8).
  if (currAnimation) anchor = {-currAnimation->x, -currAnimation->y};
  // Images attached since the last change already received this anchor from attachImage, so an
  // unchanged anchor needs no pass.
  if (anchor.x == cacheAnchor.x && anchor.y == cacheAnchor.y) return;
  cacheAnchor = anchor;
  listAttachedChildren();
  for (std::size_t i = 0; i < attachedImages.size(); ++i) {
    auto img = attachedImages[i];
    // Each image holds its own copy of the anchor; the shared zero point stays zero.
    auto& a = img->cacheParentAnchor;
    if (!a || a == utils::Utils::zero) a = std::make_shared<utils::UtilsPoint>();
    a->x = anchor.x;
    a->y = anchor.y;
    img->updatePosition();
  }
}

// Clears the actor's own filter state and that of the current animation; the other animations in
// the map are not touched.
void Actor::clearFilters() {
  bitmapFilters = nullptr;
  filtersAsShader = nullptr;
  filterMatrix.clear();
  usingSoftwareFilter = false;
  if (currAnimation) {
    currAnimation->set_filter(std::nullopt);
    currAnimation->filters.clear();
    currAnimation->shader = nullptr;
  }
}

}  // namespace zorbyne::models
