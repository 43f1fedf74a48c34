// The snapshot transitions: pixelize redraws the running scene in blocks, the
// slide moves a still picture of the old scene out and a live one in.
#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/graphics/transitions/PixelizeTransition.h"
#include "zorbyne/graphics/transitions/SlideTransition.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/motion/Easing.h"

namespace zorbyne::graphics::transitions {

using runtime::truncToInt32;
using utils::Log;
using utils::motion::Easing;
using utils::motion::TweenFloat;
using utils::motion::TweenFloat2;

// ---- pixelize ----

PixelizeTransition::PixelizeTransition(double d, std::int32_t b, std::int32_t e)
    : Transition(d), beginPixelSize(b), endPixelSize(e) {}

// Needs two pictures of the screen's size, because the blocks are written to one while their
// colours are read from the other.
void PixelizeTransition::start() {
  active = true;
  srcImg = screenBitmap();
  displayImg = screenBitmap();
  pixelRect = platform::geom::Rectangle(0, 0, 0, 0);
  // The overlay shows displayImg itself, so draw() changes what is seen by writing pixels and
  // never has to replace the overlay.
  displayBitmap = std::make_shared<platform::display::Bitmap>(displayImg);
  addOverlay(displayBitmap);
  pixelSizeTween = std::make_shared<TweenFloat>();
  pixelSizeTween->doOnComplete(utils::motion::callback([this] { stop(); }));
  pixelSizeTween->tween(beginPixelSize, endPixelSize, Easing::linear, durationMs());
}

void PixelizeTransition::draw(platform::display::Graphics*) {
  if (!displayImg || !pixelSizeTween) return;
  // Blocks have whole sizes: a tween value of 4.9 gives blocks of 4.
  const std::int32_t p = truncToInt32(pixelSizeTween->value);
  // Blocks of one pixel are the scene itself, so it is drawn straight into the shown picture
  // without the loops.
  if (p == 1) {
    drawScene(*displayImg);
    return;
  }
  drawScene(*srcImg);
  // No block of no size: the overlay keeps its last picture.
  if (p <= 0) return;
  const double W = drawWidth(), H = drawHeight();
  // Rounded up, so a last partial block is still covered: a width of 640 with blocks of 48 needs
  // 14 columns. They span 672, which makes the overflow 32.
  c = truncToInt32(std::ceil(W / p));
  r = truncToInt32(std::ceil(H / p));
  xOverflow = truncToInt32(c * p - W);
  yOverflow = truncToInt32(r * p - H);
  // Centres the grid: with an overflow of 32 the first block starts at -16 and the last ends 16
  // past the right edge.
  pixelRect.x = -xOverflow * 0.5;
  pixelRect.y = -yOverflow * 0.5;
  pixelRect.width = pixelRect.height = p;
  halfSize = truncToInt32(p * 0.5);

  // Brackets the many single-pixel writes below; the unlock() after the loops must stay paired
  // with it.
  displayImg->lock();
  for (std::int32_t row = 0; row < r; ++row) {
    for (std::int32_t col = 0; col < c; ++col) {
      // The pixel at the block's middle colours the whole block. It lies inside the screen even
      // for blocks that hang over: a block of 48 starting at -16 is sampled at x = 8.
      const std::uint32_t colour =
          srcImg->getPixel32(truncToInt32(halfSize + pixelRect.x), truncToInt32(halfSize + pixelRect.y));
      // Both edges are cut from the running position, so one block's end is the next one's start
      // and no gap opens: blocks of 5 from -1.5 cover -1 to 3, then 3 to 8.
      const std::int32_t x0 = truncToInt32(pixelRect.x), x1 = truncToInt32(pixelRect.x + p);
      const std::int32_t y0 = truncToInt32(pixelRect.y), y1 = truncToInt32(pixelRect.y + p);
      for (std::int32_t x = x0; x < x1; ++x)
        for (std::int32_t y = y0; y < y1; ++y) displayImg->setPixel32(x, y, colour);
      pixelRect.x += p;
    }
    // Back to the left edge for the next row.
    pixelRect.x = -xOverflow * 0.5;
    pixelRect.y += p;
  }
  displayImg->unlock();
}

// Takes away only the overlay; the pictures and the tween stay until the next start() replaces
// them.
void PixelizeTransition::cleanup() {
  if (displayBitmap) removeOverlay(displayBitmap);
}

// ---- slide ----

SlideTransition::SlideTransition(std::shared_ptr<platform::display::DisplayObject> spr,
                                 std::shared_ptr<platform::display::DisplayObject> col, double d,
                                 const std::string& dir)
    : Transition(d), sceneSpr(std::move(spr)), sceneCol(std::move(col)) {
  // The new picture starts one screen away on one side and the old one ends one screen away on the
  // other, so their edges stay together. For "up" with a height of 480, the new one runs from -480
  // to 0 and the old one from 0 to 480; halfway they are at -240 and 240.
  const double W = drawWidth(), H = drawHeight();
  if (dir == SLIDE_UP) {
    newSceneMatrix.ty = -H;
    ty = H;
  } else if (dir == SLIDE_DOWN) {
    newSceneMatrix.ty = H;
    ty = -H;
  } else if (dir == SLIDE_LEFT) {
    newSceneMatrix.tx = -W;
    tx = W;
  } else if (dir == SLIDE_RIGHT) {
    newSceneMatrix.tx = W;
    tx = -W;
  } else {
    Log::error("Invalid slide direction: " + dir);
    complete = true;
  }
}

void SlideTransition::start() {
  active = true;
  oldBitmap = screenBitmap();
  // The order sets the layers: sceneSpr covers sceneCol, as it does in draw().
  if (sceneCol) oldBitmap->draw(sceneCol.get());
  if (sceneSpr) oldBitmap->draw(sceneSpr.get());
  newBitmap = screenBitmap();
  drawBitmap = screenBitmap();
  rect = std::make_shared<platform::display::Shape>();
  graphics = &rect->graphics();
  // Shows the old scene from the moment the overlay is added, before the first draw() has joined
  // the pictures.
  graphics->beginBitmapFill(oldBitmap);
  graphics->drawRect(0, 0, drawWidth(), drawHeight());
  graphics->endFill();
  addOverlay(rect);
  osm_xy = std::make_shared<TweenFloat2>();
  nsm_xy = std::make_shared<TweenFloat2>();
  osm_xy->tween(oldSceneMatrix.tx, tx, oldSceneMatrix.ty, ty, Easing::linear, durationMs());
  // One callback is enough, as both tweens have the same duration; on both it would call stop()
  // twice.
  nsm_xy->doOnComplete(utils::motion::callback([this] { stop(); }));
  nsm_xy->tween(newSceneMatrix.tx, 0, newSceneMatrix.ty, 0, Easing::linear, durationMs());
}

// Both matrices are moved in the same step, which keeps the two pictures edge to edge.
void SlideTransition::update(double) {
  if (!osm_xy || !nsm_xy) return;
  oldSceneMatrix.tx = osm_xy->value1;
  oldSceneMatrix.ty = osm_xy->value2;
  newSceneMatrix.tx = nsm_xy->value1;
  newSceneMatrix.ty = nsm_xy->value2;
}

void SlideTransition::draw(platform::display::Graphics*) {
  if (!rect) return;
  graphics->clear();
  // A dropped source (a second run) draws nothing.
  if (sceneCol) newBitmap->draw(sceneCol.get());
  if (sceneSpr) newBitmap->draw(sceneSpr.get());
  // The two pictures meet at their edges and together fill drawBitmap, each writing over its part
  // of the previous frame.
  drawBitmap->draw(*newBitmap, &newSceneMatrix);
  drawBitmap->draw(*oldBitmap, &oldSceneMatrix);
  graphics->beginBitmapFill(drawBitmap);
  graphics->drawRect(0, 0, drawWidth(), drawHeight());
  graphics->endFill();
}

// Releases sceneSpr even when start() never ran; the checks in start() and draw() allow for its
// being null.
void SlideTransition::cleanup() {
  sceneSpr = nullptr;
  if (rect) {
    removeOverlay(rect);
    rect = nullptr;
    graphics = nullptr;
  }
}

}  // namespace zorbyne::graphics::transitions
