/*
 * Stores an axis-aligned rectangle as a corner and a size, and derives the far edges by addition.
 * A width or height of zero or less counts as empty, and the overlap, containment and union of
 * rectangles rest on that rule. Negative sizes are kept as given.
 */
#pragma once
#include <algorithm>

#include "platform/geom/Point.h"

namespace platform::geom {

struct Rectangle {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  Rectangle() = default;
  Rectangle(double x_, double y_, double w, double h) : x(x_), y(y_), width(w), height(h) {}

  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  Point topLeft() const { return {x, y}; }
  Point bottomRight() const { return {x + width, y + height}; }
  Point size() const { return {width, height}; }

  bool isEmpty() const { return width <= 0 || height <= 0; }
  void setEmpty() { x = y = width = height = 0; }
  void setTo(double nx, double ny, double w, double h) {
    x = nx;
    y = ny;
    width = w;
    height = h;
  }
  Rectangle clone() const { return *this; }
  bool equals(const Rectangle& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
  bool operator==(const Rectangle& o) const { return equals(o); }

  // Left and top edges are inside, right and bottom are not, so two rectangles side by side never
  // both claim a point on their shared edge.
  bool contains(double px, double py) const { return px >= x && py >= y && px < right() && py < bottom(); }
  bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
  bool containsRect(const Rectangle& r) const {
    if (r.isEmpty()) return false;
    // Edges may coincide here, so a non-empty rectangle contains itself.
    return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
  }
  bool intersects(const Rectangle& r) const { return !intersection(r).isEmpty(); }
  Rectangle intersection(const Rectangle& r) const {
    double l = std::max(x, r.x), t = std::max(y, r.y);
    double rr = std::min(right(), r.right()), b = std::min(bottom(), r.bottom());
    // Touching is not overlapping: spans 0..10 and 10..20 give l = rr = 10, and the all-zero
    // result makes intersects false.
    if (rr <= l || b <= t) return {};
    return {l, t, rr - l, b - t};
  }
  Rectangle unionWith(const Rectangle& r) const {
    // An empty side is skipped so that its position does not stretch the result.
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    double l = std::min(x, r.x), t = std::min(y, r.y);
    double rr = std::max(right(), r.right()), b = std::max(bottom(), r.bottom());
    return {l, t, rr - l, b - t};
  }
  void inflate(double dx, double dy) {
    x -= dx;
    y -= dy;
    // Doubled because both sides move: width 10 inflated by 3 becomes 16.
    width += 2 * dx;
    height += 2 * dy;
  }
  void offset(double dx, double dy) {
    x += dx;
    y += dy;
  }
};

}  // namespace platform::geom
