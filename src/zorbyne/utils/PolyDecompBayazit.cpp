/*
 * Cuts a simple polygon into convex pieces and hands each one to a callback. Construction first
 * normalises the outline: close and collinear corners go, and the rest are put in
 * counter-clockwise order, on which the reflex test depends. A cut starts at the first reflex
 * corner, and its halves pass through the same constructor and are cut again until no reflex
 * corner is left. Outlines that cross themselves, or that a cut cannot reduce, raise
 * PolyDecompError.
 */
#include "zorbyne/utils/PolyDecompBayazit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace zorbyne::utils {

namespace {

constexpr double kFar = std::numeric_limits<double>::max();

int sign(double v, double tolerance) {
  if (v > tolerance) return 1;
  if (v < -tolerance) return -1;
  return 0;
}

}  // namespace

PolyDecompBayazit::PolyDecompBayazit(std::vector<Point> pts) : points(std::move(pts)) {
  // Close corners must go first: a zero-length edge counts as parallel to its neighbours, so
  // combineColinearPoints would drop both copies of a doubled corner.
  combineClosePoints();
  combineColinearPoints();
  if (points.empty()) {
    throw PolyDecompError(
        "PolyDecompBayazit: the outline has no corners left after removing "
        "coincident and collinear ones");
  }
  makeCCW();
}

// Wraps the index: with 5 corners, -1 gives corner 4 and 5 gives corner 0. The outline must not be
// empty, since n is the divisor.
const PolyDecompBayazit::Point& PolyDecompBayazit::at(int i) const {
  const int n = size();
  return points[static_cast<std::size_t>(((i % n) + n) % n)];
}

// Twice the signed area of the triangle: (0,0), (1,0), (0,1) gives 1. Positive means that c lies
// left of the line from a to b, with y pointing up.
double PolyDecompBayazit::area(const Point& a, const Point& b, const Point& c) {
  return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

bool PolyDecompBayazit::left(const Point& a, const Point& b, const Point& c) { return area(a, b, c) > 0; }

bool PolyDecompBayazit::leftOn(const Point& a, const Point& b, const Point& c) { return area(a, b, c) >= 0; }

bool PolyDecompBayazit::right(const Point& a, const Point& b, const Point& c) { return area(a, b, c) < 0; }

bool PolyDecompBayazit::rightOn(const Point& a, const Point& b, const Point& c) { return area(a, b, c) <= 0; }

double PolyDecompBayazit::sqdist(const Point& a, const Point& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return dx * dx + dy * dy;
}

// Works on the infinite lines through each pair, so the point may lie outside both segments. Each
// line is held as a*x + b*y = c: (0,0)-(2,2) and (0,2)-(2,0) give det -8 and the point (1,1).
std::optional<PolyDecompBayazit::Point> PolyDecompBayazit::getIntersection(const Point& p1, const Point& p2,
                                                                           const Point& q1, const Point& q2) {
  const double a1 = p2.y - p1.y;
  const double b1 = p1.x - p2.x;
  const double c1 = a1 * p1.x + b1 * p1.y;
  const double a2 = q2.y - q1.y;
  const double b2 = q1.x - q2.x;
  const double c2 = a2 * q1.x + b2 * q1.y;
  const double det = a1 * b2 - a2 * b1;
  if (std::fabs(det) > EPSILON) {
    return Point{(b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det};
  }
  return std::nullopt;
}

void PolyDecompBayazit::combineClosePoints() {
  std::vector<Point> kept;
  const int n = size();
  for (int i = 0; i < n; ++i) {
    if (sqdist(at(i), at(i + 1)) > EPSILON) kept.push_back(at(i));
  }
  points = std::move(kept);
}

void PolyDecompBayazit::combineColinearPoints() {
  std::vector<Point> kept;
  const int n = size();
  for (int i = 0; i < n; ++i) {
    // No intersection means that the two edges are parallel, which also removes a corner where the
    // outline doubles back on itself.
    if (getIntersection(at(i - 1), at(i), at(i), at(i + 1))) kept.push_back(at(i));
  }
  points = std::move(kept);
}

void PolyDecompBayazit::makeCCW() {
  const int n = size();
  if (n == 0) return;
  // The lowest corner, the rightmost among equals, is an extreme point and cannot be reflex, so
  // its turn shows the direction of the whole outline.
  int br = 0;
  for (int i = 1; i < n; ++i) {
    if (at(i).y < at(br).y || (at(i).y == at(br).y && at(i).x > at(br).x)) br = i;
  }
  if (!left(at(br - 1), at(br), at(br + 1))) {
    std::reverse(points.begin(), points.end());
  }
}

bool PolyDecompBayazit::isReflex(int i) const { return right(at(i - 1), at(i), at(i + 1)); }

// Both ends are included: with 6 corners, 4 to 1 takes 4, 5, 0, 1. Equal ends go round the whole
// outline.
PolyDecompBayazit PolyDecompBayazit::polyFromRange(int lower, int upper) const {
  std::vector<Point> range;
  if (lower < upper) {
    for (int k = lower; k <= upper; ++k) range.push_back(at(k));
  } else {
    for (int k = lower; k < size(); ++k) range.push_back(at(k));
    for (int k = 0; k <= upper; ++k) range.push_back(at(k));
  }
  return PolyDecompBayazit(std::move(range));
}

bool PolyDecompBayazit::split(std::unique_ptr<PolyDecompBayazit>& first,
                              std::unique_ptr<PolyDecompBayazit>& second) const {
  const int n = size();
  int i = 0;
  while (i < n && !isReflex(i)) ++i;
  if (i == n) return false;

  double lowerDist = kFar, upperDist = kFar, closestDist = kFar;
  int lowerIndex = 0, upperIndex = 0;
  std::optional<Point> lowerInt, upperInt;
  for (int j = 0; j < n; ++j) {
    // Extends the edge arriving at i and finds the nearest edge, j-1 to j, that passes from its
    // right to its left. The test on p keeps only hits beyond i.
    if (left(at(i - 1), at(i), at(j)) && rightOn(at(i - 1), at(i), at(j - 1))) {
      std::optional<Point> p = getIntersection(at(i - 1), at(i), at(j), at(j - 1));
      if (p && right(at(i + 1), at(i), *p)) {
        const double d = sqdist(at(i), *p);
        if (d < lowerDist) {
          lowerDist = d;
          lowerInt = p;
          lowerIndex = j;
        }
      }
    }
    // The mirror search extends the leaving edge backwards past i. Here the index is the start of
    // the edge hit, not its end, so two hits on edge 3 to 4 give lowerIndex 4 and upperIndex 3.
    if (left(at(i + 1), at(i), at(j + 1)) && rightOn(at(i + 1), at(i), at(j))) {
      std::optional<Point> p = getIntersection(at(i + 1), at(i), at(j), at(j + 1));
      if (p && left(at(i - 1), at(i), *p)) {
        const double d = sqdist(at(i), *p);
        if (d < upperDist) {
          upperDist = d;
          upperInt = p;
          upperIndex = j;
        }
      }
    }
  }

  std::unique_ptr<PolyDecompBayazit> lowerPoly, upperPoly;
  if (lowerIndex == (upperIndex + 1) % n) {
    // Both hits on one edge: cut to their midpoint.
    if (!lowerInt || !upperInt) {
      throw PolyDecompError(
          "PolyDecompBayazit: no edge is visible from a reflex corner; the "
          "outline is degenerate");
    }
    const Point sp{(lowerInt->x + upperInt->x) * 0.5, (lowerInt->y + upperInt->y) * 0.5};
    lowerPoly = std::make_unique<PolyDecompBayazit>(polyFromRange(i, upperIndex));
    // The midpoint goes last because it lies between the half's last corner and its first.
    lowerPoly->points.push_back(sp);
    upperPoly = std::make_unique<PolyDecompBayazit>(polyFromRange(lowerIndex, i));
    upperPoly->points.push_back(sp);
  } else {
    // Otherwise cut to the closest corner between the two hits.
    if (lowerIndex > upperIndex) upperIndex += n;
    int closestIndex = 0;
    // upperIndex may have passed n: with 6 corners, hits at 5 and 1 walk 5, 6, 7, which are
    // corners 5, 0, 1.
    for (int j = lowerIndex; j <= upperIndex; ++j) {
      // Only corners within the wedge between the two extended edges qualify, so that i is no
      // longer reflex in either half.
      if (leftOn(at(i - 1), at(i), at(j)) && rightOn(at(i + 1), at(i), at(j))) {
        const double d = sqdist(at(i), at(j));
        if (d < closestDist) {
          closestDist = d;
          closestIndex = j % n;
        }
      }
    }
    lowerPoly = std::make_unique<PolyDecompBayazit>(polyFromRange(i, closestIndex));
    upperPoly = std::make_unique<PolyDecompBayazit>(polyFromRange(closestIndex, i));
  }

  // A half equal to the whole would be cut the same way again, for ever.
  if (lowerPoly->points == points || upperPoly->points == points) {
    throw PolyDecompError(
        "PolyDecompBayazit: a cut reproduces the outline; it is degenerate or "
        "crosses itself");
  }

  // The half with fewer corners comes first, which sets the order in which decompose delivers
  // pieces.
  if (lowerPoly->size() < upperPoly->size()) {
    first = std::move(lowerPoly);
    second = std::move(upperPoly);
  } else {
    first = std::move(upperPoly);
    second = std::move(lowerPoly);
  }
  return true;
}

bool PolyDecompBayazit::crossesItself() const {
  const int n = size();
  for (int k = 0; k < n; ++k) {
    const Point& a = at(k);
    const Point& b = at(k + 1);
    for (int l = k + 2; l < n; ++l) {
      if (k == 0 && l == n - 1) continue;  // adjacent through the wrap
      const Point& c = at(l);
      const Point& d = at(l + 1);
      // Rounding must not turn a corner resting on an edge into a crossing:
      // areas within a tiny fraction of the edge lengths count as zero.
      const double tol = 1e-9 * std::sqrt(sqdist(a, b) * sqdist(c, d));
      const int s1 = sign(area(a, b, c), tol), s2 = sign(area(a, b, d), tol);
      const int s3 = sign(area(c, d, a), tol), s4 = sign(area(c, d, b), tol);
      // Each edge must have the other's ends strictly on opposite sides; a mere touch gives 0 and
      // does not count.
      if (s1 * s2 < 0 && s3 * s4 < 0) return true;
    }
  }
  return false;
}

// A cut piece is destroyed after its callback, so onPiece must copy what it keeps. Some pieces may
// already have been delivered when a later cut throws.
void PolyDecompBayazit::decompose(const std::function<void(const PolyDecompBayazit&)>& onPiece) const {
  if (size() < 3) return;
  if (crossesItself()) {
    throw PolyDecompError("PolyDecompBayazit: the outline crosses itself");
  }

  std::unique_ptr<PolyDecompBayazit> first, second;
  if (!split(first, second)) {
    onPiece(*this);
    return;
  }

  // A simple outline needs at most one cut per reflex corner; the margin
  // covers rounding. Past it the cuts are going round in circles.
  const std::size_t maxCuts = 4 * points.size() + 32;
  // Counts the cut made above; 10 corners allow 72.
  std::size_t cuts = 1;
  // Depth first, the half to do first on top: the same order as recursing.
  std::vector<std::unique_ptr<PolyDecompBayazit>> pending;
  pending.push_back(std::move(second));
  pending.push_back(std::move(first));
  while (!pending.empty()) {
    std::unique_ptr<PolyDecompBayazit> poly = std::move(pending.back());
    pending.pop_back();
    // A half with fewer than three corners encloses no area and is dropped.
    if (poly->size() < 3) continue;
    if (!poly->split(first, second)) {
      onPiece(*poly);
      continue;
    }
    if (++cuts > maxCuts) {
      throw PolyDecompError(
          "PolyDecompBayazit: the outline does not come apart into convex "
          "pieces; it is degenerate or crosses itself");
    }
    pending.push_back(std::move(second));
    pending.push_back(std::move(first));
  }
}

}  // namespace zorbyne::utils
