/*
 * Maps a bitmap's pixels in place through applyToPixel.
 */
#include "platform/bitmap/BitmapFilter.h"

#include "platform/bitmap/BitmapData.h"

namespace platform::display {

void BitmapFilter::applyToBitmap(bitmap::BitmapData& picture) const {
  if (!picture.readable()) return;
  // mutableData bumps the version once, even if no pixel changes.
  for (auto& p : picture.mutableData()) p = applyToPixel(p);
}

}  // namespace platform::display
