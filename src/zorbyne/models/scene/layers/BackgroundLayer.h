// A scene layer showing one image background: a plain bitmap it moves itself, or a
// scrolling bitmap (3 x 3 copies when repeating) that wraps around as it moves.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"
#include "zorbyne/models/scene/layers/RegularLayer.h"

namespace zorbyne::models::background {
class ImageBackground;
}

namespace zorbyne::models::scene {

// Keeps image1 as the anchor; the other pictures are placed relative to it, so moving the
// background means setting xPos and yPos and calling resetPositions().
class ScrollingBitmap : public platform::display::Sprite {
 public:
  using BitmapPtr = std::shared_ptr<platform::display::Bitmap>;
  BitmapPtr image1, image2, image3, image4, image5, image6, image7, image8, image9;
  double speed = 0;
  double curStep = 0;
  // While false, xP and yP stand still, so start() resumes from the same offset. Parallax still
  // follows the camera.
  bool running = true;
  bool parallax = false;
  bool scrolling = false;
  // Size of image1 when last measured; it is also the distance after which the repeating pattern
  // matches itself.
  double cacheWidth = 0, cacheHeight = 0;
  // Scroll gathered from the velocity, fractions included.
  double xP = 0, yP = 0;
  // The offset for the current update, with the camera's share and the scroll combined.
  double xPos = 0, yPos = 0;
  // In tenths: 10 moves SCALE pixels per update.
  double xVelocity = 0, yVelocity = 0;
  double parallaxX = 0, parallaxY = 0;
  std::int32_t backgroundID = 0;
  bool repeats = true;

  ScrollingBitmap(std::shared_ptr<platform::bitmap::BitmapData> img, double xVelocity, double yVelocity,
                  double parallaxX = 0, double parallaxY = 0, std::int32_t backgroundID = 0, bool repeats = true);
  void update(double x, double y, double elapsedTime);
  void resetPositions();
  void start() { running = true; }
  void stop() { running = false; }
  // The copies 2..9 in order, present only when repeating.
  std::array<BitmapPtr, 8> copies() const { return {image2, image3, image4, image5, image6, image7, image8, image9}; }
};

}  // namespace zorbyne::models::scene

namespace zorbyne::models::scene::layers {

class BackgroundLayer : public RegularLayer {
 public:
  // Null when the lookup failed, in which case load() shows nothing.
  std::shared_ptr<background::ImageBackground> model;
  std::shared_ptr<platform::display::Bitmap> bitmap;
  std::int32_t resourceID;
  // When true, load() uses the scroll factors given to the layer instead of deriving them.
  bool customScroll;
  bool isAnimated = false;
  std::int32_t frameCount = 0;
  std::int32_t currIndex = 0;
  // Time spent on the current frame, in the same unit as the model's durations.
  double currTime = 0;
  std::int32_t cacheIndex = 0;
  // Set by load() only for the plain form.
  double cacheWidth = 0, cacheHeight = 0;
  // Either the same object as bitmap or a ScrollingBitmap; null until load() succeeds.
  platform::display::DisplayObjectPtr bgChild;

  // A resource id naming another kind of resource is logged and leaves no model.
  BackgroundLayer(std::int32_t ID, std::string layerName, std::int32_t order, double scrollFactorX,
                  double scrollFactorY, double opacity, platform::display::BlendMode blendMode, std::int32_t resourceID,
                  bool customScroll);

  void load();
  void reload(std::int32_t resourceID);
  void loadFromImg(std::shared_ptr<platform::bitmap::BitmapData> img, bool repeats);
  void setImage(std::shared_ptr<platform::bitmap::BitmapData> img);
  void setScrollFactor(double x, double y);
  void setScrollSpeed(double x, double y);
  platform::display::DisplayObjectPtr getBitmap() const { return bgChild; }
  void updateAnimation(double elapsedTime);
  void updatePosition(double x, double y, double elapsedTime) override;
  // Null for a plain bitmap and before loading; callers use that to choose their branch.
  ScrollingBitmap* scrollingBitmap() const { return dynamic_cast<ScrollingBitmap*>(bgChild.get()); }

 private:
  void lookUpModel();
};

}  // namespace zorbyne::models::scene::layers
