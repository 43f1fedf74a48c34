#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorbyne::utils {

// Raised when an outline cannot be decomposed: it cleans down to nothing, it
// crosses itself, or the cuts stop making progress.
class PolyDecompError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Splits a simple polygon into convex pieces (Bayazit): find a reflex corner,
// cut from it to the best visible point, and repeat on both halves, smaller
// half first.
//
// Construction cleans the outline: coincident corners are merged, corners on
// a straight line dropped, and the corners ordered so that convex corners are
// left turns.
class PolyDecompBayazit {
 public:
  struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
  };

  // Coincident corners and parallel lines are judged with no slack beyond the
  // smallest normal double.
  static constexpr double EPSILON = 2.2250738585072014e-308;

  std::vector<Point> points;

  // Throws PolyDecompError when cleaning leaves no corner.
  explicit PolyDecompBayazit(std::vector<Point> points);

  // The corner at i, wrapping in both directions.
  const Point& at(int i) const;
  int size() const { return static_cast<int>(points.size()); }

  void combineClosePoints();
  void combineColinearPoints();
  void makeCCW();
  bool isReflex(int i) const;
  // Corners lower ... upper, wrapping past the end when lower >= upper.
  PolyDecompBayazit polyFromRange(int lower, int upper) const;

  // Calls onPiece once with each convex piece, in the order the cuts reach
  // them. A convex polygon is handed over as this object itself. An outline
  // that crosses itself or on which the cuts stop making progress throws
  // PolyDecompError; pieces already handed over stay handed over.
  void decompose(const std::function<void(const PolyDecompBayazit&)>& onPiece) const;

  // Twice the signed area of triangle a, b, c; positive for a left turn.
  static double area(const Point& a, const Point& b, const Point& c);
  static bool left(const Point& a, const Point& b, const Point& c);
  static bool leftOn(const Point& a, const Point& b, const Point& c);
  static bool right(const Point& a, const Point& b, const Point& c);
  static bool rightOn(const Point& a, const Point& b, const Point& c);
  static double sqdist(const Point& a, const Point& b);
  // Where the line through p1, p2 meets the line through q1, q2; empty when
  // they are parallel.
  static std::optional<Point> getIntersection(const Point& p1, const Point& p2, const Point& q1, const Point& q2);

 private:
  // Cuts at the first reflex corner into the half to decompose first and the
  // other one; false when the polygon is convex.
  bool split(std::unique_ptr<PolyDecompBayazit>& first, std::unique_ptr<PolyDecompBayazit>& second) const;
  bool crossesItself() const;
};

}  // namespace zorbyne::utils
