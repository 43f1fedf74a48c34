// Scene backgrounds: the colour and gradient backgrounds drawn under every layer, and
// image backgrounds (optionally animated, repeated or self-scrolling) that background
// layers show.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "zorbyne/models/Background.h"
#include "zorbyne/resources/Resource.h"

namespace platform::bitmap {
class BitmapData;
}

namespace zorbyne::models::background {

class ColorBackground : public Resource, public Background {
  SKV_CLASS(ColorBackground, Resource, "com.zorbyne.models.background.ColorBackground")

  static inline std::int32_t WHITE = -1;
  static inline std::int32_t TRANSPARENT = -2;
  std::int32_t bgColor;
  SKV_FIELD(bgColor);

  explicit ColorBackground(std::int32_t bgColor);
  void update() override {}
  void draw(platform::display::Graphics& g, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) override;
};

class GradientBackground : public Resource, public Background {
  SKV_CLASS(GradientBackground, Resource, "com.zorbyne.models.background.GradientBackground")

  std::int32_t topColor;
  SKV_FIELD(topColor);
  std::int32_t bottomColor;
  SKV_FIELD(bottomColor);

  GradientBackground(std::int32_t topColor, std::int32_t bottomColor);
  void update() override {}
  void draw(platform::display::Graphics& g, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) override;
};

class ImageBackground : public Resource, public Background {
  SKV_CLASS(ImageBackground, Resource, "com.zorbyne.models.background.ImageBackground")

  using Bitmap = std::shared_ptr<platform::bitmap::BitmapData>;

  std::int32_t currFrame = 0;
  SKV_FIELD(currFrame);
  double currTime = 0;
  SKV_FIELD(currTime);
  Bitmap img;
  // Null until graphics are first loaded; a slot is null when its file is missing.
  std::shared_ptr<std::vector<Bitmap>> frames;
  std::vector<std::int32_t> durations;
  double parallaxX = 0;
  SKV_FIELD(parallaxX);
  double parallaxY = 0;
  SKV_FIELD(parallaxY);
  bool repeats = false;
  SKV_FIELD(repeats);
  bool repeated = false;
  SKV_FIELD(repeated);
  bool graphicsLoaded = false;
  SKV_FIELD(graphicsLoaded);

  ImageBackground(std::int32_t ID, std::int32_t atlasID, std::string name, std::vector<std::int32_t> durations,
                  double parallaxX, double parallaxY, bool repeats);

  void update() override {}
  void draw(platform::display::Graphics&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void loadGraphics() override;
  void unloadGraphics() override;
  void reloadGraphics(std::int32_t subID) override;
  // The image asset of one frame of the background `ID`.
  static std::string framePath(std::int32_t ID, std::size_t frame);
  // Tiles img to cover w x h; the layer argument is not used.
  void drawRepeated(void* layer, std::int32_t w, std::int32_t h);
  std::int32_t frameCount() const { return frames ? static_cast<std::int32_t>(frames->size()) : 0; }

 protected:
  // Set by the scrolling subclass before any load, so loading is the same in both.
  struct NoLoad {};
  ImageBackground(NoLoad, std::int32_t ID, std::int32_t atlasID, std::string name, std::vector<std::int32_t> durations,
                  double parallaxX, double parallaxY, bool repeats);
};

class ScrollingBackground : public ImageBackground {
  SKV_CLASS(ScrollingBackground, ImageBackground, "com.zorbyne.models.background.ScrollingBackground")

  double xVelocity = 0;
  SKV_FIELD(xVelocity);
  double yVelocity = 0;
  SKV_FIELD(yVelocity);

  ScrollingBackground(std::int32_t ID, std::int32_t atlasID, std::string name, std::vector<std::int32_t> durations,
                      double parallaxX, double parallaxY, bool repeats, double xVelocity, double yVelocity);
};

}  // namespace zorbyne::models::background
