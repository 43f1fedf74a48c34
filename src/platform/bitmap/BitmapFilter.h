#pragma once
// The base of the display tree's filters, named as the tree names it. It sits with
// the pictures because a picture applies a filter without the tree; the filters
// themselves are the tree's (display/Filters.h).
#include <cstdint>
#include <memory>

namespace platform::bitmap {
class BitmapData;
}

namespace platform::display {

class BitmapFilter {
 public:
  virtual ~BitmapFilter() = default;
  virtual std::shared_ptr<BitmapFilter> clone() const = 0;
  // Applies the filter to one straight ARGB pixel (filters that look at
  // neighbours leave it as it is).
  virtual uint32_t applyToPixel(uint32_t argb) const { return argb; }
  // Whether each output pixel depends on its own input pixel only.
  virtual bool perPixel() const { return true; }
  // How far the filter spreads a picture, in pixels on each side.
  virtual int marginX() const { return 0; }
  virtual int marginY() const { return 0; }
  // Filters a whole picture in place (straight ARGB). The default maps each
  // pixel through applyToPixel.
  virtual void applyToBitmap(bitmap::BitmapData& picture) const;
};

}  // namespace platform::display
