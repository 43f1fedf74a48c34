#include <algorithm>
#include <cmath>

#include "box2D/dynamics/B2Body.h"
#include "zorbyne/graphics/BitmapAnimation.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/EngineLink.h"
#include "zorbyne/models/scene/Layer.h"

namespace zorbyne::models {

std::int32_t Actor::getLayerID() const { return layer ? layer->ID : -1; }
std::string Actor::getLayerName() const { return layer ? layer->layerName : std::string(); }
std::int32_t Actor::getLayerOrder() const { return layer ? layer->order : -1; }

void Actor::moveToLayer(scene::Layer* l) {
  if (isHUD || !l) return;
  eng().moveActorToLayer(*this, l);
}

// The index operations need a container; an actor outside one is left alone.
std::int32_t Actor::getZIndex() const { return parent() ? parent()->getChildIndex(this) : -1; }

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

void Actor::updateDrawingMatrix(bool force) {
  if (paused && !force) return;
  if (destroyed) return;
  if (smoothMove) {
    if (!firstMove) {
      drawX = realX;
      drawY = realY;
      firstMove = true;
    }
    auto smooth = [this](double real, double& drawn, double& distance) {
      double d = real - drawn;
      distance = d;
      double next;
      if (d > minMove)
        next = d * moveMultiplier <= minMove ? drawn + minMove : d <= maxMove ? drawn + d * moveMultiplier : real;
      else if (d < -minMove)
        next = d * moveMultiplier >= -minMove ? drawn - minMove : d >= -maxMove ? drawn + d * moveMultiplier : real;
      else
        next = real;
      drawn = next;
    };
    smooth(realX, drawX, moveXDistance);
    smooth(realY, drawY, moveYDistance);
  } else if (physicsMode != NORMAL_PHYSICS || !body) {
    drawX = realX;
    drawY = realY;
  } else {
    drawX = body->getPosition().x * EngineLink::physicsScale;
    drawY = body->getPosition().y * EngineLink::physicsScale;
  }
  const double S = EngineLink::SCALE;
  transformPoint = {(currOrigin.x - cacheWidth * 0.5) * S, (currOrigin.y - cacheHeight * 0.5) * S};
  transformMatrix.identity();
  transformMatrix.translate(-transformPoint.x, -transformPoint.y);
  transformMatrix.scale(realScaleX, realScaleY);
  if (realAngle != 0) transformMatrix.rotate(realAngle * DEG_TO_RAD);
  double x = drawX, y = drawY;
  if (EngineLink::pixelsnap) {
    x = std::floor(x + 0.5);
    y = std::floor(y + 0.5);
  }
  transformMatrix.translate(x * S, y * S);
  setMatrix(transformMatrix);
}

void Actor::enableActorDrawing() {
  drawActor = true;
  if (currAnimation) currAnimation->visible = true;
}

void Actor::disableActorDrawing() {
  drawActor = false;
  if (currAnimation) currAnimation->visible = false;
}

void Actor::updateChildrenPositions() {
  platform::geom::Point anchor{0, 0};
  if (currAnimation) anchor = {-currAnimation->x, -currAnimation->y};
  if (anchor.x == cacheAnchor.x && anchor.y == cacheAnchor.y) return;
  cacheAnchor = anchor;
}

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
