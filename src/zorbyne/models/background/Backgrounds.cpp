/*
 * Draws colour and gradient backgrounds and loads the bitmaps of image backgrounds. The first two
 * paint themselves in draw, while an image background keeps its bitmaps in frames, with img set to
 * the first after loading. For a repeating background, each loaded image passes through
 * drawRepeated, which reads img and replaces it with a tiled copy. The constructors load at once
 * if the atlas is active, and graphicsLoaded turns further loads into no-ops until an unload.
 */
#include "zorbyne/models/background/Backgrounds.h"

#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/geom/Matrix.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/scene/layers/BackgroundLayer.h"

namespace zorbyne::models::background {

using platform::bitmap::BitmapData;

// WHITE is the marker -1 and becomes a real colour here; TRANSPARENT, -2, is kept for draw to
// test.
ColorBackground::ColorBackground(std::int32_t color)
    : Resource(0, "Color Background", -1), bgColor(color == WHITE ? 0xFFFFFF : color) {}

void ColorBackground::draw(platform::display::Graphics& g, std::int32_t, std::int32_t, std::int32_t w, std::int32_t h) {
  // Returns before the clear, so whatever g already holds stays.
  if (bgColor == TRANSPARENT) return;
  g.clear();
  // Keeps the low 24 bits: 0xFF112233 fills as 0x112233.
  g.beginFill(static_cast<std::uint32_t>(bgColor) & 0xFFFFFFu);
  g.drawRect(0, 0, w, h);
  g.endFill();
  g.drawCircle(1, 1, 1);
}

GradientBackground::GradientBackground(std::int32_t top, std::int32_t bottom)
    : Resource(0, "Gradient Background", -1), topColor(top), bottomColor(bottom) {}

void GradientBackground::draw(platform::display::Graphics& g, std::int32_t, std::int32_t, std::int32_t w,
                              std::int32_t h) {
  const std::vector<std::uint32_t> colors = {static_cast<std::uint32_t>(topColor) & 0xFFFFFFu,
                                             static_cast<std::uint32_t>(bottomColor) & 0xFFFFFFu};
  // Both stops opaque.
  const std::vector<double> alphas = {1.0, 1.0};
  // Stops are placed on a scale from 0 to 255, so the colours sit at the two ends of the box.
  const std::vector<double> ratios = {0, 255};
  platform::geom::Matrix m;
  // The quarter turn makes the gradient run from top to bottom instead of left to right.
  m.createGradientBox(w, h, 3.141592653589793 / 2, 0, 0);
  g.clear();
  g.beginBitmapFill(std::make_shared<BitmapData>(1, 1));
  g.endFill();
  g.beginGradientFill(platform::display::GradientType::LINEAR, colors, alphas, ratios, m);
  g.drawRect(0, 0, w, h);
  g.endFill();
}

ImageBackground::ImageBackground(NoLoad, std::int32_t ID, std::int32_t atlasID, std::string name,
                                 std::vector<std::int32_t> durations, double parallaxX, double parallaxY, bool repeats)
    : Resource(ID, std::move(name), atlasID), durations(std::move(durations)), parallaxX(parallaxX),
      parallaxY(parallaxY), repeats(repeats) {}

ImageBackground::ImageBackground(std::int32_t ID, std::int32_t atlasID, std::string name,
                                 std::vector<std::int32_t> durations, double parallaxX, double parallaxY, bool repeats)
    : ImageBackground(NoLoad{}, ID, atlasID, std::move(name), std::move(durations), parallaxX, parallaxY, repeats) {
  // A virtual call made in a constructor stops at this class, so an override in a subclass would
  // not run here.
  if (isAtlasActive()) loadGraphics();
  repeated = false;
}

ScrollingBackground::ScrollingBackground(std::int32_t ID, std::int32_t atlasID, std::string name,
                                         std::vector<std::int32_t> durations, double parallaxX, double parallaxY,
                                         bool repeats, double xVelocity, double yVelocity)
    : ImageBackground(NoLoad{}, ID, atlasID, std::move(name), std::move(durations), parallaxX, parallaxY, repeats),
      xVelocity(xVelocity), yVelocity(yVelocity) {
  // The base was built with NoLoad, so nothing has been loaded before this point.
  if (isAtlasActive()) loadGraphics();
  repeated = false;
}

std::string ImageBackground::framePath(std::int32_t ID, std::size_t frame) {
  return "assets/graphics/" + ActorEngine::imgBase() + "/background-" + std::to_string(ID) + "-" +
         std::to_string(frame) + ".png";
}

void ImageBackground::loadGraphics() {
  if (graphicsLoaded) return;
  // A background without durations still has one frame, number 0.
  const std::size_t n = durations.empty() ? 1 : durations.size();
  frames = std::make_shared<std::vector<Bitmap>>();
  for (std::size_t i = 0; i < n; ++i) {
    Bitmap image = platform::Assets::getBitmapData(framePath(ID, i), false);
    if (repeats && image) {
      // drawRepeated takes its source from img and leaves the result there, so img serves as input
      // and output for each frame.
      img = image;
      drawRepeated(nullptr, ActorEngine::scaledScreenWidth(), ActorEngine::scaledScreenHeight());
      frames->push_back(img);
    } else {
      // A missing file still takes a slot, which keeps frame numbers in step with durations.
      frames->push_back(image);
    }
  }
  // There is at least one frame, so front is valid, though the bitmap in it may be null.
  img = frames->front();
  graphicsLoaded = true;
}

void ImageBackground::unloadGraphics() {
  if (!graphicsLoaded) return;
  img = std::make_shared<BitmapData>(1, 1);
  currFrame = 0;
  repeated = false;
  // The slots share one 1 x 1 bitmap instead of having one each.
  frames = std::make_shared<std::vector<Bitmap>>(durations.size(), img);
  graphicsLoaded = false;
}

void ImageBackground::reloadGraphics(std::int32_t subID) {
  Resource::reloadGraphics(subID);
  if (!ActorEngine::backgroundLayers) return;
  // Layers are matched by object, not by ID, so those showing another background are left alone.
  for (auto* layer : ActorEngine::backgroundLayers())
    if (layer && layer->model.get() == this) layer->reload(layer->resourceID);
}

void ImageBackground::drawRepeated(void*, std::int32_t wIn, std::int32_t hIn) {
  if (!img) return;
  const double iw = img->width(), ih = img->height();
  double w = wIn, h = hIn;
  const platform::geom::Rectangle rect(0, 0, iw, ih);
  // An image that covers the area both ways is kept as it is, without a copy.
  if (iw >= w && ih >= h) {
    repeated = true;
    return;
  }
  // An empty image would lead to a division by zero below.
  if (iw <= 0 || ih <= 0) return;
  if (w > iw) {
    const std::int32_t k = static_cast<std::int32_t>(iw);
    // Rounds up to whole tiles, adding a full one even to an exact fit: with tiles 100 wide, 250
    // becomes 300 and 200 becomes 300.
    w = w + k - (static_cast<std::int32_t>(w) % k);
  }
  if (h > ih) {
    const std::int32_t k = static_cast<std::int32_t>(ih);
    h = h + k - (static_cast<std::int32_t>(h) % k);
  }
  // A side that needed no tiling keeps the image's own size: an image 800 wide for an area of 640
  // gives 800.
  auto out = std::make_shared<BitmapData>(static_cast<int>(std::max(w, iw)), static_cast<int>(std::max(h, ih)));
  // The extra row is needed when h is less than ih, where the division gives 0. Otherwise it falls
  // outside the bitmap: 300 / 100 + 1 gives 4 rows, the last starting at y = 300.
  const std::int32_t rows = static_cast<std::int32_t>(std::floor(h / ih)) + 1;
  const std::int32_t cols = static_cast<std::int32_t>(std::floor(w / iw)) + 1;
  for (std::int32_t r = 0; r < rows; ++r)
    for (std::int32_t c = 0; c < cols; ++c) out->copyPixels(*img, rect, platform::geom::Point(c * iw, r * ih));
  img = out;
  repeated = true;
}

}  // namespace zorbyne::models::background
