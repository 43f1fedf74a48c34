/*
 * A plain 2D point or vector of doubles, where distance goes through subtract and length, and
 * equality is exact with no tolerance.
 */
#pragma once
#include <cmath>

namespace platform::geom {

struct Point {
  double x = 0;
  double y = 0;

  Point() = default;
  Point(double x_, double y_) : x(x_), y(y_) {}

  double length() const { return std::sqrt(x * x + y * y); }
  Point add(const Point& o) const { return {x + o.x, y + o.y}; }
  Point subtract(const Point& o) const { return {x - o.x, y - o.y}; }
  Point clone() const { return *this; }
  void setTo(double nx, double ny) {
    x = nx;
    y = ny;
  }
  void offset(double dx, double dy) {
    x += dx;
    y += dy;
  }
  bool equals(const Point& o) const { return x == o.x && y == o.y; }
  void normalize(double thickness) {
    double l = length();
    // A zero vector has no direction and stays zero, which also avoids dividing by zero. Otherwise
    // (3, 4) with thickness 10 becomes (6, 8).
    if (l != 0) {
      x = x * thickness / l;
      y = y * thickness / l;
    }
  }
  static double distance(const Point& a, const Point& b) { return a.subtract(b).length(); }
  static Point interpolate(const Point& a, const Point& b, double f) {
    // Runs from b at f = 0 to a at f = 1: a.x 8 and b.x 0 with f 0.25 give 2.
    return {b.x + f * (a.x - b.x), b.y + f * (a.y - b.y)};
  }
  static Point polar(double len, double angle) { return {len * std::cos(angle), len * std::sin(angle)}; }
  bool operator==(const Point& o) const { return equals(o); }
};

}  // namespace platform::geom
