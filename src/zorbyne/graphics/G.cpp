/*
 * Draws shapes, images and text into a platform Graphics, turning scene units into display pixels
 * as coordinate * scale + origin (x, y). The origin is set by moveTo and the translate methods and
 * holds until changed, as do colours, stroke, alpha and font. Shapes run between startGraphics and
 * endGraphics, which move the origin by the camera and back; images and text subtract the camera
 * themselves. Drawn text is kept as images in a cache shared by all G objects, which
 * visitStringCache ages.
 */
#include "zorbyne/graphics/G.h"

#include <cmath>
#include <cstdio>

#include "zorbyne/config/Config.h"
#include "zorbyne/statics/EngineStatics.h"

namespace zorbyne::graphics {

SKV_CLASS_DEFINE(G)

using platform::bitmap::BitmapData;

namespace {

// NaN gives 0 and values beyond the 32-bit range stop at its ends, where a plain cast would be
// undefined.
std::int32_t truncInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(v);
}

// Equal numbers always give equal text.
std::string numberText(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

}  // namespace

platform::display::Graphics& G::gfx() { return runtime::notNull(graphics); }

G::G(std::shared_ptr<models::Font> df)
    : defaultFont(df ? std::move(df) : std::make_shared<models::Font>(-1, 0, "", true)), scaleX(EngineStatics::SCALE),
      scaleY(EngineStatics::SCALE), font(defaultFont) {
  // Fonts loaded from here on are bitmap fonts.
  if (!models::FontFace::load) fonts::BitmapFont::install();
}

// Each call needs one endGraphics: the camera offset stays in x and y until it is added back.
void G::startGraphics() {
  gfx();  // before the origin moves
  if (cameraApplies()) {
    x -= EngineStatics::cameraX;
    y -= EngineStatics::cameraY;
  }
  if (strokeSize == 0) {
    gfx().lineStyle();
  } else {
    gfx().lineStyle(strokeSize * EngineStatics::SCALE, static_cast<std::uint32_t>(strokeColor), alpha);
  }
}

void G::endGraphics() {
  if (cameraApplies()) {
    x += EngineStatics::cameraX;
    y += EngineStatics::cameraY;
  }
  gfx().lineStyle();
}

void G::shape(const std::function<void(double, double)>& body) {
  double sX = scaleX, sY = scaleY;
  startGraphics();
  body(sX, sY);
  endGraphics();
}

void G::drawLine(double x1, double y1, double x2, double y2) {
  shape([&](double sX, double sY) {
    gfx().moveTo(x1 * sX + x, y1 * sY + y);
    gfx().lineTo(x2 * sX + x, y2 * sY + y);
  });
}

void G::drawRect(double rx, double ry, double w, double h) {
  shape([&](double sX, double sY) { gfx().drawRect(rx * sX + x, ry * sY + y, w * sX, h * sY); });
}

void G::fillRect(double rx, double ry, double w, double h) {
  shape([&](double sX, double sY) {
    gfx().beginFill(static_cast<std::uint32_t>(fillColor), alpha);
    gfx().drawRect(rx * sX + x, ry * sY + y, w * sX, h * sY);
    gfx().endFill();
  });
}

// The corner ellipse scales with the rest of the shape, so rounded corners keep
// their look at every asset scale.
void G::drawRoundRect(double rx, double ry, double w, double h, double r) {
  shape([&](double sX, double sY) { gfx().drawRoundRect(rx * sX + x, ry * sY + y, w * sX, h * sY, r * sX, r * sY); });
}

void G::fillRoundRect(double rx, double ry, double w, double h, double r) {
  shape([&](double sX, double sY) {
    gfx().beginFill(static_cast<std::uint32_t>(fillColor), alpha);
    gfx().drawRoundRect(rx * sX + x, ry * sY + y, w * sX, h * sY, r * sX, r * sY);
    gfx().endFill();
  });
}

void G::drawCircle(double cx, double cy, double r) {
  shape([&](double sX, double sY) { gfx().drawCircle(cx * sX + x, cy * sY + y, r * sX); });
}

void G::fillCircle(double cx, double cy, double r) {
  shape([&](double sX, double sY) {
    gfx().beginFill(static_cast<std::uint32_t>(fillColor), alpha);
    gfx().drawCircle(cx * sX + x, cy * sY + y, r * sX);
    gfx().endFill();
  });
}

void G::fillPixel(double px, double py) {
  shape([&](double, double) {
    const double S = EngineStatics::SCALE;
    gfx().lineStyle();
    gfx().beginFill(static_cast<std::uint32_t>(fillColor), alpha);
    // Position and size are cut to whole pixels: at scale 1.5, px 3 lands 4 pixels from the origin
    // and the square is 1 wide.
    gfx().drawRect(x + truncInt(px * S), y + truncInt(py * S), truncInt(S), truncInt(S));
    gfx().endFill();
  });
}

// Opens a bracket that endDrawingPolygon closes. Until then the camera is already taken out of x
// and y, so another shape drawn in between would subtract it twice.
void G::beginDrawPolygon() {
  drawPoly = true;
  startGraphics();
  gfx().moveTo(x, y);
  pointCounter = 0;
}

void G::beginFillPolygon() {
  drawPoly = false;
  startGraphics();
  gfx().moveTo(x, y);
  pointCounter = 0;
}

void G::addPointToPolygon(double px, double py) {
  double a = px * scaleX, b = py * scaleY;
  // The first point is kept, scaled but without the origin, so that endDrawingPolygon can close
  // the outline back to it. Filling starts only here, after the pen has moved to that point.
  if (pointCounter == 0) {
    firstX = a;
    firstY = b;
    gfx().moveTo(a + x, b + y);
    if (!drawPoly) gfx().beginFill(static_cast<std::uint32_t>(fillColor), alpha);
  }
  ++pointCounter;
  gfx().lineTo(a + x, b + y);
}

void G::endDrawingPolygon() {
  if (pointCounter >= 2) {
    gfx().lineTo(firstX + x, firstY + y);
    if (!drawPoly) gfx().endFill();
  }
  endGraphics();
}

// Draws at the picture's own pixel size: scaleX and scaleY act on the position alone. The angle
// turns the picture about its top-left corner.
void G::drawImage(const std::shared_ptr<BitmapData>& source, double ix, double iy, double angle) {
  if (!source) return;
  double px = ix * scaleX + x, py = iy * scaleY + y;
  if (cameraApplies()) {
    px -= EngineStatics::cameraX;
    py -= EngineStatics::cameraY;
  }
  point.setTo(px, py);

  std::shared_ptr<BitmapData> img = source;
  const int w = img->width(), h = img->height();
  if (alpha != 1.0) {
    // Opacity is baked into a copy through a mask of even alpha, leaving the source untouched:
    // alpha 0.5 gives 127, a mask of 0x7F000000.
    BitmapData mask(w, h, true, static_cast<std::uint32_t>(truncInt(alpha * 255)) << 24);
    auto copy = std::make_shared<BitmapData>(w, h, true, 0);
    rect2.width = w;
    rect2.height = h;
    point2.setTo(0, 0);
    copy->copyPixels(*img, rect2, point2, &mask, {}, true);
    img = copy;
  }

  if (angle == 0) {
    mtx.identity();
    mtx.translate(px, py);
    gfx().beginBitmapFill(img, mtx, true, false);
    gfx().drawRect(px, py, w, h);
    gfx().endFill();
    return;
  }

  // The padded copy's transparent border is what the fill shows outside the
  // picture. The padding is shifted out so the picture's own top-left sits at
  // (px, py), and the square of the padded diagonal is centred on the rotated
  // picture, which it then always covers.
  auto padded = std::make_shared<BitmapData>(w + 2, h + 2, true, 0);
  padded->copyPixels(*img, img->rect(), {1, 1});
  mtx.identity();
  mtx.translate(-1, -1);
  mtx.rotate(angle);
  mtx.translate(px, py);
  // For a 30 x 40 picture the padded size is 32 x 42 and its diagonal 52.8, cut to 52, still above
  // the picture's own 50.
  const int d = truncInt(std::sqrt(double(w + 2) * (w + 2) + double(h + 2) * (h + 2)));
  platform::geom::Matrix turn;
  turn.rotate(angle);
  platform::geom::Point c = turn.transformPoint({w * 0.5, h * 0.5});
  gfx().beginBitmapFill(padded, mtx, false, Config::antialias);
  gfx().drawRect(px + c.x - d * 0.5, py + c.y - d * 0.5, d, d);
  gfx().endFill();
}

std::string G::getCacheKey(const std::string& text, const models::Font& f, double a) const {
  return text + ":" + std::to_string(f.ID) + ":" + numberText(a) + ":" + numberText(EngineStatics::SCALE) + ":" +
         std::to_string(f.get_letterSpacing());
}

void G::drawString(const std::string& text, double sx, double sy) {
  if (!font) {
    font = defaultFont;
    defaultFont->fontScale = EngineStatics::SCALE;
  }
  double px = sx * scaleX + x, py = sy * scaleY + y;
  if (cameraApplies()) {
    px -= EngineStatics::cameraX;
    py -= EngineStatics::cameraY;
  }
  mtx.identity();
  mtx.translate(px, py);

  // A font whose graphics are not loaded draws nothing.
  auto bitmapFont = std::dynamic_pointer_cast<fonts::BitmapFont>(font->font);
  if (!bitmapFont) return;
  const std::string key = getCacheKey(text, *font, alpha);
  auto& cache = drawnStringCache();
  std::shared_ptr<BitmapData> img;
  auto it = cache.find(key);
  if (it != cache.end()) {
    // Each draw sets the life back to 5, so an image goes at the fifth visitStringCache in a row
    // without a draw.
    it->second->lifetime = 5;
    img = it->second->img;
  } else {
    const fonts::BitmapFont& bf = *bitmapFont;
    std::int32_t w = bf.getTextWidth(text, font->fontScale);
    std::int32_t h = truncInt(bf.getFontHeight() * font->fontScale);
    if (w < 1 || h < 1) return;
    img = std::make_shared<BitmapData>(w, h, true, 0);
    bitmapFont->renderToImg(*img, text, 0, alpha, 0, 0, font->fontScale, runtime::Dynamic(0), false);
    auto entry = std::make_shared<TemporaryImage>();
    entry->img = img;
    entry->lifetime = 5;
    // The key list points at the cache's own element, so an entry has to leave both containers
    // together.
    drawnStringCacheKeys().push_back(&*cache.emplace(key, std::move(entry)).first);
  }
  gfx().beginBitmapFill(img, mtx, false, Config::antialias);
  gfx().drawRect(px, py, img->width(), img->height());
  gfx().endFill();
}

std::shared_ptr<models::Font> G::setFont(std::shared_ptr<models::Font> f) {
  if (f && f != font) font = f;
  return f;
}

void G::resetFont() {
  font = defaultFont;
  defaultFont->fontScale = EngineStatics::SCALE;
}

// Leaves the origin and scale alone and, unlike resetFont, does not set the default font's scale.
void G::resetGraphicsSettings() {
  alpha = 1.0;
  strokeSize = 0;
  fillColor = 0;
  strokeColor = 0;
  font = defaultFont;
}

void G::moveTo(double mx, double my) {
  // With an actor the origin is taken afresh from it on each call, so repeated moves do not add
  // up. With drawActor set but no actor, the offset adds to the current origin.
  if (drawActor) {
    if (actor) translateToActor(actor);
    x += mx * scaleX;
    y += my * scaleY;
  } else {
    x = mx * scaleX;
    y = my * scaleY;
  }
}

void G::translate(double dx, double dy) {
  x += dx * scaleX;
  y += dy * scaleY;
}

void G::translateToActor(DrawnActor a) {
  drawActor = true;
  actor = a;
  if (!a) return;
  if (a.smoothMove()) {
    // Smooth movement treats drawX as the centre: drawX 100, width 33 and offset 2 give 100 - 16 -
    // 2 = 82, or 164 at scale 2.
    x = (a.drawX() - std::floor(a.cacheWidth() * 0.5) - a.currOffset().x) * scaleX;
    y = (a.drawY() - std::floor(a.cacheHeight() * 0.5) - a.currOffset().y) * scaleY;
  } else {
    x = a.colX() * scaleX;
    y = a.colY() * scaleY;
  }
}

void G::translateToScreen() {
  drawActor = false;
  actor = {};
  x = 0;
  y = 0;
}

std::int32_t G::toARGB(std::int32_t rgb, std::int32_t a) {
  // Unsigned arithmetic keeps the shift clear of signed overflow: 0xFF0000 with alpha 255 gives
  // 0xFFFF0000. The top byte of rgb has to be 0, as the parts are added.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(rgb) + (static_cast<std::uint32_t>(a) << 24));
}

G::StringCache& G::drawnStringCache() {
  static StringCache cache;
  return cache;
}

std::vector<G::CachedText>& G::drawnStringCacheKeys() {
  static std::vector<CachedText> keys;
  return keys;
}

void G::visitStringCache() {
  auto& cache = drawnStringCache();
  auto& keys = drawnStringCacheKeys();
  // Walking from the back lets a dropped key be overwritten by the last one, which has already had
  // its turn, so no entry ages twice in one visit.
  for (std::int64_t i = static_cast<std::int64_t>(keys.size()) - 1; i >= 0; --i) {
    if (static_cast<size_t>(i) >= keys.size()) continue;
    CachedText& text = keys[static_cast<size_t>(i)];
    TemporaryImage& entry = *text->second;
    if (--entry.lifetime == 0) {
      if (entry.img) entry.img->dispose();
      // The key is read through text, so the erase has to come before text is overwritten.
      cache.erase(cache.find(text->first));
      text = keys.back();
      keys.pop_back();
    }
  }
}

void G::resetStatics() { fontCache = runtime::Dynamic(); }

void G::clearStringCache() {
  drawnStringCache().clear();
  drawnStringCacheKeys().clear();
}

}  // namespace zorbyne::graphics
