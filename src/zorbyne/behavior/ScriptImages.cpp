/*
 * Gives scripts their image operations, on two kinds of object: pictures, which are pixel buffers,
 * and instances, which are display objects sitting in a parent. Picture calls that take integer
 * coordinates turn them into real pixels through the asset scale, while instance calls pass
 * positions on as given. Calls that make a picture from a computed size check it against one
 * shared limit first. Attaching an instance first detaches it from its old parent, so child order
 * and the parents' attachedImages lists stay in step. Rectangles and points for platform calls
 * live in scratch objects shared through Script, so their contents last only until the next use.
 */
#include "zorbyne/behavior/ScriptImages.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/net/Net.h"
#include "runtime/Convert.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/graphics/BitmapAnimation.h"
#include "zorbyne/graphics/BitmapTweenProperties.h"
#include "zorbyne/graphics/fonts/BitmapFont.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/layers/BackgroundLayer.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/Utils.h"
#include "zorbyne/utils/motion/TweenFloat.h"
#include "zorbyne/utils/motion/TweenFloat2.h"

namespace zorbyne::behavior {

using platform::bitmap::BitmapData;
using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;

namespace {

// Alpha bits OR-ed into script colours, which are treated as plain RGB: 0x00FF0000 becomes
// 0xFFFF0000, a solid red.
constexpr std::uint32_t kOpaque = 0xFF000000u;

// Before the engine answers as a script host, its scale static stands in.
double assetScale() { return Script::engine ? Script::engine->getAssetScale() : EngineStatics::SCALE; }

// The shared scratch rectangle and point, filled before each platform call.
Rectangle& rectOf(double x, double y, double w, double h) {
  // The returned reference is overwritten by the next rectOf call, so a caller that needs a
  // rectangle for longer must copy it, as clearImageUsingMask does.
  Script::dummyRect.setTo(x, y, w, h);
  return Script::dummyRect;
}
Point& pointAt(double x, double y) {
  Script::dummyPoint = Point{x, y};
  return Script::dummyPoint;
}

// Luminance weights.
constexpr double LR = 0.212671, LG = 0.71516, LB = 0.072169;

// Expects exactly fifteen values: the red, green and blue rows, each with four multipliers and an
// offset on the 0 to 255 scale. The appended fourth row passes alpha through unchanged, so these
// filters recolour a picture without altering its transparency.
Filter filterOf(const std::vector<double>& rgbRows) {
  std::vector<double> m(rgbRows);
  m.insert(m.end(), {0, 0, 0, 1, 0});
  return std::make_shared<platform::display::ColorMatrixFilter>(m);
}

}  // namespace

// Converts a script coordinate or length to real pixels and cuts off the fraction: at scale 1.5, 5
// becomes 7. With autoscale off the value is already in pixels and passes through.
std::int32_t ScriptImages::scaled(std::int32_t v) {
  return Script::imageApiAutoscale ? runtime::truncToInt32(v * assetScale()) : v;
}

void ScriptImages::clearImage(const Picture& picture) {
  if (picture) picture->fillRect(picture->rect(), 0);
}

// Writes 0, which is transparent black, not an opaque colour. Position and size are each scaled on
// their own.
void ScriptImages::clearImagePartially(const Picture& picture, std::int32_t x, std::int32_t y, std::int32_t width,
                                       std::int32_t height) {
  if (!picture) return;
  picture->fillRect(rectOf(scaled(x), scaled(y), scaled(width), scaled(height)), 0);
}

// The alpha bits are forced on, so no colour passed here can produce transparency; clearImage does
// that.
void ScriptImages::fillImage(const Picture& picture, std::int32_t colour) {
  if (picture) picture->fillRect(picture->rect(), static_cast<std::uint32_t>(colour) | kOpaque);
}

// Reads one real pixel, which under autoscale is the top left one of the block that imageSetPixel
// fills for the same coordinates. A null picture gives 0, which is also what an empty pixel gives.
std::int32_t ScriptImages::imageGetPixel(const Picture& picture, std::int32_t x, std::int32_t y) {
  if (!picture) return 0;
  return static_cast<std::int32_t>(picture->getPixel(scaled(x), scaled(y)));
}

void ScriptImages::imageSetPixel(const Picture& picture, std::int32_t x, std::int32_t y, std::int32_t colour) {
  if (!picture) return;
  std::uint32_t argb = static_cast<std::uint32_t>(colour) | kOpaque;
  double s = assetScale();
  // With no scaling in effect one script pixel is one real pixel, so the block computation below
  // is skipped.
  if (!Script::imageApiAutoscale || s == 1) {
    picture->setPixel32(x, y, argb);
    return;
  }
  // The end of the block is the scaled start of the next script pixel, not start plus a fixed
  // size, so neighbouring blocks meet without gaps or overlap. At scale 1.5, x = 1 covers columns
  // 1 and 2, and x = 2 covers column 3 alone.
  std::int32_t x0 = runtime::truncToInt32(x * s), x1 = runtime::truncToInt32((x + 1) * s);
  std::int32_t y0 = runtime::truncToInt32(y * s), y1 = runtime::truncToInt32((y + 1) * s);
  for (std::int32_t py = y0; py < y1; ++py) {
    for (std::int32_t px = x0; px < x1; ++px) picture->setPixel32(px, py, argb);
  }
}

// Compares all 32 bits against the opaque form of the colour, so a half transparent pixel with the
// same RGB is left as it is. It walks the real pixels, so no scaling is involved.
void ScriptImages::imageSwapColor(const Picture& picture, std::int32_t from, std::int32_t to) {
  if (!picture) return;
  std::uint32_t match = static_cast<std::uint32_t>(from) | kOpaque;
  std::uint32_t with = static_cast<std::uint32_t>(to) | kOpaque;
  for (int y = 0; y < picture->height(); ++y) {
    for (int x = 0; x < picture->width(); ++x) {
      if (picture->getPixel32(x, y) == match) picture->setPixel32(x, y, with);
    }
  }
}

// Fades the picture out where the mask is opaque, by reducing the picture's alpha in proportion to
// the mask's. Unlike the plain clearing calls, a null picture or mask throws here.
void ScriptImages::clearImageUsingMask(const Picture& picture, const Picture& mask, std::int32_t x, std::int32_t y) {
  if (!picture || !mask) throw runtime::NullObjectReference();
  x = scaled(x);
  y = scaled(y);
  // The part of the mask placed at (x, y) that lies on the picture, on one axis.
  auto span = [](std::int32_t at, std::int32_t maskSize, std::int32_t pictureSize, std::int32_t& maskStart,
                 std::int32_t& pictureStart) {
    // The mask starts before the picture, so its first -at pixels are skipped. With at = -3, a
    // mask of 10 and a picture of 20, reading starts at mask pixel 3 and the length is 7. A mask
    // of 30 at the same place covers the whole picture, so the length is 20.
    if (at < 0) {
      maskStart = -at;
      pictureStart = 0;
      return at <= pictureSize - maskSize ? at + maskSize : pictureSize;
    }
    maskStart = 0;
    pictureStart = at;
    // Past the far edge the length shrinks to what is left: at = 15 with a mask of 10 on a picture
    // of 20 gives 5. At 25 it gives -5, and the caller takes a length of zero or less as no
    // overlap.
    return at > pictureSize - maskSize ? pictureSize - at : maskSize;
  };
  std::int32_t mx = 0, px = 0, my = 0, py = 0;
  std::int32_t w = span(x, mask->width(), picture->width(), mx, px);
  std::int32_t h = span(y, mask->height(), picture->height(), my, py);
  if (w <= 0 || h <= 0) return;
  // Both blocks are read with the same width and height, so one byte index addresses the same spot
  // in mask and picture.
  std::vector<std::uint8_t> m = mask->getPixels(rectOf(mx, my, w, h));
  // A copy, because the same region is used for reading and for writing back and must not depend
  // on the shared scratch rectangle.
  Rectangle target = rectOf(px, py, w, h);
  std::vector<std::uint8_t> p = picture->getPixels(target);
  for (std::size_t i = 0; i + 3 < p.size() && i + 3 < m.size(); i += 4) {
    // Only the first byte of each four-byte pixel, its alpha, changes. Counting from 256 makes
    // both ends exact: mask 0 keeps the value, since 256 * p >> 8 is p, and mask 255 always gives
    // 0. Mask 128 turns an alpha of 200 into 100.
    p[i] = static_cast<std::uint8_t>(((256 - m[i]) * p[i]) >> 8);
  }
  picture->setPixels(target, p);
}

void ScriptImages::retainImageUsingMask(const Picture& picture, const Picture& mask, std::int32_t x, std::int32_t y) {
  if (!picture || !mask) throw runtime::NullObjectReference();
  // The mask's alpha replaces the picture's instead of being multiplied with it, so pixels that
  // were transparent can become visible again. Pixels outside the placed mask keep their alpha.
  picture->copyChannel(*mask, mask->rect(), pointAt(scaled(x), scaled(y)), platform::bitmap::ALPHA,
                       platform::bitmap::ALPHA);
}

void ScriptImages::drawImageOnImage(const Picture& source, const Picture& target, std::int32_t x, std::int32_t y,
                                    std::optional<platform::display::BlendMode> mode) {
  x = scaled(x);
  y = scaled(y);
  if (!source || !target) return;
  const Point& at = pointAt(x, y);
  // Only an explicitly given NORMAL takes this direct copy, which blends by source alpha. An
  // omitted mode does not compare equal to NORMAL, so it goes through draw below, with NORMAL as
  // the blend mode.
  if (mode == platform::display::BlendMode::NORMAL) {
    target->copyPixels(*source, source->rect(), at, nullptr, Point{}, true);
    return;
  }
  Matrix m;
  m.translate(x, y);
  target->draw(*source, &m, nullptr, mode.value_or(platform::display::BlendMode::NORMAL), nullptr, false);
}

Picture ScriptImages::resizeImage(const Picture& picture, double scaleX, double scaleY, bool smoothing) {
  if (!picture) throw runtime::NullObjectReference();
  // Kept as doubles until the check has passed, so a huge factor is refused before the cast to int
  // could overflow. Fractions are dropped: 10 pixels at 1.25 become 12.
  const double width = std::trunc(picture->width() * scaleX), height = std::trunc(picture->height() * scaleY);
  if (!sizeAllowed(width, height, "resizeImage")) return nullptr;
  auto out = std::make_shared<BitmapData>(static_cast<int>(width), static_cast<int>(height), true, 0);
  Matrix m;
  m.scale(scaleX, scaleY);
  out->draw(*picture, &m, nullptr, platform::display::BlendMode::NORMAL, nullptr, smoothing);
  return out;
}

// Whole-pixel mirrors: exactly what drawing through a mirroring matrix gives.
void ScriptImages::flipImageHorizontal(const Picture& picture) {
  if (!picture) throw runtime::NullObjectReference();
  std::vector<std::uint32_t>& px = picture->mutableData();
  auto w = static_cast<std::size_t>(picture->width());
  // Testing w first keeps a picture of zero width from dividing by zero.
  for (std::size_t row = 0; w && row < px.size() / w; ++row) {
    std::reverse(px.begin() + static_cast<std::ptrdiff_t>(row * w),
                 px.begin() + static_cast<std::ptrdiff_t>((row + 1) * w));
  }
}

void ScriptImages::flipImageVertical(const Picture& picture) {
  if (!picture) throw runtime::NullObjectReference();
  std::vector<std::uint32_t>& px = picture->mutableData();
  auto w = static_cast<std::size_t>(picture->width());
  auto h = static_cast<std::size_t>(picture->height());
  // Swaps rows from the outside in. With 5 rows it swaps 0 with 4 and 1 with 3, then stops,
  // leaving the middle row in place. A height of 0 or 1 never enters the loop.
  for (std::size_t top = 0, bottom = h; w && top + 1 < bottom; ++top) {
    --bottom;
    std::swap_ranges(px.begin() + static_cast<std::ptrdiff_t>(top * w),
                     px.begin() + static_cast<std::ptrdiff_t>((top + 1) * w),
                     px.begin() + static_cast<std::ptrdiff_t>(bottom * w));
  }
}

// Produces width;height;data, the form imageFromText reads back. Base64 has no semicolon in its
// alphabet, so the separators stay unambiguous.
std::string ScriptImages::imageToText(const Picture& picture) {
  if (!picture) throw runtime::NullObjectReference();
  return std::to_string(picture->width()) + ";" + std::to_string(picture->height()) + ";" +
         Script::toBase64(picture->getPixels(picture->rect()));
}

Picture ScriptImages::imageFromText(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    // Text without a semicolon still yields one part, so parts is never empty.
    std::size_t semi = text.find(';', start);
    parts.push_back(text.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  // A missing or non-numeric size counts as 0, which sizeAllowed accepts, so malformed text can
  // give an empty picture where a size out of range gives null.
  auto sizePart = [&](std::size_t i) -> double {
    if (i >= parts.size()) return 0;
    double v = runtime::parseNumber(parts[i]);
    return std::isnan(v) ? 0 : std::trunc(v);
  };
  double width = sizePart(0), height = sizePart(1);
  if (!sizeAllowed(width, height, "imageFromText")) return nullptr;
  auto picture = std::make_shared<BitmapData>(static_cast<int>(width), static_cast<int>(height), true, 0);
  // Without a data part the picture stays as created, fully transparent.
  if (parts.size() > 2) picture->setPixels(picture->rect(), Script::fromBase64(parts[2]));
  return picture;
}

void ScriptImages::loadImageFromURL(const std::string& url, std::function<void(Picture)> onLoaded) {
  // Wraps the script's callback so that its exceptions are logged here and do not travel into the
  // loader, or into the catch below, where they would be reported as a URL failure. An empty
  // callback is accepted and ignored.
  auto guarded = [onLoaded = std::move(onLoaded)](Picture picture) {
    if (!onLoaded) return;
    try {
      onLoaded(std::move(picture));
    } catch (const std::exception& e) {
      utils::Log::fullError(e.what(), e);
    }
  };
  try {
    platform::loadImageFromURL(url, guarded);
  } catch (const std::exception& e) {
    utils::Log::fullError("Cannot open URL.", e);
  }
}

// Filters in place: the picture is both source and destination, so the unfiltered pixels are gone
// afterwards.
void ScriptImages::filterImage(const Picture& picture, const Filter& filter) {
  if (!picture || !filter) return;
  picture->applyFilter(*picture, picture->rect(), Point{}, *filter);
}

Filter ScriptImages::createBrightnessFilter(double amount) {
  // The percentage becomes an offset added to each colour channel: 20 adds 51, and negative
  // amounts darken.
  double k = amount / 100 * 255;
  return filterOf({1, 0, 0, 0, k, 0, 1, 0, 0, k, 0, 0, 1, 0, k});
}

Filter ScriptImages::createGrayscaleFilter() {
  // All three rows are equal, so red, green and blue come out the same: (60, 30, 90) gives 90 in
  // each.
  return filterOf({0.5, 0.5, 0.5, 0, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0.5, 0.5, 0, 0});
}

// Takes degrees. At 0 the cosine is 1 and the sine 0, which reduces the matrix to the identity.
// The factors in each row add up to 1 at any angle, so greys keep their value while colours turn;
// edits to the constants should preserve that sum.
Filter ScriptImages::createHueFilter(double angle) {
  double t = angle * M_PI / 180;
  double c = std::cos(t), n = std::sin(t);
  return filterOf({LR + c * (1 - LR) - n * LR, LG - c * LG - n * LG, LB - c * LB + n * (1 - LB), 0, 0,
                   LR - c * LR + 0.143 * n, LG + c * (1 - LG) + 0.14 * n, LB - c * LB - 0.283 * n, 0, 0,
                   LR - c * LR - n * (1 - LR), LG - c * LG + n * LG, LB + c * (1 - LB) + n * LB, 0, 0});
}

// Each channel becomes 255 minus itself, so 200 turns into 55.
Filter ScriptImages::createNegativeFilter() { return filterOf({-1, 0, 0, 0, 255, 0, -1, 0, 0, 255, 0, 0, -1, 0, 255}); }

Filter ScriptImages::createSaturationFilter(double amount) {
  // An amount of 100 gives the identity and 0 gives pure luminance grey; values above 100 push
  // channels further from grey.
  double s = amount / 100, i = 1 - s;
  return filterOf(
      {i * LR + s, i * LG, i * LB, 0, 0, i * LR, i * LG + s, i * LB, 0, 0, i * LR, i * LG, i * LB + s, 0, 0});
}

Filter ScriptImages::createSepiaFilter() {
  // Each channel becomes nearly the average of the three, then red and green are lifted: a grey of
  // 100 turns into (130, 120, 100).
  return filterOf({0.34, 0.33, 0.33, 0, 30, 0.33, 0.34, 0.33, 0, 20, 0.33, 0.33, 0.34, 0, 0});
}

// Here amount is a fraction, not a percentage as for brightness and saturation. 0 leaves the
// picture alone, and 1 replaces each pixel by the tint colour multiplied by the pixel's luminance.
// The top byte of the colour is ignored.
Filter ScriptImages::createTintFilter(std::int32_t colour, double amount) {
  auto c = static_cast<std::uint32_t>(colour);
  double r = ((c >> 16) & 0xFF) / 255.0, g = ((c >> 8) & 0xFF) / 255.0, b = (c & 0xFF) / 255.0;
  double a = amount, i = 1 - a;
  return filterOf({i + a * r * LR, a * r * LG, a * r * LB, 0, 0, a * g * LR, i + a * g * LG, a * g * LB, 0, 0,
                   a * b * LR, a * b * LG, i + a * b * LB, 0, 0});
}

// ---- making pictures ----

bool ScriptImages::sizeAllowed(double width, double height, const char* call) {
  // Zero and the limit itself are accepted. NaN fails each comparison and so is refused. Taking
  // doubles lets callers test a size before narrowing it.
  if (width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide) return true;
  utils::Log::error(std::string(call) + ": cannot make a picture of size " + runtime::formatNumber(width) + " x " +
                    runtime::formatNumber(height) + " (each side 0 to " + std::to_string(kMaxSide) + " pixels)");
  return false;
}

Picture ScriptImages::newImage(std::int32_t width, std::int32_t height) {
  // The size is checked after scaling, so the limit applies to real pixels, not to the script's
  // numbers.
  const std::int32_t w = scaled(width), h = scaled(height);
  if (!sizeAllowed(w, h, "newImage")) return nullptr;
  return std::make_shared<BitmapData>(w, h, true, 0);
}

Picture ScriptImages::copyImage(const Picture& picture) {
  if (!picture || !sizeAllowed(picture->width(), picture->height(), "copyImage")) return nullptr;
  return picture->clone();
}

Picture ScriptImages::getExternalImage(const std::string& fileName) {
  return platform::Assets::getBitmapData("assets/data/" + fileName, false);
}

Picture ScriptImages::getSubImage(const Picture& picture, std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t height) {
  x = scaled(x);
  y = scaled(y);
  width = scaled(width);
  height = scaled(height);
  // This function answers with a 1 x 1 picture, never null, when it cannot deliver. The
  // sizeAllowed call is made just for its log message, since one side is already known to be too
  // large.
  if (width > kMaxSide || height > kMaxSide) {
    sizeAllowed(width, height, "getSubImage");
    return std::make_shared<BitmapData>(1, 1);
  }
  // Only the top left corner has to lie on the picture. A region reaching past the right or bottom
  // edge is still accepted, and the result keeps the full requested size.
  if (picture && x >= 0 && y >= 0 && width > 0 && height > 0 && x < picture->width() && y < picture->height()) {
    auto out = std::make_shared<BitmapData>(width, height);
    out->copyPixels(*picture, rectOf(x, y, width, height), pointAt(0, 0));
    return out;
  }
  return std::make_shared<BitmapData>(1, 1);
}

void ScriptImages::drawTextOnImage(const Picture& picture, const std::string& text, std::int32_t x, std::int32_t y,
                                   graphics::fonts::BitmapFont* font, double fontScale) {
  x = scaled(x);
  y = scaled(y);
  if (!picture || !font) return;
  font->renderToImg(*picture, text, 0, 1, x, y, fontScale, runtime::Dynamic(0), false);
}

void ScriptImages::drawTextOnImage(const Picture& picture, const std::string& text, std::int32_t x, std::int32_t y,
                                   const std::shared_ptr<models::Font>& font) {
  // A null picture returns quietly, but the font must exist and hold a bitmap face: a failed cast
  // yields null and ends in notNull.
  if (!picture) return;
  const models::Font& resource = runtime::notNull(font.get());
  auto& face = runtime::notNull(dynamic_cast<graphics::fonts::BitmapFont*>(resource.font.get()));
  // Passes x and y unscaled, because the other overload scales them; doing it here as well would
  // apply the scale twice.
  drawTextOnImage(picture, text, x, y, &face, resource.fontScale);
}

// ---- instances: order within the parent ----

namespace {

// The instance's parent, or null.
platform::display::DisplayObjectContainer* parentOf(const Instance& instance) {
  return instance ? instance->parent() : nullptr;
}

void moveTo(const Instance& instance, std::int32_t index) {
  auto* parent = parentOf(instance);
  // An index out of range is ignored, not clamped. The one-step moves rely on this: going back
  // from index 0 asks for -1, and going forward from the top asks for numChildren, and both do
  // nothing.
  if (parent && index >= 0 && index < parent->numChildren()) parent->setChildIndex(instance, index);
}

}  // namespace

void ScriptImages::bringImageBack(const Instance& instance) {
  if (auto* parent = parentOf(instance)) moveTo(instance, parent->getChildIndex(instance.get()) - 1);
}

void ScriptImages::bringImageForward(const Instance& instance) {
  if (auto* parent = parentOf(instance)) moveTo(instance, parent->getChildIndex(instance.get()) + 1);
}

void ScriptImages::bringImageToBack(const Instance& instance) { moveTo(instance, 0); }

void ScriptImages::bringImageToFront(const Instance& instance) {
  if (auto* parent = parentOf(instance)) moveTo(instance, parent->numChildren() - 1);
}

std::int32_t ScriptImages::getOrderForImage(const Instance& instance) {
  auto* parent = parentOf(instance);
  // -1 stands for an instance without a parent, and setOrderForImage ignores it when it is passed
  // back.
  return parent ? parent->getChildIndex(instance.get()) : -1;
}

void ScriptImages::setOrderForImage(const Instance& instance, std::int32_t order) { moveTo(instance, order); }

// Takes the instance out of its parent's attachedImages as well as its child list; skipping the
// first would leave the parent listing an image it no longer shows. Does nothing when there is no
// parent, so the attach calls can use it unconditionally.
void ScriptImages::removeImage(const Instance& instance) {
  auto* parent = parentOf(instance);
  if (!parent) return;
  if (auto* actor = dynamic_cast<models::Actor*>(parent)) {
    auto& list = actor->attachedImages;
    auto it = std::find(list.begin(), list.end(), instance);
    if (it != list.end()) list.erase(it);
    // The anchor came from this actor and must not shift the image under its next parent.
    instance->cacheParentAnchor = utils::Utils::zero;
  } else if (auto* layer = dynamic_cast<models::scene::Layer*>(parent)) {
    auto& list = layer->attachedImages;
    list.erase(
        std::remove(list.begin(), list.end(), std::static_pointer_cast<platform::display::DisplayObject>(instance)),
        list.end());
  }
  parent->removeChild(instance);
}

// ---- instances: attaching ----

void ScriptImages::attachImageToActor(const Instance& instance, models::Actor* actor, std::int32_t x, std::int32_t y,
                                      std::int32_t position) {
  // Arguments are checked before detaching, so a call that cannot succeed leaves the image where
  // it was. The other attach calls keep the same order.
  if (!instance || !actor) return;
  removeImage(instance);
  // The actor lists the image and gives it its anchor.
  actor->attachImage(instance, position == 2);
  instance->set_imgX(x);
  instance->set_imgY(y);
  instance->set_smoothing(Config::antialias);
}

void ScriptImages::attachImageToHUD(const Instance& instance, std::int32_t x, std::int32_t y) {
  if (!instance) return;
  // The engine may not be set yet; without a HUD the image keeps its current parent.
  models::scene::Layer* hud = Script::engine ? Script::engine->displayHUD() : nullptr;
  if (!hud) return;
  removeImage(instance);
  hud->addChild(instance);
  // Listed, so the HUD's clear at a scene switch takes it off with the rest.
  hud->attachedImages.push_back(instance);
  instance->set_imgX(x);
  instance->set_imgY(y);
  instance->set_smoothing(Config::antialias);
}

void ScriptImages::attachImageToLayer(const Instance& instance, models::scene::Layer* layer, std::int32_t x,
                                      std::int32_t y, std::int32_t position) {
  if (!instance || !layer) return;
  removeImage(instance);
  // Position 2 inserts at index 0, behind the layer's other children; any other value puts the
  // image on top.
  if (position == 2) layer->addChildAt(instance, 0);
  else layer->addChild(instance);
  auto& list = layer->attachedImages;
  // Keeps a single entry per image if the layer already lists it.
  if (std::find(list.begin(), list.end(), instance) == list.end()) list.push_back(instance);
  instance->set_imgX(x);
  instance->set_imgY(y);
  instance->set_smoothing(Config::antialias);
}

// ---- instances: tweens ----

namespace {

// Tweens take whole milliseconds: 0.25 seconds becomes 250, and any remainder is cut off.
std::int32_t millis(double seconds) { return runtime::truncToInt32(seconds * 1000); }

}  // namespace

void ScriptImages::moveImageTo(const Instance& instance, double x, double y, double duration,
                               const utils::motion::EasingFunction* easing) {
  auto* props = runtime::notNull(instance.get()).get_tweenProps();
  // Starts from the current position, so a move begun during another continues from where the
  // image is. Position, angle, alpha and scale each use their own member of the tween properties.
  props->xy->tween(instance->get_imgX(), x, instance->get_imgY(), y, easing, millis(duration));
}

void ScriptImages::moveImageBy(const Instance& instance, double dx, double dy, double duration,
                               const utils::motion::EasingFunction* easing) {
  const auto& i = runtime::notNull(instance.get());
  // The target is fixed at the moment of the call. If a move by 50 from 0 has reached 20 when a
  // second move by 50 begins, the target is 70, not 100.
  moveImageTo(instance, i.get_imgX() + dx, i.get_imgY() + dy, duration, easing);
}

void ScriptImages::spinImageTo(const Instance& instance, double angle, double duration,
                               const utils::motion::EasingFunction* easing) {
  auto* props = runtime::notNull(instance.get()).get_tweenProps();
  props->angle->tween(instance->rotation, angle, easing, millis(duration));
}

void ScriptImages::spinImageBy(const Instance& instance, double angle, double duration,
                               const utils::motion::EasingFunction* easing) {
  spinImageTo(instance, runtime::notNull(instance.get()).rotation + angle, duration, easing);
}

void ScriptImages::fadeImageTo(const Instance& instance, double alpha, double duration,
                               const utils::motion::EasingFunction* easing) {
  auto* props = runtime::notNull(instance.get()).get_tweenProps();
  props->alpha->tween(instance->alpha, alpha, easing, millis(duration));
}

void ScriptImages::growImageTo(const Instance& instance, double scaleX, double scaleY, double duration,
                               const utils::motion::EasingFunction* easing) {
  auto* props = runtime::notNull(instance.get()).get_tweenProps();
  // Both scales share one tween, so they have the same easing and duration.
  props->scaleXY->tween(instance->scaleX, scaleX, instance->scaleY, scaleY, easing, millis(duration));
}

// ---- pictures of the screen and of actors ----

Picture ScriptImages::captureScreenshot() {
  // The picture takes the stage's own pixel size, without the asset scale, and is null while there
  // is no stage.
  platform::display::Stage* stage = EngineStatics::stage;
  if (!stage) return nullptr;
  auto shot = std::make_shared<BitmapData>(stage->stageWidth(), stage->stageHeight());
  shot->draw(stage, nullptr, nullptr, platform::display::BlendMode::NORMAL, nullptr, Config::antialias);
  return shot;
}

Picture ScriptImages::getImageForActor(models::Actor* actor) { return actor ? actor->getCurrentImage() : nullptr; }

Picture ScriptImages::getOwnImageForActor(models::Actor* actor) {
  // The switch to private frames must come before the picture is fetched, or the caller would
  // receive the one in use before the switch.
  if (actor && actor->currAnimation) actor->currAnimation->usePrivateFrames();
  return getImageForActor(actor);
}

// ---- background layers from pictures ----

models::scene::layers::RegularLayer* ScriptImages::addBackgroundFromImage(const Picture& picture, bool repeats,
                                                                          const std::string& layerName,
                                                                          std::int32_t order) {
  ScriptHost* host = Script::engine;
  // A layer needs a host with a loaded scene; otherwise the script gets null.
  if (!host || !host->sceneContent()) return nullptr;
  auto layer = std::make_shared<models::scene::layers::BackgroundLayer>(
      host->nextLayerID(), layerName, order, 0, 0, 1, platform::display::BlendMode::NORMAL, -1, false);
  layer->loadFromImg(picture, repeats);
  host->addLayer(layer, order);
  // The local shared pointer ends here, so the returned raw pointer is valid only while the host
  // keeps the layer.
  return layer.get();
}

void ScriptImages::changeBackgroundImage(models::scene::layers::RegularLayer* layer, const Picture& picture) {
  // Layers of another type, and null, fail the cast and are left unchanged.
  auto* bl = dynamic_cast<models::scene::layers::BackgroundLayer*>(layer);
  if (bl && picture) bl->setImage(picture);
}

// ---- instances: placing ----

void ScriptImages::setXForImage(const Instance& instance, double x) {
  if (instance) instance->set_imgX(x);
}

void ScriptImages::setYForImage(const Instance& instance, double y) {
  if (instance) instance->set_imgY(y);
}

void ScriptImages::setOriginForImage(const Instance& instance, double x, double y) {
  if (instance) instance->setOrigin(x, y);
}

// ---- instances: filters ----

void ScriptImages::setFilterForImage(const Instance& instance,
                                     const std::shared_ptr<platform::display::BitmapFilter>& filter) {
  // Writing the list appends it to the entries the instance already has.
  if (instance && filter) instance->set_filtersWrapper({filter});
}

void ScriptImages::clearFiltersForImage(const Instance& instance) {
  // The empty list is the request to clear, so set_filtersWrapper has to treat it differently from
  // the lists it appends.
  if (instance) instance->set_filtersWrapper({});
}

}  // namespace zorbyne::behavior
