#pragma once
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Pixel.h"
#include "platform/display/Graphics.h"
#include "platform/geom/Matrix.h"

namespace platform::render {

using Polygon = std::vector<geom::Point>;

// The edges of a set of polygons, ready to be scanned row by row.
struct EdgeTable {
  struct Edge {
    double xa, ya, xb, yb;
    int dir;
  };
  std::vector<Edge> edges;
  bool evenOdd = true;
  mutable std::vector<std::pair<double, int>> crossings;  // scratch of scanRow
  int firstRow = 0;                                       // rows the polygons touch: [firstRow, endRow)
  int endRow = 0;
};
EdgeTable edgeTable(const std::vector<Polygon>& polygons, bool evenOdd);

// Coverage of pixel row `row` by the polygons, for the columns [x0, x0 + w):
// cov[c] gets the coverage of column x0 + c, in [0, 1] once clamped. Four
// sub-rows per pixel with exact horizontal coverage. False when the row is
// not covered at all (cov is then all zero).
bool scanRow(const EdgeTable& table, int row, int x0, int w, std::vector<double>& cov);

// Outline of a stroke: a quad per segment and a round join at each point,
// all turning the same way so a non-zero fill gives their union.
std::vector<Polygon> strokePolygons(const Polygon& line, bool closed, double halfWidth);

// Colour of a fill at a point of shape space, premultiplied.
bitmap::pixel::RGBA samplePaint(const display::FillStyle& fill, const geom::Point& p);
// The same with the inverse of the fill's matrix given, for the many points of one
// shape.
bitmap::pixel::RGBA samplePaint(const display::FillStyle& fill, const geom::Point& p, const geom::Matrix& fillInverse);

// Samples a bitmap (straight ARGB) at texel coordinates; nearest or bilinear,
// premultiplied result. Coordinates outside are clamped to the edge texels of
// the given region [rx, rx + rw) x [ry, ry + rh), cut to the image; a region
// wholly outside the image gives transparent black.
bitmap::pixel::RGBA sampleBitmap(const bitmap::BitmapData& bd, double u, double v, bool smooth, int rx, int ry, int rw,
                                 int rh);

struct Raster {
  std::shared_ptr<bitmap::BitmapData> bitmap;  // straight ARGB
  int x = 0;                                   // target position of its top-left pixel
  int y = 0;
  int width = 0;   // target pixels it covers (the bitmap
  int height = 0;  // is stretched over them)
};

// Renders vector drawing through matrix m into a bitmap of its target-space
// bounds, limited to clip when given. Empty bitmap when nothing shows.
// Drawing that is one solid rectangle on whole target pixels gives a 1 x 1
// bitmap of its colour, stretched over the rectangle: nothing to rasterise. One
// filled with a linear gradient that changes along one axis only gives a strip of
// it, one texel per target pixel, stretched over the other axis.
Raster rasterizeGraphics(const display::Graphics& g, const geom::Matrix& m, const std::optional<geom::Rectangle>& clip);

// One piece of a drawing as the renderers draw it: a raster of some consecutive
// paths, or a picture that a path only places, drawn as a textured quad.
struct DrawingPiece {
  Raster raster;                                // when there is no picture
  std::shared_ptr<bitmap::BitmapData> picture;  // straight ARGB
  geom::Rectangle source;                       // its texels shown
  geom::Matrix placement;                       // quad space [0, w] x [0, h] to target
};

// The drawing in drawing order: with `pictures`, pictures placed on whole pixels
// as quads and the paths between them rasterised as rasterizeGraphics would, except
// that solid rectangles which share no pixel (letterbox bars, a backdrop off the
// pixel grid) come as the blocks of one colour their raster is made of, a texel
// stretched over each, and make no raster; without, one raster of it all.
std::vector<DrawingPiece> drawingPieces(const display::Graphics& g, const geom::Matrix& m,
                                        const std::optional<geom::Rectangle>& clip, bool pictures);

}  // namespace platform::render
