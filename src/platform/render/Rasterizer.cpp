#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace platform::render {

using bitmap::pixel::RGBA;
using geom::Point;

namespace {
constexpr int kSubRows = 4;
constexpr double kPi = 3.141592653589793;

double signedArea(const Polygon& p) {
  double s = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Point& a = p[i];
    const Point& b = p[(i + 1) % p.size()];
    s += a.x * b.y - b.x * a.y;
  }
  return s / 2;
}

void orientPositive(Polygon& p) {
  if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
}
}  // namespace

EdgeTable edgeTable(const std::vector<Polygon>& polygons, bool evenOdd) {
  EdgeTable t;
  t.evenOdd = evenOdd;
  double minY = 1e300, maxY = -1e300;
  for (auto& poly : polygons) {
    if (poly.size() < 3) continue;
    for (size_t i = 0; i < poly.size(); ++i) {
      const Point& a = poly[i];
      const Point& b = poly[(i + 1) % poly.size()];
      if (a.y == b.y) continue;
      if (a.y < b.y) t.edges.push_back({a.x, a.y, b.x, b.y, 1});
      else t.edges.push_back({b.x, b.y, a.x, a.y, -1});
      minY = std::min({minY, a.y, b.y});
      maxY = std::max({maxY, a.y, b.y});
    }
  }
  if (t.edges.empty()) return t;
  // Rows far outside any target are never asked for.
  constexpr double kFar = 1 << 30;
  t.firstRow = static_cast<int>(std::floor(std::clamp(minY, -kFar, kFar)));
  t.endRow = static_cast<int>(std::ceil(std::clamp(maxY, -kFar, kFar)));
  return t;
}

bool scanRow(const EdgeTable& table, int row, int x0, int w, std::vector<double>& cov) {
  cov.assign(static_cast<size_t>(std::max(w, 0)), 0.0);
  if (w <= 0 || row < table.firstRow || row >= table.endRow) return false;
  const bool evenOdd = table.evenOdd;
  auto& xs = table.crossings;
  bool any = false;
  for (int s = 0; s < kSubRows; ++s) {
    double ys = row + (s + 0.5) / kSubRows;
    xs.clear();
    for (auto& e : table.edges)
      if (ys >= e.ya && ys < e.yb) xs.push_back({e.xa + (ys - e.ya) * (e.xb - e.xa) / (e.yb - e.ya), e.dir});
    if (xs.size() < 2) continue;
    std::sort(xs.begin(), xs.end());
    int wind = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      wind += evenOdd ? 1 : xs[i].second;
      bool inside = evenOdd ? (wind & 1) != 0 : wind != 0;
      if (!inside) continue;
      double xa = std::max(xs[i].first, static_cast<double>(x0));
      double xb = std::min(xs[i + 1].first, static_cast<double>(x0 + w));
      if (xb <= xa) continue;
      any = true;
      int ia = static_cast<int>(std::floor(xa)), ib = static_cast<int>(std::floor(xb));
      constexpr double k = 1.0 / kSubRows;
      if (ia == ib) {
        cov[static_cast<size_t>(ia - x0)] += (xb - xa) * k;
      } else {
        cov[static_cast<size_t>(ia - x0)] += (ia + 1 - xa) * k;
        for (int c = ia + 1; c < ib; ++c) cov[static_cast<size_t>(c - x0)] += k;
        if (ib < x0 + w) cov[static_cast<size_t>(ib - x0)] += (xb - ib) * k;
      }
    }
  }
  return any;
}

std::vector<Polygon> strokePolygons(const Polygon& line, bool closed, double hw) {
  std::vector<Polygon> out;
  if (line.size() < 2 || hw <= 0) return out;
  size_t n = line.size();
  size_t segs = closed ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) {
    const Point& p = line[i];
    const Point& q = line[(i + 1) % n];
    double dx = q.x - p.x, dy = q.y - p.y, len = std::sqrt(dx * dx + dy * dy);
    if (len == 0) continue;
    double nx = -dy / len * hw, ny = dx / len * hw;
    Polygon quad{{p.x + nx, p.y + ny}, {q.x + nx, q.y + ny}, {q.x - nx, q.y - ny}, {p.x - nx, p.y - ny}};
    orientPositive(quad);
    out.push_back(std::move(quad));
  }
  int k = std::clamp(static_cast<int>(std::ceil(hw * 2)), 8, 32);
  for (size_t i = 0; i < n; ++i) {
    Polygon c;
    for (int j = 0; j < k; ++j) {
      double a = 2 * kPi * j / k;
      c.push_back({line[i].x + hw * std::cos(a), line[i].y + hw * std::sin(a)});
    }
    orientPositive(c);
    out.push_back(std::move(c));
  }
  return out;
}

RGBA sampleBitmap(const bitmap::BitmapData& bd, double u, double v, bool smooth, int rx, int ry, int rw, int rh) {
  if (!bd.readable()) return {};
  // Only the image's own pixels are read, whatever region a tile or glyph names.
  const int64_t left = std::max<int64_t>(rx, 0), top = std::max<int64_t>(ry, 0);
  const int64_t right = std::min<int64_t>(int64_t{rx} + rw, bd.width());
  const int64_t bottom = std::min<int64_t>(int64_t{ry} + rh, bd.height());
  if (right <= left || bottom <= top) return {};
  const auto& px = bd.data();
  int W = bd.width();
  auto texel = [&](int x, int y) {
    x = static_cast<int>(std::clamp<int64_t>(x, left, right - 1));
    y = static_cast<int>(std::clamp<int64_t>(y, top, bottom - 1));
    return bitmap::pixel::premultiply(px[static_cast<size_t>(y) * W + x]);
  };
  if (!smooth) return texel(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)));
  double fu = u - 0.5, fv = v - 0.5;
  int x = static_cast<int>(std::floor(fu)), y = static_cast<int>(std::floor(fv));
  double tx = fu - x, ty = fv - y;
  RGBA a = texel(x, y), b = texel(x + 1, y), c = texel(x, y + 1), d = texel(x + 1, y + 1);
  auto mix = [&](double p, double q, double r, double s) {
    return (p * (1 - tx) + q * tx) * (1 - ty) + (r * (1 - tx) + s * tx) * ty;
  };
  return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
}

RGBA samplePaint(const display::FillStyle& fill, const Point& p) {
  geom::Matrix inv = fill.matrix;
  inv.invert();
  return samplePaint(fill, p, inv);
}

RGBA samplePaint(const display::FillStyle& fill, const Point& p, const geom::Matrix& inv) {
  using display::FillStyle;
  switch (fill.kind) {
    case FillStyle::SOLID: {
      double a = fill.alpha;
      return {((fill.color >> 16) & 0xFF) / 255.0 * a, ((fill.color >> 8) & 0xFF) / 255.0 * a,
              (fill.color & 0xFF) / 255.0 * a, a};
    }
    case FillStyle::BITMAP: {
      const auto& bd = *fill.bitmap;
      if (bd.width() <= 0 || bd.height() <= 0) return {};
      Point q = inv.transformPoint(p);
      double u = q.x, v = q.y;
      if (fill.repeat) {
        u -= std::floor(u / bd.width()) * bd.width();
        v -= std::floor(v / bd.height()) * bd.height();
        if (fill.smooth) {
          // Wrap the filter footprint too.
          const auto& px = bd.data();
          int W = bd.width(), H = bd.height();
          double fu = u - 0.5, fv = v - 0.5;
          int x = static_cast<int>(std::floor(fu)), y = static_cast<int>(std::floor(fv));
          double tx = fu - x, ty = fv - y;
          auto t = [&](int xx, int yy) {
            xx = ((xx % W) + W) % W;
            yy = ((yy % H) + H) % H;
            return bitmap::pixel::premultiply(px[static_cast<size_t>(yy) * W + xx]);
          };
          RGBA a = t(x, y), b = t(x + 1, y), c = t(x, y + 1), d = t(x + 1, y + 1);
          auto mix = [&](double p1, double q1, double r1, double s1) {
            return (p1 * (1 - tx) + q1 * tx) * (1 - ty) + (r1 * (1 - tx) + s1 * tx) * ty;
          };
          return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
        }
      }
      return sampleBitmap(bd, u, v, fill.smooth, 0, 0, bd.width(), bd.height());
    }
    case FillStyle::GRADIENT: {
      Point q = inv.transformPoint(p);
      double t = fill.gradientType == display::GradientType::LINEAR ? (q.x + 819.2) / 1638.4
                                                                    : std::sqrt(q.x * q.x + q.y * q.y) / 819.2;
      double ratio = std::clamp(t, 0.0, 1.0) * 255.0;
      size_t n = fill.colors.size();
      size_t hi = 0;
      while (hi < n && fill.ratios[hi] < ratio) ++hi;
      size_t lo = hi == 0 ? 0 : hi - 1;
      if (hi >= n) hi = lo = n - 1;
      double f = 0;
      if (hi != lo && fill.ratios[hi] > fill.ratios[lo])
        f = (ratio - fill.ratios[lo]) / (fill.ratios[hi] - fill.ratios[lo]);
      auto ch = [&](int shift) {
        double a = ((fill.colors[lo] >> shift) & 0xFF), b = ((fill.colors[hi] >> shift) & 0xFF);
        return (a + (b - a) * f) / 255.0;
      };
      double al = fill.alphas[lo] + (fill.alphas[hi] - fill.alphas[lo]) * f;
      al = std::clamp(al, 0.0, 1.0);
      return {ch(16) * al, ch(8) * al, ch(0) * al, al};
    }
    case FillStyle::NONE: break;
  }
  return {};
}

namespace {

// Some consecutive paths of a drawing.
struct PathRange {
  const display::GraphicsPath* first;
  const display::GraphicsPath* last;
  const display::GraphicsPath* begin() const { return first; }
  const display::GraphicsPath* end() const { return last; }
};

geom::Rectangle boundsOf(PathRange paths) { return display::Graphics::boundsOf(paths.first, paths.last, true); }

bool drawsNothing(PathRange paths) {
  for (auto& p : paths)
    for (auto& c : p.contours)
      if (c.size() > 1) return false;
  return true;
}

// A contour that goes round an axis-aligned rectangle, corner to corner.
bool axisAlignedRectangle(const std::vector<Point>& c) {
  if (c.size() != 4) return false;
  const bool across = c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x;
  const bool down = c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y;
  return across || down;
}

// The target pixel a coordinate lands on exactly (within rounding); false off
// the pixel grid.
bool wholePixel(double v, int& out) {
  double n = std::round(v);
  if (!(std::abs(v - n) <= 1e-6) || std::abs(n) > 1e9) return false;
  out = static_cast<int>(n);
  return true;
}

// Drawing that is one axis-aligned rectangle whose edges land on whole target
// pixels covers every pixel inside fully and nothing outside. Filled with one
// colour, its raster is that colour everywhere: one texel stretched over it. Filled
// with a linear gradient that changes down its rows only (or along its columns
// only), its raster is one column (or row) of the gradient repeated: a strip of
// texels, one per target pixel, stretched the other way by the renderer. Empty when
// it does not apply.
std::optional<Raster> paintedRectangle(PathRange paths, const geom::Matrix& m, int bx0, int by0, int bx1, int by1) {
  if (m.b != 0 || m.c != 0) return std::nullopt;
  const display::GraphicsPath* only = nullptr;
  for (auto& path : paths) {
    if (path.line.enabled) return std::nullopt;
    if (path.fill.kind == display::FillStyle::NONE || path.contours.empty()) continue;
    if (only || path.contours.size() != 1) return std::nullopt;
    only = &path;
  }
  if (!only) return std::nullopt;
  const auto& fill = only->fill;
  const bool gradient = fill.kind == display::FillStyle::GRADIENT &&
                        fill.gradientType == display::GradientType::LINEAR && !fill.colors.empty() &&
                        fill.alphas.size() == fill.colors.size() && fill.ratios.size() == fill.colors.size();
  if (fill.kind != display::FillStyle::SOLID && !gradient) return std::nullopt;
  const auto& c = only->contours[0];
  if (!axisAlignedRectangle(c)) return std::nullopt;
  Point p = m.transformPoint(c[0]), q = m.transformPoint(c[2]);
  int xa, xb, ya, yb;
  if (!wholePixel(std::min(p.x, q.x), xa) || !wholePixel(std::max(p.x, q.x), xb) ||
      !wholePixel(std::min(p.y, q.y), ya) || !wholePixel(std::max(p.y, q.y), yb))
    return std::nullopt;
  Raster r;
  xa = std::max(xa, bx0);
  ya = std::max(ya, by0);
  xb = std::min(xb, bx1);
  yb = std::min(yb, by1);
  if (xb <= xa || yb <= ya) return r;
  r.x = xa;
  r.y = ya;
  r.width = xb - xa;
  r.height = yb - ya;
  if (!gradient) {
    r.bitmap = std::make_shared<bitmap::BitmapData>(1, 1, true, bitmap::pixel::unpremultiply(samplePaint(fill, {})));
    return r;
  }
  // Target pixel to the gradient's own space, where only x picks the colour.
  geom::Matrix toGradient = m;
  toGradient.invert();
  geom::Matrix fillInverse = fill.matrix;
  fillInverse.invert();
  toGradient = multiply(toGradient, fillInverse);
  // How far the gradient moves over the whole rectangle along each axis, in stops
  // (0..255): a millionth of one changes no 8-bit colour.
  const double alongRow = std::abs(toGradient.a) * r.width * 255.0 / 1638.4;
  const double alongColumn = std::abs(toGradient.c) * r.height * 255.0 / 1638.4;
  constexpr double kUnchanged = 1e-6;
  const bool column = alongRow < kUnchanged, row = !column && alongColumn < kUnchanged;
  if (!column && !row) return std::nullopt;
  const int n = column ? r.height : r.width;
  r.bitmap = std::make_shared<bitmap::BitmapData>(column ? 1 : n, column ? n : 1, true, 0);
  auto& px = r.bitmap->mutableData();
  // Each texel is the colour at the centre of the first target pixel it stands for.
  const geom::Matrix toShape = [&] {
    geom::Matrix inv = m;
    inv.invert();
    return inv;
  }();
  for (int i = 0; i < n; ++i) {
    Point at = column ? Point{xa + 0.5, ya + i + 0.5} : Point{xa + i + 0.5, ya + 0.5};
    px[static_cast<size_t>(i)] =
        bitmap::pixel::unpremultiply(samplePaint(fill, toShape.transformPoint(at), fillInverse));
  }
  return r;
}

// One path's share of the picture: its edges and its paint.
struct PaintLayer {
  EdgeTable table;
  const display::FillStyle* fill = nullptr;  // sampled per pixel unless solid
  geom::Matrix fillInverse;                  // of the sampled fill's matrix
  RGBA color;                                // the solid paint
};

}  // namespace

namespace {

// The target pixels a raster of the paths holds: their bounds with a pixel to spare,
// cut to the clip.
bitmap::PixelRect rasterArea(PathRange paths, const geom::Matrix& m, const std::optional<geom::Rectangle>& clip) {
  geom::Rectangle b = m.transformRect(boundsOf(paths));
  b.inflate(1, 1);
  if (clip) b = b.intersection(*clip);
  // A shape far larger than any target is cut to a sane size.
  return {std::max(static_cast<int>(std::floor(b.x)), -4096), std::max(static_cast<int>(std::floor(b.y)), -4096),
          std::min(static_cast<int>(std::ceil(b.right())), 8192),
          std::min(static_cast<int>(std::ceil(b.bottom())), 8192)};
}

// Less coverage of a pixel than this leaves it as it was.
constexpr double kLeastCoverage = 1e-9;

// Paint s over the pixel d where a layer's scanned coverage of it is `cover`.
void paintOver(RGBA& d, const RGBA& s, double cover) {
  if (!(cover > kLeastCoverage)) return;
  const double k = std::min(1.0, cover);
  const double a = s.a * k;
  d.r = s.r * k + d.r * (1 - a);
  d.g = s.g * k + d.g * (1 - a);
  d.b = s.b * k + d.b * (1 - a);
  d.a = a + d.a * (1 - a);
}

Raster rasterizePaths(PathRange paths, const geom::Matrix& m, const std::optional<geom::Rectangle>& clip) {
  Raster r;
  if (drawsNothing(paths)) return r;
  const bitmap::PixelRect area = rasterArea(paths, m, clip);
  const int x0 = area.x0, y0 = area.y0, x1 = area.x1, y1 = area.y1;
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return r;
  if (auto rect = paintedRectangle(paths, m, x0, y0, x1, y1)) return *rect;

  // Fills and strokes in drawing order.
  std::vector<PaintLayer> layers;
  double scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
  for (auto& path : paths) {
    if (path.fill.kind != display::FillStyle::NONE) {
      std::vector<Polygon> polys;
      for (auto& c : path.contours) {
        if (c.size() < 3) continue;
        Polygon p;
        for (auto& q : c) p.push_back(m.transformPoint(q));
        polys.push_back(std::move(p));
      }
      PaintLayer l;
      l.table = edgeTable(polys, true);
      if (path.fill.kind == display::FillStyle::SOLID) l.color = samplePaint(path.fill, {});
      else {
        l.fill = &path.fill;
        l.fillInverse = path.fill.matrix;
        l.fillInverse.invert();
      }
      layers.push_back(std::move(l));
    }
    if (path.line.enabled) {
      double hw = path.line.thickness / 2;
      if (scale > 0) hw = std::max(hw, 0.5 / scale);  // hairlines stay one pixel wide
      std::vector<Polygon> polys;
      for (size_t i = 0; i < path.contours.size(); ++i) {
        bool closed = path.closed[i];
        for (auto& p : strokePolygons(path.contours[i], closed, hw)) {
          Polygon t;
          for (auto& q : p) t.push_back(m.transformPoint(q));
          polys.push_back(std::move(t));
        }
      }
      display::FillStyle lf;
      lf.kind = display::FillStyle::SOLID;
      lf.color = path.line.color;
      lf.alpha = path.line.alpha;
      PaintLayer l;
      l.table = edgeTable(polys, false);
      l.color = samplePaint(lf, {});
      layers.push_back(std::move(l));
    }
  }

  // Row by row: every layer's coverage of the row composited in order, then
  // the row stored as straight 8-bit colour.
  r.bitmap = std::make_shared<bitmap::BitmapData>(w, h, true, 0);
  r.x = x0;
  r.y = y0;
  r.width = w;
  r.height = h;
  auto& px = r.bitmap->mutableData();
  geom::Matrix inv = m;
  inv.invert();
  std::vector<RGBA> row(static_cast<size_t>(w));
  std::vector<double> cov;
  for (int y = y0; y < y1; ++y) {
    bool any = false;
    for (auto& l : layers) {
      if (!scanRow(l.table, y, x0, w, cov)) continue;
      if (!any) std::fill(row.begin(), row.end(), RGBA{});
      any = true;
      for (int c = 0; c < w; ++c) {
        const double k = cov[static_cast<size_t>(c)];
        if (!(k > kLeastCoverage)) continue;
        paintOver(row[static_cast<size_t>(c)],
                  l.fill ? samplePaint(*l.fill, inv.transformPoint({x0 + c + 0.5, y + 0.5}), l.fillInverse) : l.color,
                  k);
      }
    }
    if (!any) continue;
    uint32_t* out = px.data() + static_cast<size_t>(y - y0) * static_cast<size_t>(w);
    for (int c = 0; c < w; ++c) out[c] = bitmap::pixel::unpremultiply(row[static_cast<size_t>(c)]);
  }
  return r;
}

PathRange allPaths(const display::Graphics& g) {
  const auto& p = g.paths();
  return {p.data(), p.data() + p.size()};
}

bool wholeNumber(double v) { return v == std::floor(v) && std::abs(v) < 1e9; }

// A path that only places a picture: a bitmap fill moved (not scaled) to a
// rectangle that shows whole texels of it, under an unrotated placement with a
// whole scale, whose edges land on whole target pixels. Drawn as a textured
// quad, it gives the picture its raster would, without the raster.
std::optional<DrawingPiece> pictureQuad(const display::GraphicsPath& path, const geom::Matrix& m) {
  const auto& fill = path.fill;
  if (fill.kind != display::FillStyle::BITMAP || !fill.bitmap || fill.smooth || path.line.enabled) return std::nullopt;
  if (path.contours.size() != 1 || path.contours[0].size() != 4) return std::nullopt;
  const auto& fm = fill.matrix;
  if (fm.a != 1 || fm.b != 0 || fm.c != 0 || fm.d != 1) return std::nullopt;
  if (m.b != 0 || m.c != 0 || !wholeNumber(m.a) || !wholeNumber(m.d) || m.a == 0 || m.d == 0) return std::nullopt;
  const auto& c = path.contours[0];
  if (!axisAlignedRectangle(c)) return std::nullopt;
  const double left = std::min(c[0].x, c[2].x), top = std::min(c[0].y, c[2].y);
  const double width = std::abs(c[2].x - c[0].x), height = std::abs(c[2].y - c[0].y);
  // The texels it shows: inside the picture, so repeating or clamping never shows.
  geom::Rectangle source(left - fm.tx, top - fm.ty, width, height);
  if (width <= 0 || height <= 0 || !wholeNumber(source.x) || !wholeNumber(source.y) || !wholeNumber(width) ||
      !wholeNumber(height) || source.x < 0 || source.y < 0 || source.right() > fill.bitmap->width() ||
      source.bottom() > fill.bitmap->height())
    return std::nullopt;
  geom::Point p = m.transformPoint({left, top}), q = m.transformPoint({left + width, top + height});
  int ignored;
  if (!wholePixel(p.x, ignored) || !wholePixel(p.y, ignored) || !wholePixel(q.x, ignored) || !wholePixel(q.y, ignored))
    return std::nullopt;
  DrawingPiece piece;
  piece.picture = fill.bitmap;
  piece.source = source;
  piece.placement = multiply(geom::Matrix(1, 0, 0, 1, left, top), m);
  return piece;
}

// A rectangle a drawing fills with one paint, in target pixels.
struct SolidRectangle {
  double x0, y0, x1, y1;
  RGBA paint;
};

// The axis-aligned rectangles that some paths fill with solid paint through an
// unrotated placement; none when they draw anything else (a line, another shape, a
// picture, a gradient).
std::optional<std::vector<SolidRectangle>> solidRectangles(PathRange paths, const geom::Matrix& m) {
  if (m.b != 0 || m.c != 0) return std::nullopt;
  // The blocks of each are told apart from the others' pixel by pixel: a few only.
  constexpr std::size_t kMost = 16;
  std::vector<SolidRectangle> out;
  for (auto& path : paths) {
    if (path.line.enabled) return std::nullopt;
    if (path.fill.kind == display::FillStyle::NONE) continue;
    if (path.fill.kind != display::FillStyle::SOLID) return std::nullopt;
    const RGBA paint = samplePaint(path.fill, {});
    for (auto& c : path.contours) {
      if (c.size() < 3) continue;  // fills nothing
      if (!axisAlignedRectangle(c) || out.size() == kMost) return std::nullopt;
      const Point p = m.transformPoint(c[0]), q = m.transformPoint(c[2]);
      const SolidRectangle r{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y), paint};
      // No wider than the least coverage a raster keeps (a bar the rounding of a fit
      // left), it covers no pixel.
      if (r.x1 - r.x0 > kLeastCoverage) out.push_back(r);
    }
  }
  return out;
}

// The pixels of `area` that a rectangle touches.
bitmap::PixelRect touchedPixels(const SolidRectangle& r, const bitmap::PixelRect& area) {
  const auto at = [](double v) {
    constexpr double kFar = 1 << 30;
    return static_cast<int>(std::clamp(v, -kFar, kFar));
  };
  return {std::max(at(std::floor(r.x0)), area.x0), std::max(at(std::floor(r.y0)), area.y0),
          std::min(at(std::ceil(r.x1)), area.x1), std::min(at(std::ceil(r.y1)), area.y1)};
}

// Rows of a rectangle's pixels that its raster colours alike, and those colours.
struct Band {
  int y0, y1;
  std::vector<uint32_t> colours;  // of the columns of its pixels
};

// The bands of the pixels `t` of a rectangle: its first row, the rows between (all
// their sub-rows lie inside, so they are covered alike) and its last, those alike
// joined; coloured as a raster of the rectangle alone colours them.
std::vector<Band> bandsOf(const SolidRectangle& r, const bitmap::PixelRect& t) {
  const EdgeTable table = edgeTable({{{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}}}, true);
  const int w = t.x1 - t.x0;
  std::vector<double> cov;
  std::vector<Band> bands;
  const auto add = [&](int y0, int y1) {
    std::vector<uint32_t> colours(static_cast<size_t>(w), 0);
    if (scanRow(table, y0, t.x0, w, cov)) {
      for (int c = 0; c < w; ++c) {
        RGBA d;
        paintOver(d, r.paint, cov[static_cast<size_t>(c)]);
        colours[static_cast<size_t>(c)] = bitmap::pixel::unpremultiply(d);
      }
    }
    if (!bands.empty() && bands.back().colours == colours) bands.back().y1 = y1;
    else bands.push_back({y0, y1, std::move(colours)});
  };
  add(t.y0, t.y0 + 1);
  if (t.y1 - t.y0 > 2) add(t.y0 + 1, t.y1 - 1);
  if (t.y1 - t.y0 > 1) add(t.y1 - 1, t.y1);
  return bands;
}

// One texel of each colour, shared by the blocks of that colour: the renderer draws
// those together.
class Texels {
 public:
  std::shared_ptr<bitmap::BitmapData> of(uint32_t colour) {
    for (auto& [c, texel] : texels_)
      if (c == colour) return texel;
    return texels_.emplace_back(colour, std::make_shared<bitmap::BitmapData>(1, 1, true, colour)).second;
  }

 private:
  std::vector<std::pair<uint32_t, std::shared_ptr<bitmap::BitmapData>>> texels_;
};

// The runs of one colour of a rectangle's bands, from column x0, as blocks. They share
// no pixel, so their order is free: the opaque ones come first, where a renderer may
// take them for a clear.
void addBlocks(const std::vector<Band>& bands, int x0, Texels& texels, std::vector<Raster>& out) {
  const std::size_t first = out.size();
  for (const Band& band : bands) {
    const int w = static_cast<int>(band.colours.size());
    for (int c = 0, end = 0; c < w; c = end) {
      const uint32_t colour = band.colours[static_cast<size_t>(c)];
      for (end = c + 1; end < w && band.colours[static_cast<size_t>(end)] == colour;) ++end;
      if (colour == 0) continue;
      Raster block;
      block.bitmap = texels.of(colour);
      block.x = x0 + c;
      block.y = band.y0;
      block.width = end - c;
      block.height = band.y1 - band.y0;
      out.push_back(std::move(block));
    }
  }
  std::stable_partition(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                        [](const Raster& b) { return (b.bitmap->getPixel32(0, 0) >> 24) == 0xFF; });
}

// The raster of solid rectangles that share no pixel, as the few blocks of one colour
// it is made of, each a texel stretched over its pixels: of each rectangle the pixels
// it covers whole, and the rows and columns along its edges that it covers in part.
// None for other drawing, or for rectangles that share a pixel (their raster mixes
// them there).
std::optional<std::vector<Raster>> rectangleBlocks(PathRange paths, const geom::Matrix& m,
                                                   const std::optional<geom::Rectangle>& clip) {
  const auto rectangles = solidRectangles(paths, m);
  if (!rectangles) return std::nullopt;
  const bitmap::PixelRect area = rasterArea(paths, m, clip);
  std::vector<bitmap::PixelRect> touched;
  for (const SolidRectangle& r : *rectangles) {
    const bitmap::PixelRect t = touchedPixels(r, area);
    for (const auto& other : touched)
      if (bitmap::overlap(t, other)) return std::nullopt;
    touched.push_back(t);
  }
  std::vector<Raster> blocks;
  Texels texels;
  for (std::size_t i = 0; i < rectangles->size(); ++i)
    if (!touched[i].empty()) addBlocks(bandsOf((*rectangles)[i], touched[i]), touched[i].x0, texels, blocks);
  return blocks;
}

}  // namespace

Raster rasterizeGraphics(const display::Graphics& g, const geom::Matrix& m,
                         const std::optional<geom::Rectangle>& clip) {
  return rasterizePaths(allPaths(g), m, clip);
}

std::vector<DrawingPiece> drawingPieces(const display::Graphics& g, const geom::Matrix& m,
                                        const std::optional<geom::Rectangle>& clip, bool pictures) {
  std::vector<DrawingPiece> pieces;
  if (!pictures) {
    DrawingPiece piece;
    piece.raster = rasterizeGraphics(g, m, clip);
    if (piece.raster.bitmap) pieces.push_back(std::move(piece));
    return pieces;
  }
  PathRange all = allPaths(g);
  const display::GraphicsPath* run = all.first;
  auto rasterRun = [&](const display::GraphicsPath* end) {
    if (run == end) return;
    if (auto blocks = rectangleBlocks({run, end}, m, clip)) {
      for (Raster& block : *blocks) {
        DrawingPiece piece;
        piece.raster = std::move(block);
        pieces.push_back(std::move(piece));
      }
      return;
    }
    DrawingPiece piece;
    piece.raster = rasterizePaths({run, end}, m, clip);
    if (piece.raster.bitmap) pieces.push_back(std::move(piece));
  };
  for (const display::GraphicsPath* p = all.first; p != all.last; ++p) {
    if (auto picture = pictureQuad(*p, m)) {
      rasterRun(p);
      pieces.push_back(std::move(*picture));
      run = p + 1;
    }
  }
  rasterRun(all.last);
  return pieces;
}

}  // namespace platform::render
