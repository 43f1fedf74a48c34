#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform::bitmap {
class BitmapData;
}

namespace platform::display {

enum class GradientType { LINEAR, RADIAL };

struct FillStyle {
  enum Kind { NONE, SOLID, BITMAP, GRADIENT } kind = NONE;
  uint32_t color = 0;  // 0xRRGGBB
  double alpha = 1;
  std::shared_ptr<bitmap::BitmapData> bitmap;
  geom::Matrix matrix;  // bitmap or gradient space to shape space
  bool repeat = true;
  bool smooth = false;
  GradientType gradientType = GradientType::LINEAR;
  std::vector<uint32_t> colors;
  std::vector<double> alphas;
  std::vector<double> ratios;  // 0..255
};

struct LineStyle {
  bool enabled = false;
  double thickness = 0;
  uint32_t color = 0;
  double alpha = 1;
};

// One filled and/or stroked set of closed or open contours, built from the
// recorded commands. Curves are already flattened.
struct GraphicsPath {
  FillStyle fill;
  LineStyle line;
  std::vector<std::vector<geom::Point>> contours;
  std::vector<bool> closed;  // per contour: drawn as a closed shape (rect, circle ...)
};

// Vector drawing recorded as paths. The renderers rasterise the paths; the
// version counter tells them when a cached raster is stale. A drawing cleared and
// drawn again (an overlay redrawn every frame) records into the paths and point lists
// of the last one, so redrawing takes no memory.
class Graphics {
 public:
  void clear();
  void lineStyle(double thickness, uint32_t color = 0, double alpha = 1);
  void lineStyle();  // no line
  void beginFill(uint32_t color, double alpha = 1);
  void beginBitmapFill(std::shared_ptr<bitmap::BitmapData> bitmap,
                       const std::optional<geom::Matrix>& matrix = std::nullopt, bool repeat = true,
                       bool smooth = false);
  void beginGradientFill(GradientType type, const std::vector<uint32_t>& colors, const std::vector<double>& alphas,
                         const std::vector<double>& ratios, const std::optional<geom::Matrix>& matrix = std::nullopt);
  void endFill();
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double cx, double cy, double ax, double ay);
  void drawRect(double x, double y, double w, double h);
  void drawRoundRect(double x, double y, double w, double h, double ellipseWidth, double ellipseHeight = -1);
  void drawCircle(double x, double y, double radius);
  void drawEllipse(double x, double y, double w, double h);
  // A closed polygon through the given points.
  void drawPolygon(const std::vector<geom::Point>& points);

  const std::vector<GraphicsPath>& paths() const;
  bool empty() const;
  // Bounds in the owner's space; with or without the strokes' half widths.
  geom::Rectangle getBounds(bool includeStrokes) const;
  // The same for some consecutive paths [first, last).
  static geom::Rectangle boundsOf(const GraphicsPath* first, const GraphicsPath* last, bool includeStrokes);
  uint64_t version() const { return version_; }

  // The last raster a renderer made of this drawing, kept by the renderer.
  mutable std::shared_ptr<void> rasterCache;

 private:
  void startPath();
  // A new contour of the last path, empty, from the kept point lists.
  std::vector<geom::Point>& newContour(bool closed);
  // A new closed shape's contour to fill in; ends the open contour.
  std::vector<geom::Point>& closedShapeContour();
  void ensureContour();

  std::vector<GraphicsPath> paths_;
  // Cleared paths and point lists, refilled by the next drawing.
  std::vector<GraphicsPath> sparePaths_;
  std::vector<std::vector<geom::Point>> spareContours_;
  FillStyle fill_;
  LineStyle line_;
  geom::Point pen_;
  bool pathOpen_ = false;  // the last path uses the current styles
  bool contourOpen_ = false;
  uint64_t version_ = 0;
};

}  // namespace platform::display
