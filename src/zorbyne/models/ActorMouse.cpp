/*
 * Finds out whether the mouse pointer is over an actor and turns the answer into mouseState
 * events. isMouseOver brings the pointer into the actor's coordinates and tests it against the
 * scaled and rotated box. runMouseStateMachine combines that answer with the Input flags, moves
 * mouseState on and calls the whenMousedOver listeners. mouseState lasts between calls, which is
 * how entering and leaving are told from staying.
 */
#include "zorbyne/models/Actor.h"

#include <cmath>

#include "zorbyne/input/Input.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::models {

bool Actor::Mouse::down() { return Input::mouseDown; }
bool Actor::Mouse::pressed() { return Input::mousePressed; }
bool Actor::Mouse::released() { return Input::mouseReleased; }

bool Actor::isMouseOver() {
  const double S = EngineStatics::SCALE;
  double mx, my;
  auto& e = eng();
  // The screen layer it is on: the HUD, or the cover, which never zooms.
  const bool zooms = isHUD && layer == e.hudLayer && e.isHUDZoomable();
  if (isHUD) {
    const double hx = layer ? layer->x : 0, hy = layer ? layer->y : 0;
    mx = (Input::mouseX - hx) / S;
    my = (Input::mouseY - hy) / S;
  } else {
    // An actor outside any layer follows the camera fully.
    double fx = layer ? layer->scrollFactorX : 1, fy = layer ? layer->scrollFactorY : 1;
    // With scroll factor 0.5, camera at 200, mouse at 100 and a scale of 2, the pointer lands on
    // (0.5 * 200 + 100) / 2 = 100.
    mx = (fx * EngineStatics::cameraX + Input::mouseX) / S;
    my = (fy * EngineStatics::cameraY + Input::mouseY) / S;
  }
  double sx = std::fabs(realScaleX), sy = std::fabs(realScaleY);
  double ox = currOrigin.x, oy = currOrigin.y;
  // Must come before colX and colY are read below.
  if (physicsMode != NORMAL_PHYSICS && (ox != cacheWidth * 0.5 || oy != cacheHeight * 0.5)) resetReal(realX, realY);
  double left = colX - ox * (sx - 1), top = colY - oy * (sy - 1);
  // The terms add up to left + cacheWidth * sx. With width 10, origin 5, scale 2 and colX 100,
  // left is 95 and right is 115, so the origin stays at 105.
  double right = left + cacheWidth + ox * (sx - 1) + (cacheWidth - ox) * (sx - 1);
  double bottom = top + cacheHeight + oy * (sy - 1) + (cacheHeight - oy) * (sy - 1);
  double r = rotation;
  if (r != 0) {
    double cx = sx * ox + left, cy = sy * oy + top;
    // Turns the pointer back by the actor's rotation about its origin, so the test can stay
    // axis-aligned.
    double a = r * DEG_TO_RAD;
    double dx = mx - cx, dy = my - cy;
    mx = cx + std::cos(a) * dx + std::sin(a) * dy;
    my = cy - std::sin(a) * dx + std::cos(a) * dy;
  }
  if (isHUD && !zooms) {
    double z = e.zoomMultiplier();
    return left / z <= mx && top / z <= my && mx < right / z && my < bottom / z;
  }
  return left <= mx && top <= my && mx < right && my < bottom;
}

void Actor::runMouseStateMachine() {
  auto fire = [this] {
    // Each listener reads the state anew, so one that writes it changes what follows.
    auto list = whenMousedOver;
    if (!list || list->length <= 0) return;
    list->_dispatchIndex = 0;
    while (list->_dispatchIndex < list->length) {
      runtime::Dynamic listener;
      auto i = static_cast<std::size_t>(list->_dispatchIndex);
      if (list->listeners && list->_dispatchIndex >= 0 && i < list->listeners->size()) listener = (*list->listeners)[i];
      try {
        listener.call({runtime::Dynamic(mouseState)});
      } catch (const std::exception& e) {
        utils::Log::fullError(e.what(), e);
      }
      list->_dispatchIndex += 1;
    }
  };
  if (isMouseOver()) {
    if (mouseState <= 0) {
      mouseState = 1;
      fire();
    } else {
      // Hovering on fires no event; it just marks that the entry has been told.
      mouseState = 2;
    }
    if (Input::mousePressed) {
      mouseState = 3;
      fire();
    } else if (Input::mouseDown) {
      mouseState = 4;
      fire();
    }
    // Not an else: a press and a release seen in one run fire 3 and then 5.
    if (Input::mouseReleased) {
      mouseState = 5;
      fire();
    }
  } else if (mouseState > 0) {
    mouseState = -1;
    fire();
  } else if (mouseState == -1) {
    mouseState = 0;
  }
}

}  // namespace zorbyne::models
