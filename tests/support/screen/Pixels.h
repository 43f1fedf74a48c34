// Pixel comparisons shared by the screenshot tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/PNG.h"
#include "platform/files/FileError.h"
#include "platform/files/NamedFile.h"
#include "support/screen/VirtualScreen.h"

namespace testsupport {

// A picture written as a PNG file (a golden one, what a failed comparison drew), as the
// program writes the files a user names; false when it is not.
inline bool savePicture(const platform::bitmap::BitmapData& picture, const std::string& path) {
  const std::vector<std::uint8_t> png = platform::bitmap::encodePNG(picture);
  if (png.empty()) return false;
  try {
    platform::files::NamedFile(path, platform::bitmap::pngFile()).write(std::string(png.begin(), png.end()));
  } catch (const platform::files::FileError&) {
    return false;
  }
  return true;
}

// What an area of a virtual screen showed, as a picture whose every pixel is opaque, to
// be written or compared as the program's own are; none for an area it could not read.
inline std::shared_ptr<platform::bitmap::BitmapData> bitmapOf(const ScreenPicture& shown) {
  if (shown.pixels.empty()) return nullptr;
  auto picture = std::make_shared<platform::bitmap::BitmapData>(shown.width, shown.height, false, 0);
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x) picture->setPixel32(x, y, shown.at(x, y));
  return picture;
}

// A picture a test took, written as <name>.png into the folder SKV_SCREEN_SHOTS names, to
// be looked at; nothing without one.
inline void keepPicture(const ScreenPicture& shown, const std::string& name) {
  const char* folder = std::getenv("SKV_SCREEN_SHOTS");
  if (!folder || !*folder) return;
  if (const auto picture = bitmapOf(shown)) savePicture(*picture, std::string(folder) + "/" + name + ".png");
}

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

// Whether SKV_UPDATE_GOLDEN asks for the golden pictures to be written anew: set
// to anything but "" or "0".
inline bool updatingGolden() {
  const char* v = std::getenv("SKV_UPDATE_GOLDEN");
  return v && *v && std::string(v) != "0";
}

// How far a frame may stray from its golden picture: each channel by `channel`,
// on an antialiased edge of the picture by `edgeChannel`, and `pixels` pixels
// beyond that; pixels inside `skip` (x, y, width, height) are not compared.
struct GoldenSlack {
  int channel = 1;
  int edgeChannel = 48;
  int pixels = 0;
  int skip[4] = {0, 0, 0, 0};
};

// A frame against its reviewed golden picture. By default antialiased edges may
// move a little between GL builds; nothing else may. With SKV_UPDATE_GOLDEN the
// frame is written as the picture first, which then wants reviewing by eye.
inline ::testing::AssertionResult matchesGolden(const platform::bitmap::BitmapData& shot, const std::string& golden,
                                                const GoldenSlack& slack = {}) {
  if (updatingGolden()) savePicture(shot, golden);
  auto ref = platform::bitmap::loadPNG(golden);
  if (!ref)
    return ::testing::AssertionFailure() << "missing " << golden
                                         << " (SKV_UPDATE_GOLDEN=1 writes it; review it by eye)";
  if (ref->width() != shot.width() || ref->height() != shot.height())
    return ::testing::AssertionFailure() << golden << " is " << ref->width() << "x" << ref->height() << ", the frame "
                                         << shot.width() << "x" << shot.height();
  const int* k = slack.skip;
  int bad = 0;
  for (int y = 0; y < ref->height(); ++y)
    for (int x = 0; x < ref->width(); ++x) {
      if (x >= k[0] && x < k[0] + k[2] && y >= k[1] && y < k[1] + k[3]) continue;
      int d = channelDiff(ref->getPixel32(x, y), shot.getPixel32(x, y));
      if (d > slack.channel && !(d <= slack.edgeChannel && isEdge(*ref, x, y))) ++bad;
    }
  if (bad > slack.pixels)
    return ::testing::AssertionFailure() << bad << " pixels differ from " << golden << " (" << slack.pixels << " may)";
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport
