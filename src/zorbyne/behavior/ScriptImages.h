// The picture calls of the script API: pixels, masks, drawing pictures onto
// pictures, resizing and flipping, the text form of a picture, and colour filters.
// Calls marked scaled multiply their pixel arguments by the asset scale while
// Script::imageApiAutoscale is on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/BlendMode.h"
#include "platform/display/Filters.h"

namespace zorbyne::behavior {

using Picture = std::shared_ptr<platform::bitmap::BitmapData>;
using Filter = std::shared_ptr<platform::display::ColorMatrixFilter>;

class ScriptImages {
 public:
  ScriptImages() = delete;

  // A pixel argument as the calls marked scaled take it.
  static std::int32_t scaled(std::int32_t v);

  static void clearImage(const Picture& picture);
  static void clearImagePartially(const Picture& picture, std::int32_t x, std::int32_t y,
                                  std::int32_t width, std::int32_t height);
  // Colours are 0xRRGGBB; every write is fully opaque.
  static void fillImage(const Picture& picture, std::int32_t colour);
  static std::int32_t imageGetPixel(const Picture& picture, std::int32_t x, std::int32_t y);
  // Sets the whole block of display pixels that the scene pixel covers.
  static void imageSetPixel(const Picture& picture, std::int32_t x, std::int32_t y,
                            std::int32_t colour);
  // Only fully opaque pixels of exactly the first colour change.
  static void imageSwapColor(const Picture& picture, std::int32_t from, std::int32_t to);

  // Alpha becomes ((256 - mask alpha) * alpha) >> 8 where the mask lies.
  static void clearImageUsingMask(const Picture& picture, const Picture& mask, std::int32_t x,
                                  std::int32_t y);
  // The mask's alpha replaces the picture's where the mask lies.
  static void retainImageUsingMask(const Picture& picture, const Picture& mask, std::int32_t x,
                                   std::int32_t y);

  // The normal mode (or none) blends by alpha; any other mode draws with it.
  static void drawImageOnImage(const Picture& source, const Picture& target, std::int32_t x,
                               std::int32_t y,
                               std::optional<platform::display::BlendMode> mode = std::nullopt);

  static Picture resizeImage(const Picture& picture, double scaleX = 1, double scaleY = 1,
                             bool smoothing = true);
  static void flipImageHorizontal(const Picture& picture);
  static void flipImageVertical(const Picture& picture);
  // "width;height;" then the Base64 of the pixels' A, R, G, B bytes, rows from the top.
  static std::string imageToText(const Picture& picture);
  // Null (and logged) for a negative size or one beyond kMaxTextSide; missing pixel
  // bytes stay transparent.
  static Picture imageFromText(const std::string& text);
  static constexpr std::int32_t kMaxTextSide = 8192;

  // Loads a picture from a web address; the function gets it once it has arrived
  // and decoded. A request that cannot start is logged.
  static void loadImageFromURL(const std::string& url, std::function<void(Picture)> onLoaded);

  static void filterImage(const Picture& picture, const Filter& filter);
  static Filter createBrightnessFilter(double amount);
  static Filter createGrayscaleFilter();
  static Filter createHueFilter(double angle);
  static Filter createNegativeFilter();
  static Filter createSaturationFilter(double amount);
  static Filter createSepiaFilter();
  static Filter createTintFilter(std::int32_t colour, double amount = 1);
};

}  // namespace zorbyne::behavior
