#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Pixel.h"
#include "platform/display/Graphics.h"
#include "platform/geom/Matrix.h"

namespace platform::render {

using Polygon = std::vector<geom::Point>;

// Calls out(x, y, coverage) for every pixel of [x0, x0 + w) x [y0, y0 + h)
// that the polygons cover, coverage in (0, 1]. Four sub-rows per pixel with
// exact horizontal coverage.
void scanPolygons(const std::vector<Polygon>& polygons, bool evenOdd, int x0, int y0, int w, int h,
                  const std::function<void(int, int, double)>& out);

// Outline of a stroke: a quad per segment and a round join at each point,
// all turning the same way so a non-zero fill gives their union.
std::vector<Polygon> strokePolygons(const Polygon& line, bool closed, double halfWidth);

// Colour of a fill at a point of shape space, premultiplied.
bitmap::pixel::RGBA samplePaint(const display::FillStyle& fill, const geom::Point& p);

// Samples a bitmap (straight ARGB) at texel coordinates; nearest or bilinear,
// premultiplied result. Coordinates outside are clamped to the edge texels of
// the given region [rx, rx + rw) x [ry, ry + rh), cut to the image; a region
// wholly outside the image gives transparent black.
bitmap::pixel::RGBA sampleBitmap(const bitmap::BitmapData& bd, double u, double v, bool smooth,
                                 int rx, int ry, int rw, int rh);

struct Raster {
  std::shared_ptr<bitmap::BitmapData> bitmap;  // straight ARGB
  int x = 0;                                   // target position of its top-left pixel
  int y = 0;
};

// Renders vector drawing through matrix m into a bitmap of its target-space
// bounds, limited to clip when given. Empty bitmap when nothing shows.
Raster rasterizeGraphics(const display::Graphics& g, const geom::Matrix& m,
                         const std::optional<geom::Rectangle>& clip);

}  // namespace platform::render
