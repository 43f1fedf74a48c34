/*
 * Ties four tweens to one BitmapWrapper: the constructor hooks an update callback onto each tween,
 * and the callback copies the tween's current value to the wrapper. Cancelling, pausing and
 * unpausing act on the four together.
 */
#include "zorbyne/graphics/BitmapTweenProperties.h"

#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/utils/motion/TweenManager.h"

namespace zorbyne::graphics {

using utils::motion::callback;
using utils::motion::TweenManager;

BitmapTweenProperties::BitmapTweenProperties(BitmapWrapper* b) : bmp(b) {
  xy = std::make_shared<utils::motion::TweenFloat2>();
  // The callbacks capture this, so the object has to stay at its address and outlive any running
  // tween.
  xy->doOnUpdate(callback([this] { onUpdateXY(); }));
  angle = std::make_shared<utils::motion::TweenFloat>();
  angle->doOnUpdate(callback([this] { onUpdateAngle(); }));
  alpha = std::make_shared<utils::motion::TweenFloat>();
  alpha->doOnUpdate(callback([this] { onUpdateAlpha(); }));
  scaleXY = std::make_shared<utils::motion::TweenFloat2>();
  scaleXY->doOnUpdate(callback([this] { onUpdateScaleXY(); }));
}

void BitmapTweenProperties::onUpdateXY() {
  // Position goes through the setters, which work in the origin, engine scale and parent anchor;
  // the other three are written straight to the sprite.
  bmp->set_imgX(xy->value1);
  bmp->set_imgY(xy->value2);
}

void BitmapTweenProperties::onUpdateAngle() { bmp->rotation = angle->value; }

void BitmapTweenProperties::onUpdateAlpha() { bmp->alpha = alpha->value; }

void BitmapTweenProperties::onUpdateScaleXY() {
  bmp->scaleX = scaleXY->value1;
  bmp->scaleY = scaleXY->value2;
}

void BitmapTweenProperties::cancel() {
  utils::motion::TweenObject* all[] = {xy.get(), angle.get(), alpha.get(), scaleXY.get()};
  for (auto* t : all)
    if (t->active) TweenManager::cancel(t);
}

void BitmapTweenProperties::pause() { xy->paused = angle->paused = alpha->paused = scaleXY->paused = true; }

void BitmapTweenProperties::unpause() { xy->paused = angle->paused = alpha->paused = scaleXY->paused = false; }

}  // namespace zorbyne::graphics
