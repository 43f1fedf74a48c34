/*
 * Runs a tile's animation clock and prepares the images for tiles that have their own graphics. An
 * animated tile has a strip with one frame per duration; an autotile's image is cut into quarter
 * tiles and reassembled into one strip for each corner set, held by its variant tiles. Plain tiles
 * load nothing here and are drawn from the parent tileset's sheet. Advancing a frame raises
 * updateSource, which TileLayer::drawCell reads and clears.
 */
#include "zorbyne/models/scene/Tile.h"

#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/Atlas.h"
#include "zorbyne/models/scene/Tileset.h"
#include "zorbyne/statics/EngineStatics.h"

namespace zorbyne::models::scene {

SKV_CLASS_DEFINE(Tile)

using platform::bitmap::BitmapData;
using platform::geom::Point;
using platform::geom::Rectangle;

Tile::Tile(std::int32_t tileID, std::int32_t collisionID, std::string metadata, std::int32_t frameIndex,
           std::vector<std::int32_t> durations, AutotileFormatRef autotileFormat,
           std::shared_ptr<MergeSet> autotileMergeSet, Tileset* parent)
    : tileID(tileID), collisionID(collisionID), metadata(std::move(metadata)), frameIndex(frameIndex), parent(parent),
      durations(std::move(durations)) {
  if (autotileFormat) {
    this->autotileFormat = autotileFormat;
    this->autotileMergeSet = std::move(autotileMergeSet);
    hasAutotiles = true;
    // Variants get no format, which ends the recursion after one level. They share the tileID, and
    // their position in the list is the index that TileLayer keeps in autotileData.
    for (std::int32_t i = 0; i < autotileFormat->autotileArrayLength; ++i)
      autotiles.push_back(std::make_shared<Tile>(tileID, collisionID, this->metadata, frameIndex, this->durations,
                                                 nullptr, nullptr, parent));
  }
  if (parent && Atlas::isActive(parent->atlasID)) loadGraphics();
  currFrame = 0;
  currTime = 0;
  updateSource = false;
}

void Tile::update(double elapsedTime) {
  // An empty duration list is bad data; such a tile stays on its one frame.
  if (durations.size() <= 1 || EngineStatics::paused) return;
  // Fractions of the elapsed time are dropped. With durations of 100, a currTime of 90 and 20.7
  // elapsed give 110, so the frame advances and 10 carries over; exactly 100 would still wait.
  currTime += static_cast<std::int32_t>(std::floor(elapsedTime));
  // currFrame is a public field, so it is brought back into range before it indexes durations.
  if (currFrame < 0 || currFrame >= frameCount()) currFrame = 0;
  const std::int32_t d = durations[static_cast<std::size_t>(currFrame)];
  if (d < currTime) {
    currTime -= d;
    currFrame = currFrame + 1 < frameCount() ? currFrame + 1 : 0;
    updateSource = true;
  }
}

Rectangle Tile::getSource(double tileWidth, double tileHeight) const {
  const double s = EngineStatics::SCALE;
  return {tileWidth * currFrame * s, 0, tileWidth * s, tileHeight * s};
}

void Tile::loadGraphics() {
  if (!parent) return;
  std::shared_ptr<BitmapData> image;
  // A tile with one duration and no format leaves image null, and loadAnimationPixels then returns
  // without setting data; that is how drawCell knows to use the sheet.
  if (durations.size() > 1 || autotileFormat) {
    image = platform::Assets::getBitmapData("assets/graphics/" + ActorEngine::imgBase() + "/tileset-" +
                                                std::to_string(parent->ID) + "-" + std::to_string(tileID) + ".png",
                                            false);
  }
  if (autotileFormat) {
    if (!image) return;
    auto images = createAutotileAnimations(*image, *autotileFormat);
    // The autotile itself gets no pixels; only its variants do.
    for (std::size_t i = 0; i < autotiles.size() && i < images.size(); ++i)
      autotiles[i]->loadAnimationPixels(images[i]);
  } else {
    loadAnimationPixels(image);
  }
}

void Tile::loadAnimationPixels(const std::shared_ptr<BitmapData>& image) {
  if (!image || !parent) return;
  pixels = image;
  data = std::make_shared<platform::display::Tileset>(image);
  const double s = EngineStatics::SCALE;
  // Rectangles are added in frame order because drawCell uses the frame number as the rectangle
  // id.
  for (std::int32_t i = 0; i < frameCount(); ++i)
    data->addRect(Rectangle(i * parent->tileWidth * s, 0, parent->tileWidth * s, parent->tileHeight * s));
}

void Tile::unloadGraphics() {
  pixels.reset();
  data.reset();
  for (auto& t : autotiles)
    if (t) t->unloadGraphics();
}

// Converts a corner position, counted in half tiles, into pixels. The result is the shared
// dummyRect, whose size must be set beforehand and whose position the next call overwrites. With
// 16-pixel halves, point (1, 2) and offset 64 give x 80, y 32.
Rectangle& Tile::sourceRect(const Point& point, double xOffset) {
  dummyRect.x = dummyRect.width * point.x + xOffset;
  dummyRect.y = dummyRect.height * point.y;
  return dummyRect;
}

std::vector<std::shared_ptr<BitmapData>> Tile::createAutotileAnimations(const BitmapData& image,
                                                                        const AutotileFormat& format) {
  std::vector<std::shared_ptr<BitmapData>> out;
  const std::int32_t frames = std::max<std::int32_t>(1, frameCount());
  const std::int32_t across = std::max<std::int32_t>(1, format.tilesAcross);
  const std::int32_t down = std::max<std::int32_t>(1, format.tilesDown);
  // Frames lie side by side, each a block of across by down tiles. A 128 by 96 image with 2
  // frames, 2 across and 3 down has 32 by 32 tiles; frame 1 is read from x 64 and written at x 32.
  const std::int32_t tw = static_cast<std::int32_t>(image.width() / static_cast<double>(frames) / across);
  const std::int32_t th = static_cast<std::int32_t>(image.height() / static_cast<double>(down));
  const std::int32_t hw = static_cast<std::int32_t>(tw * 0.5);
  const std::int32_t hh = static_cast<std::int32_t>(th * 0.5);
  dummyRect.width = hw;
  dummyRect.height = hh;
  for (const auto& corners : format.animCorners) {
    auto img = std::make_shared<BitmapData>(std::max(1, tw * frames), std::max(1, th));
    // A missing corner set still yields a blank image, so that later images keep the index of
    // their variant.
    if (corners && tw > 0 && th > 0) {
      for (std::int32_t g = 0; g < frames; ++g) {
        const double base = static_cast<double>(g) * tw * across;
        const double gx = static_cast<double>(g) * tw;
        img->copyPixels(image, sourceRect(corners->tl, base), Point(gx, 0));
        img->copyPixels(image, sourceRect(corners->tr, base), Point(gx + hw, 0));
        img->copyPixels(image, sourceRect(corners->br, base), Point(gx + hw, hh));
        img->copyPixels(image, sourceRect(corners->bl, base), Point(gx, hh));
      }
    }
    out.push_back(std::move(img));
  }
  return out;
}

}  // namespace zorbyne::models::scene
