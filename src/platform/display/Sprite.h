/*
 * Gives the display tree its objects with visible content, each reporting through contentBounds
 * how large that content is. Stage's hit test asks for this rectangle, strokes included, to decide
 * whether the pointer is over an interactive object.
 */
#pragma once
// The display objects with content of their own: Sprite (vector drawing and
// children), Shape (vector drawing) and Bitmap (a bitmap data).
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform::bitmap {
class BitmapData;
}

namespace platform::display {

class Sprite : public DisplayObjectContainer {
 public:
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  bool buttonMode = false;
  bool useHandCursor = true;
  // Covers the sprite's own drawing, not its children: the stage's hit test tries the children
  // first, from the top one down, and falls back to this rectangle.
  geom::Rectangle contentBounds(bool includeStrokes) const override { return graphics_.getBounds(includeStrokes); }

 private:
  Graphics graphics_;
};

class Shape : public DisplayObject {
 public:
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  geom::Rectangle contentBounds(bool includeStrokes) const override { return graphics_.getBounds(includeStrokes); }

 private:
  Graphics graphics_;
};

enum class PixelSnapping { NEVER, ALWAYS, AUTO };

class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<bitmap::BitmapData> data = nullptr, PixelSnapping snapping = PixelSnapping::AUTO,
                  bool smoothing = false)
      : bitmapData(std::move(data)), pixelSnapping(snapping), smoothing(smoothing) {}
  // Shared with whoever else holds the image, and null by default. The class is only declared
  // above, so code that reads the image belongs in a source file.
  std::shared_ptr<bitmap::BitmapData> bitmapData;
  PixelSnapping pixelSnapping;
  bool smoothing;
  geom::Rectangle contentBounds(bool includeStrokes) const override;
};

}  // namespace platform::display
