/*
 * Turns drawing commands into paths made of straight-edged contours. Line and curve commands
 * extend an open contour from the pen, while the shape commands each add a closed contour of their
 * own. A path takes a copy of the fill and line styles when it starts, so later style changes
 * leave recorded paths alone. Bounds and emptiness are computed from the stored points, ignoring
 * contours with fewer than two. Changes to the recording raise version_.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::display {

using geom::Point;

namespace {
constexpr double kPi = 3.141592653589793;

// Segments for a full circle: radius 10 gives 8, radius 100 gives 75, and from about 171 up it
// stays at 128.
int arcSegments(double radius) { return std::clamp(static_cast<int>(std::ceil(radius * 0.75)), 8, 128); }
}  // namespace

void Graphics::clear() {
  for (GraphicsPath& p : paths_) {
    for (auto& c : p.contours) {
      // Clearing a vector keeps its capacity, which is what makes the spare list worth keeping.
      c.clear();
      spareContours_.push_back(std::move(c));
    }
    p.contours.clear();
    p.closed.clear();
    p.fill.bitmap.reset();  // a kept path holds no picture
    sparePaths_.push_back(std::move(p));
  }
  paths_.clear();
  fill_ = FillStyle();
  line_ = LineStyle();
  pen_ = Point();
  pathOpen_ = contourOpen_ = false;
  // The counter goes on rising rather than restarting, so a raster cached before the clear cannot
  // match a later drawing.
  ++version_;
}

void Graphics::startPath() {
  if (sparePaths_.empty()) {
    paths_.emplace_back();
  } else {
    paths_.push_back(std::move(sparePaths_.back()));
    sparePaths_.pop_back();
  }
  // A spare path arrives with its contours emptied by clear() but its old styles still in place,
  // so both are overwritten.
  GraphicsPath& p = paths_.back();
  p.fill = fill_;
  p.line = line_;
  pathOpen_ = true;
  contourOpen_ = false;
}

// Needs a path in paths_ already. contours and closed grow together and must stay the same length.
// The returned reference holds only until another contour is added.
std::vector<Point>& Graphics::newContour(bool closed) {
  GraphicsPath& p = paths_.back();
  if (spareContours_.empty()) {
    p.contours.emplace_back();
  } else {
    p.contours.push_back(std::move(spareContours_.back()));
    spareContours_.pop_back();
  }
  p.closed.push_back(closed);
  return p.contours.back();
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha) {
  // NaN thickness means no line. Thickness 0 still leaves the line enabled, and boundsOf counts it
  // as 1 wide.
  line_.enabled = !std::isnan(thickness);
  line_.thickness = std::isnan(thickness) ? 0 : std::max(0.0, thickness);
  line_.color = color & 0xFFFFFF;
  line_.alpha = std::clamp(alpha, 0.0, 1.0);
  // The next drawing command must start a new path, since the current one holds a copy of the old
  // line style.
  pathOpen_ = false;
  ++version_;
}

void Graphics::lineStyle() { lineStyle(std::numeric_limits<double>::quiet_NaN()); }

void Graphics::beginFill(uint32_t color, double alpha) {
  endFill();
  fill_ = FillStyle();
  fill_.kind = FillStyle::SOLID;
  fill_.color = color & 0xFFFFFF;
  fill_.alpha = std::clamp(alpha, 0.0, 1.0);
}

void Graphics::beginBitmapFill(std::shared_ptr<bitmap::BitmapData> bitmap, const std::optional<geom::Matrix>& matrix,
                               bool repeat, bool smooth) {
  endFill();
  fill_ = FillStyle();
  // A null bitmap records shapes without a fill.
  fill_.kind = bitmap ? FillStyle::BITMAP : FillStyle::NONE;
  fill_.bitmap = std::move(bitmap);
  fill_.matrix = matrix.value_or(geom::Matrix());
  fill_.repeat = repeat;
  fill_.smooth = smooth;
}

void Graphics::beginGradientFill(GradientType type, const std::vector<uint32_t>& colors,
                                 const std::vector<double>& alphas, const std::vector<double>& ratios,
                                 const std::optional<geom::Matrix>& matrix) {
  endFill();
  fill_ = FillStyle();
  fill_.kind = colors.empty() ? FillStyle::NONE : FillStyle::GRADIENT;
  fill_.gradientType = type;
  fill_.colors = colors;
  fill_.alphas = alphas;
  fill_.ratios = ratios;
  // Missing alphas become 1 and surplus ones are cut, so there is one per colour.
  fill_.alphas.resize(colors.size(), 1.0);
  if (fill_.ratios.size() != colors.size()) {
    // Missing ratios spread evenly.
    fill_.ratios.resize(colors.size());
    // Any length mismatch replaces all the ratios given. Three colours get 0, 127.5 and 255; a
    // single one gets 0, which avoids dividing by zero.
    for (size_t i = 0; i < colors.size(); ++i)
      fill_.ratios[i] = colors.size() == 1 ? 0 : 255.0 * static_cast<double>(i) / (colors.size() - 1);
  }
  fill_.matrix = matrix.value_or(geom::Matrix());
}

void Graphics::endFill() {
  if (fill_.kind != FillStyle::NONE) {
    fill_ = FillStyle();
    pathOpen_ = false;
  }
}

void Graphics::ensureContour() {
  if (!pathOpen_) startPath();
  if (!contourOpen_) {
    // A fresh contour begins at the pen, so the caller only appends the points that follow.
    newContour(false).push_back(pen_);
    contourOpen_ = true;
  }
}

void Graphics::moveTo(double x, double y) {
  pen_ = {x, y};
  // Only lifts the pen: the contour is created by the next line or curve, so several moves in a
  // row record no points.
  contourOpen_ = false;
  ++version_;
}

void Graphics::lineTo(double x, double y) {
  ensureContour();
  paths_.back().contours.back().push_back({x, y});
  pen_ = {x, y};
  ++version_;
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
  ensureContour();
  Point p0 = pen_;
  double len = Point::distance(p0, {cx, cy}) + Point::distance({cx, cy}, {ax, ay});
  // The length of the two control legs is never shorter than the curve, and gives about one
  // segment per 4 units. From (0, 0) via (50, 0) to (50, 50) it is 100, so 25 segments.
  int n = std::clamp(static_cast<int>(len / 4), 4, 64);
  // Starts at 1 because the contour already ends at p0; at i = n, t is 1 and the point is the end
  // anchor itself.
  for (int i = 1; i <= n; ++i) {
    double t = static_cast<double>(i) / n, u = 1 - t;
    paths_.back().contours.back().push_back(
        {u * u * p0.x + 2 * u * t * cx + t * t * ax, u * u * p0.y + 2 * u * t * cy + t * t * ay});
  }
  pen_ = {ax, ay};
  ++version_;
}

// Fill the returned contour before adding another. A later lineTo opens a separate contour at the
// pen, so it does not extend the shape.
std::vector<Point>& Graphics::closedShapeContour() {
  if (!pathOpen_) startPath();
  contourOpen_ = false;
  ++version_;
  return newContour(true);
}

void Graphics::drawRect(double x, double y, double w, double h) {
  closedShapeContour().assign({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
  pen_ = {x, y};
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
  // A negative height means the corners use the width for both. Radii are capped at half a side so
  // that opposite corners cannot overlap.
  if (eh < 0) eh = ew;
  double rx = std::min(std::abs(ew) / 2, std::abs(w) / 2), ry = std::min(std::abs(eh) / 2, std::abs(h) / 2);
  if (rx <= 0 || ry <= 0) {
    drawRect(x, y, w, h);
    return;
  }
  // Segments per corner, a quarter of the full circle's count: radius 100 gives 75 / 4 = 18.
  int n = std::max(2, arcSegments(std::max(rx, ry)) / 4);
  struct Corner {
    double cx, cy, start;
  };
  // Corners run top right, bottom right, bottom left, top left, each starting where the previous
  // arc's direction ended. The straight sides arise from joining one arc's last point to the next
  // one's first.
  Corner corners[4] = {{x + w - rx, y + ry, -kPi / 2},
                       {x + w - rx, y + h - ry, 0},
                       {x + rx, y + h - ry, kPi / 2},
                       {x + rx, y + ry, kPi}};
  std::vector<Point>& pts = closedShapeContour();
  for (auto& c : corners)
    for (int i = 0; i <= n; ++i) {
      double a = c.start + (kPi / 2) * i / n;
      pts.push_back({c.cx + rx * std::cos(a), c.cy + ry * std::sin(a)});
    }
  pen_ = {x, y};
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
  double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
  int n = arcSegments(std::max(std::abs(rx), std::abs(ry)));
  std::vector<Point>& pts = closedShapeContour();
  // Stops before the full turn: the contour is closed, so the first point need not be repeated.
  for (int i = 0; i < n; ++i) {
    double a = 2 * kPi * i / n;
    pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  pen_ = {x, y};
}

void Graphics::drawCircle(double x, double y, double r) { drawEllipse(x - r, y - r, 2 * r, 2 * r); }

void Graphics::drawPolygon(const std::vector<Point>& points) {
  // An empty list records nothing, and front() below needs at least one point.
  if (points.empty()) return;
  closedShapeContour().assign(points.begin(), points.end());
  pen_ = points.front();
}

const std::vector<GraphicsPath>& Graphics::paths() const { return paths_; }

bool Graphics::empty() const {
  for (auto& p : paths_)
    for (auto& c : p.contours)
      if (c.size() > 1) return false;
  return true;
}

geom::Rectangle Graphics::getBounds(bool includeStrokes) const {
  return boundsOf(paths_.data(), paths_.data() + paths_.size(), includeStrokes);
}

geom::Rectangle Graphics::boundsOf(const GraphicsPath* first, const GraphicsPath* last, bool includeStrokes) {
  // Inverted infinite limits, so the first point measured replaces all four.
  double l = std::numeric_limits<double>::infinity(), t = l, r = -l, b = -l;
  for (const GraphicsPath* path = first; path != last; ++path) {
    const GraphicsPath& p = *path;
    // Half the stroke lies on each side of the outline: thickness 6 pads by 3, and anything
    // thinner than 1 pads by 0.5.
    double pad = (includeStrokes && p.line.enabled) ? std::max(p.line.thickness, 1.0) / 2 : 0;
    for (auto& c : p.contours) {
      if (c.size() < 2) continue;
      for (auto& q : c) {
        l = std::min(l, q.x - pad);
        t = std::min(t, q.y - pad);
        r = std::max(r, q.x + pad);
        b = std::max(b, q.y + pad);
      }
    }
  }
  // The limits are still inverted when no contour had two points; subtracting them would give
  // infinite sizes.
  if (l > r) return {};
  return {l, t, r - l, b - t};
}

}  // namespace platform::display
