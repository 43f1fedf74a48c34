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
#include "platform/bitmap/BlendMode.h"
#include "platform/display/Filters.h"
#include "zorbyne/graphics/BitmapWrapper.h"

namespace zorbyne::graphics::fonts {
class BitmapFont;
}
namespace zorbyne::models {
class Actor;
class Font;
namespace scene {
class Layer;
namespace layers {
class RegularLayer;
}
}  // namespace scene
}  // namespace zorbyne::models
namespace zorbyne::utils::motion {
class EasingFunction;
}

namespace zorbyne::behavior {

using Picture = std::shared_ptr<platform::bitmap::BitmapData>;
using Filter = std::shared_ptr<platform::display::ColorMatrixFilter>;
using Instance = std::shared_ptr<graphics::BitmapWrapper>;

class ScriptImages {
 public:
  ScriptImages() = delete;

  // A pixel argument as the calls marked scaled take it.
  static std::int32_t scaled(std::int32_t v);

  static void clearImage(const Picture& picture);
  static void clearImagePartially(const Picture& picture, std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t height);
  // Colours are 0xRRGGBB; every write is fully opaque.
  static void fillImage(const Picture& picture, std::int32_t colour);
  static std::int32_t imageGetPixel(const Picture& picture, std::int32_t x, std::int32_t y);
  // Sets the whole block of display pixels that the scene pixel covers.
  static void imageSetPixel(const Picture& picture, std::int32_t x, std::int32_t y, std::int32_t colour);
  // Only fully opaque pixels of exactly the first colour change.
  static void imageSwapColor(const Picture& picture, std::int32_t from, std::int32_t to);

  // Alpha becomes ((256 - mask alpha) * alpha) >> 8 where the mask lies.
  static void clearImageUsingMask(const Picture& picture, const Picture& mask, std::int32_t x, std::int32_t y);
  // The mask's alpha replaces the picture's where the mask lies.
  static void retainImageUsingMask(const Picture& picture, const Picture& mask, std::int32_t x, std::int32_t y);

  // The normal mode (or none) blends by alpha; any other mode draws with it.
  static void drawImageOnImage(const Picture& source, const Picture& target, std::int32_t x, std::int32_t y,
                               std::optional<platform::display::BlendMode> mode = std::nullopt);

  // Null (and logged) when the new size is refused (see kMaxSide).
  static Picture resizeImage(const Picture& picture, double scaleX = 1, double scaleY = 1, bool smoothing = true);
  static void flipImageHorizontal(const Picture& picture);
  static void flipImageVertical(const Picture& picture);
  // "width;height;" then the Base64 of the pixels' A, R, G, B bytes, rows from the top.
  static std::string imageToText(const Picture& picture);
  // Null (and logged) for a refused size (see kMaxSide); missing pixel bytes stay
  // transparent.
  static Picture imageFromText(const std::string& text);

  // Pictures made from values a script computes (sizes, scales, rectangles, texts,
  // copies) are at most this many pixels on a side: a size out of 0..kMaxSide is
  // refused with a logged error naming the call, so that no value can ask for an
  // absurd amount of memory.
  static constexpr std::int32_t kMaxSide = 8192;
  // Whether a picture of the size may be made; logs the refusal, naming `call`.
  static bool sizeAllowed(double width, double height, const char* call);

  // Loads a picture from a web address; the function gets it once it has arrived
  // and decoded. A request that cannot start is logged.
  static void loadImageFromURL(const std::string& url, std::function<void(Picture)> onLoaded);

  // ---- making pictures ----
  // Scaled; transparent, filled with 0. Null (and logged) for a refused size.
  static Picture newImage(std::int32_t width, std::int32_t height);
  // A picture of its own with the same pixels; null for null, and null (logged) for
  // a picture larger than kMaxSide on a side.
  static Picture copyImage(const Picture& picture);
  // The asset at "assets/data/" plus the name, uncached; null for a missing asset
  // or a name that leads out of the asset folder.
  static Picture getExternalImage(const std::string& fileName);
  // Scaled. A new picture of the size, opaque white where the source does not
  // reach; a 1 x 1 white picture for a missing source or a bad rectangle (a size
  // beyond kMaxSide also logged).
  static Picture getSubImage(const Picture& picture, std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height);
  // Scaled; the bitmap font's glyphs keep their own colours.
  static void drawTextOnImage(const Picture& picture, const std::string& text, std::int32_t x, std::int32_t y,
                              graphics::fonts::BitmapFont* font, double fontScale = 1);
  // With a font resource (Script::getFont): its bitmap font at its own scale. A
  // null font, or one without a bitmap font, is a null reference.
  static void drawTextOnImage(const Picture& picture, const std::string& text, std::int32_t x, std::int32_t y,
                              const std::shared_ptr<models::Font>& font);

  // ---- instances: order within the parent (nothing without one) ----
  static void bringImageBack(const Instance& instance);
  static void bringImageForward(const Instance& instance);
  static void bringImageToBack(const Instance& instance);
  static void bringImageToFront(const Instance& instance);
  // -1 when null or not attached.
  static std::int32_t getOrderForImage(const Instance& instance);
  // Only an order within 0..children-1 moves it.
  static void setOrderForImage(const Instance& instance, std::int32_t order);
  // Detaches from whatever holds it; leaving an actor puts the anchor back to the
  // zero point.
  static void removeImage(const Instance& instance);

  // ---- instances: attaching (a held instance is detached first) ----
  // Relative to the top-left of the actor's graphic, in scene units; position 2 puts
  // it behind the actor's graphic, anything else in front.
  static void attachImageToActor(const Instance& instance, models::Actor* actor, std::int32_t x, std::int32_t y,
                                 std::int32_t position = 1);
  static void attachImageToHUD(const Instance& instance, std::int32_t x, std::int32_t y);
  // Position 2 puts it behind the layer's tiles.
  static void attachImageToLayer(const Instance& instance, models::scene::Layer* layer, std::int32_t x, std::int32_t y,
                                 std::int32_t position = 1);

  // ---- instances: tweens (seconds; a running tween of the kind restarts) ----
  static void moveImageTo(const Instance& instance, double x, double y, double duration = 1,
                          const utils::motion::EasingFunction* easing = nullptr);
  static void moveImageBy(const Instance& instance, double dx, double dy, double duration = 1,
                          const utils::motion::EasingFunction* easing = nullptr);
  // Degrees.
  static void spinImageTo(const Instance& instance, double angle, double duration = 1,
                          const utils::motion::EasingFunction* easing = nullptr);
  static void spinImageBy(const Instance& instance, double angle, double duration = 1,
                          const utils::motion::EasingFunction* easing = nullptr);
  static void fadeImageTo(const Instance& instance, double alpha, double duration = 1,
                          const utils::motion::EasingFunction* easing = nullptr);
  static void growImageTo(const Instance& instance, double scaleX = 1, double scaleY = 1, double duration = 1,
                          const utils::motion::EasingFunction* easing = nullptr);

  // ---- pictures of the screen and of actors ----
  // The whole stage at its size in display pixels; null before the stage exists.
  static Picture captureScreenshot();
  // The actor's current frame; null for a null actor or one without a graphic.
  static Picture getImageForActor(models::Actor* actor);
  // The actor's current frame as a picture of its own: its current animation first
  // takes copies of the frames it shares with the other actors of its type, so that
  // painting on the picture changes this actor alone. Null as getImageForActor.
  static Picture getOwnImageForActor(models::Actor* actor);

  // ---- background layers from pictures ----
  static models::scene::layers::RegularLayer* addBackgroundFromImage(const Picture& picture, bool repeats,
                                                                     const std::string& layerName, std::int32_t order);
  static void changeBackgroundImage(models::scene::layers::RegularLayer* layer, const Picture& picture);

  // ---- instances: placing ----
  static void setXForImage(const Instance& instance, double x);
  static void setYForImage(const Instance& instance, double y);
  static void setOriginForImage(const Instance& instance, double x, double y);

  // ---- instances: filters ----
  // Appends one filter to the instance's list.
  static void setFilterForImage(const Instance& instance,
                                const std::shared_ptr<platform::display::BitmapFilter>& filter);
  static void clearFiltersForImage(const Instance& instance);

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
