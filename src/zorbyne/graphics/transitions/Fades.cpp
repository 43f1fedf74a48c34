// The fade in, the fade out and the crossfade: one full-screen overlay whose
// alpha follows a linear tween, copied into the overlay once per update step.
#include "platform/display/Sprite.h"
#include "runtime/Convert.h"
#include "zorbyne/graphics/transitions/CrossfadeTransition.h"
#include "zorbyne/graphics/transitions/FadeInTransition.h"
#include "zorbyne/graphics/transitions/FadeOutTransition.h"
#include "zorbyne/utils/motion/Easing.h"

namespace zorbyne::graphics::transitions {

using utils::motion::Easing;
using utils::motion::TweenFloat;

void startFade(Transition& t, std::int32_t color, double from, double to,
               std::shared_ptr<platform::display::Shape>& rect, std::shared_ptr<TweenFloat>& rectAlpha) {
  t.active = true;
  rect = std::make_shared<platform::display::Shape>();
  rect->alpha = from;
  auto& g = rect->graphics();
  // Only the colour's RGB counts: the fill is opaque.
  g.beginFill(static_cast<std::uint32_t>(color) & 0xFFFFFFu, 1);
  g.drawRect(0, 0, Transition::drawWidth() + 4, Transition::drawHeight() + 4);
  g.endFill();
  Transition::addOverlay(rect);
  rectAlpha = std::make_shared<TweenFloat>();
  rectAlpha->doOnComplete(utils::motion::callback([&t] { t.stop(); }));
  rectAlpha->tween(from, to, Easing::linear, t.durationMs());
}

FadeInTransition::FadeInTransition(double d, std::int32_t c) : Transition(d), color(c) { direction = IN; }

void FadeInTransition::start() { startFade(*this, color, 1, 0, rect, rectAlpha); }

void FadeInTransition::cleanup() {
  removeOverlay(rect);
  rect = nullptr;
}

void FadeInTransition::update(double) {
  if (rect && rectAlpha) rect->alpha = rectAlpha->value;
}

FadeOutTransition::FadeOutTransition(double d, std::int32_t c) : Transition(d), color(c) { direction = OUT; }

void FadeOutTransition::start() { startFade(*this, color, 0, 1, rect, rectAlpha); }

void FadeOutTransition::cleanup() {
  removeOverlay(rect);
  rect = nullptr;
}

void FadeOutTransition::update(double) {
  if (rect && rectAlpha) rect->alpha = rectAlpha->value;
}

CrossfadeTransition::CrossfadeTransition(std::shared_ptr<platform::display::DisplayObject> img, double d)
    : Transition(d), oldImg(std::move(img)) {}

void CrossfadeTransition::takePicture() {
  bitmap = screenBitmap();
  // The picture is only shown: drawn on the GPU, it stays there.
  bitmap->setKeptOnGpu(true);
  // A dropped source (a second run) draws nothing: the picture stays white.
  if (oldImg) bitmap->draw(oldImg.get());
}

void CrossfadeTransition::prepare() {
  if (!bitmap) takePicture();
}

void CrossfadeTransition::start() {
  active = true;
  // A picture taken ahead serves unless the drawing size has changed since.
  if (!bitmap || bitmap->width() != runtime::truncToInt32(drawWidth()) ||
      bitmap->height() != runtime::truncToInt32(drawHeight()))
    takePicture();
  // A picture the size of the screen at its corner: drawn as it is, not rasterised.
  rect = std::make_shared<platform::display::Bitmap>(bitmap);
  addOverlay(rect);
  rectAlpha = std::make_shared<TweenFloat>();
  rectAlpha->doOnComplete(utils::motion::callback([this] { stop(); }));
  rectAlpha->tween(1, 0, Easing::linear, durationMs());
}

void CrossfadeTransition::cleanup() {
  oldImg = nullptr;
  bitmap = nullptr;
  removeOverlay(rect);
  rect = nullptr;
}

void CrossfadeTransition::update(double) {
  if (rect && rectAlpha) rect->alpha = rectAlpha->value;
}

}  // namespace zorbyne::graphics::transitions
