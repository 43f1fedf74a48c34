// Pixel comparisons shared by the screenshot tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/PNG.h"

namespace testsupport {

// The largest difference of one channel between two ARGB pixels.
inline int channelDiff(std::uint32_t a, std::uint32_t b) {
  int m = 0;
  for (int s = 0; s < 32; s += 8) {
    int d = static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF);
    m = std::max(m, std::abs(d));
  }
  return m;
}

// Whether a neighbour of the pixel differs clearly from it.
inline bool isEdge(const platform::bitmap::BitmapData& img, int x, int y) {
  std::uint32_t c = img.getPixel32(x, y);
  const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (auto& o : d) {
    int nx = x + o[0], ny = y + o[1];
    if (nx < 0 || ny < 0 || nx >= img.width() || ny >= img.height()) continue;
    if (channelDiff(img.getPixel32(nx, ny), c) > 24) return true;
  }
  return false;
}

// A frame against its reviewed golden picture. Antialiased edges may move a little
// between GL builds; nothing else may. SKV_UPDATE_GOLDEN=1 rewrites the picture,
// which then wants reviewing by eye.
inline ::testing::AssertionResult matchesGolden(const platform::bitmap::BitmapData& shot,
                                                const std::string& golden) {
  if (std::getenv("SKV_UPDATE_GOLDEN")) platform::bitmap::savePNG(shot, golden);
  auto ref = platform::bitmap::loadPNG(golden);
  if (!ref)
    return ::testing::AssertionFailure()
           << "missing " << golden << " (SKV_UPDATE_GOLDEN=1 writes it; review it by eye)";
  if (ref->width() != shot.width() || ref->height() != shot.height())
    return ::testing::AssertionFailure() << golden << " is " << ref->width() << "x" << ref->height()
                                         << ", the frame " << shot.width() << "x" << shot.height();
  int bad = 0;
  for (int y = 0; y < ref->height(); ++y)
    for (int x = 0; x < ref->width(); ++x) {
      int d = channelDiff(ref->getPixel32(x, y), shot.getPixel32(x, y));
      if (d > 1 && !(isEdge(*ref, x, y) && d <= 48)) ++bad;
    }
  if (bad) return ::testing::AssertionFailure() << bad << " pixels differ from " << golden;
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport
