/*
 * Searches for the moment in a step when two swept shapes come within a small target distance.
 * Each round of timeOfImpact poses both shapes at alpha, lets the distance routine find the
 * closest features, and has the separation function fix an axis from them. A root search along
 * that axis then gives the next alpha, and a new round checks it with fresh features. Poses, cache
 * and separation function are static and overwritten by each call, so two calls must not run at
 * the same time.
 */
#include "box2D/collision/B2TimeOfImpact.h"

#include <cmath>

#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Math.h"

namespace box2D::collision {

using common::B2Settings;
using common::math::B2Math;
using common::math::B2Sweep;
using common::math::B2Transform;
using B2Vec2 = common::math::B2Vec2;

int32_t B2TimeOfImpact::b2_toiCalls = 0;
int32_t B2TimeOfImpact::b2_toiIters = 0;
int32_t B2TimeOfImpact::b2_toiMaxIters = 0;
int32_t B2TimeOfImpact::b2_toiRootIters = 0;
int32_t B2TimeOfImpact::b2_toiMaxRootIters = 0;
B2SimplexCache B2TimeOfImpact::s_cache = [] {
  B2SimplexCache c;
  c.useCache = true;
  return c;
}();
B2DistanceInput B2TimeOfImpact::s_distanceInput;
B2Transform B2TimeOfImpact::s_xfA;
B2Transform B2TimeOfImpact::s_xfB;
B2SeparationFunction B2TimeOfImpact::s_fcn;
B2DistanceOutput B2TimeOfImpact::s_distanceOutput;

namespace {
// Rotates a local point by the transform's matrix and then adds its position, giving the world x;
// txY does the same for y.
inline double txX(const B2Transform& t, const B2Vec2& p) {
  return t.position.x + (t.R.col1.x * p.x + t.R.col2.x * p.y);
}
inline double txY(const B2Transform& t, const B2Vec2& p) {
  return t.position.y + (t.R.col1.y * p.x + t.R.col2.y * p.y);
}
}  // namespace

// Picks the axis from the one or two vertex pairs in the cache. One pair gives the line between
// two vertices. Two pairs sharing B's vertex give an edge of A, and otherwise an edge of B is
// used, even if A's vertices differ as well. Pointers to the proxies are kept, so both must
// outlive the calls to evaluate.
void B2SeparationFunction::initialize(const B2SimplexCache& cache, const B2DistanceProxy& proxyA,
                                      const B2Transform& transformA, const B2DistanceProxy& proxyB,
                                      const B2Transform& transformB) {
  m_proxyA = &proxyA;
  m_proxyB = &proxyB;
  int32_t count = cache.count;
  B2Settings::b2Assert(0 < count && count < 3);

  if (count == 1) {
    m_type = e_points;
    const B2Vec2& localPointA = m_proxyA->getVertex(cache.indexA.at(0));
    const B2Vec2& localPointB = m_proxyB->getVertex(cache.indexB.at(0));
    double pointAX = txX(transformA, localPointA);
    double pointAY = txY(transformA, localPointA);
    double pointBX = txX(transformB, localPointB);
    double pointBY = txY(transformB, localPointB);
    // This axis is in world coordinates and stays fixed as the shapes turn. In the face cases
    // m_axis is local to the shape owning the edge and turns with it.
    m_axis.x = pointBX - pointAX;
    m_axis.y = pointBY - pointAY;
    m_axis.normalize();
  } else if (cache.indexB.at(0) == cache.indexB.at(1)) {
    m_type = e_faceA;
    const B2Vec2& localPointA1 = m_proxyA->getVertex(cache.indexA.at(0));
    const B2Vec2& localPointA2 = m_proxyA->getVertex(cache.indexA.at(1));
    const B2Vec2& localPointB = m_proxyB->getVertex(cache.indexB.at(0));
    m_localPoint.x = 0.5 * (localPointA1.x + localPointA2.x);
    m_localPoint.y = 0.5 * (localPointA1.y + localPointA2.y);
    // The cross product with a scalar gives a perpendicular of the edge, but its side depends on
    // the vertex order. The sign test below flips it where needed, so that it points from A's edge
    // towards B's vertex.
    m_axis.setV(B2Math::crossVF(B2Math::subtractVV(localPointA2, localPointA1), 1.0));
    m_axis.normalize();
    const auto& tMat = transformA.R;
    double normalX = tMat.col1.x * m_axis.x + tMat.col2.x * m_axis.y;
    double normalY = tMat.col1.y * m_axis.x + tMat.col2.y * m_axis.y;
    double pointAX = txX(transformA, m_localPoint);
    double pointAY = txY(transformA, m_localPoint);
    double pointBX = txX(transformB, localPointB);
    double pointBY = txY(transformB, localPointB);
    double s = (pointBX - pointAX) * normalX + (pointBY - pointAY) * normalY;
    if (s < 0.0) m_axis.negativeSelf();
  } else {
    m_type = e_faceB;
    const B2Vec2& localPointB1 = m_proxyB->getVertex(cache.indexB.at(0));
    const B2Vec2& localPointB2 = m_proxyB->getVertex(cache.indexB.at(1));
    const B2Vec2& localPointA = m_proxyA->getVertex(cache.indexA.at(0));
    m_localPoint.x = 0.5 * (localPointB1.x + localPointB2.x);
    m_localPoint.y = 0.5 * (localPointB1.y + localPointB2.y);
    m_axis.setV(B2Math::crossVF(B2Math::subtractVV(localPointB2, localPointB1), 1.0));
    m_axis.normalize();
    const auto& tMat = transformB.R;
    double normalX = tMat.col1.x * m_axis.x + tMat.col2.x * m_axis.y;
    double normalY = tMat.col1.y * m_axis.x + tMat.col2.y * m_axis.y;
    double pointBX = txX(transformB, m_localPoint);
    double pointBY = txY(transformB, m_localPoint);
    double pointAX = txX(transformA, localPointA);
    double pointAY = txY(transformA, localPointA);
    // Measured from B's edge to A's vertex, so here the axis ends up pointing from B towards A,
    // opposite to the e_faceA case.
    double s = (pointAX - pointBX) * normalX + (pointAY - pointBY) * normalY;
    if (s < 0.0) m_axis.negativeSelf();
  }
}

// Measures the gap along the stored axis at the given poses. The axis is turned into each shape's
// local frame to choose its support vertex anew, since the closest vertex can change as a shape
// rotates. The result is negative once the shapes overlap along the axis, which lets the root
// search bracket the target. Radii are not subtracted here.
double B2SeparationFunction::evaluate(const B2Transform& transformA, const B2Transform& transformB) const {
  switch (m_type) {
    case e_points: {
      B2Vec2 axisA = B2Math::mulTMV(transformA.R, m_axis);
      B2Vec2 axisB = B2Math::mulTMV(transformB.R, m_axis.getNegative());
      const B2Vec2& localPointA = m_proxyA->getSupportVertex(axisA);
      const B2Vec2& localPointB = m_proxyB->getSupportVertex(axisB);
      B2Vec2 pointA = B2Math::mulX(transformA, localPointA);
      B2Vec2 pointB = B2Math::mulX(transformB, localPointB);
      return (pointB.x - pointA.x) * m_axis.x + (pointB.y - pointA.y) * m_axis.y;
    }
    case e_faceA: {
      B2Vec2 normal = B2Math::mulMV(transformA.R, m_axis);
      B2Vec2 pointA = B2Math::mulX(transformA, m_localPoint);
      B2Vec2 axisB = B2Math::mulTMV(transformB.R, normal.getNegative());
      const B2Vec2& localPointB = m_proxyB->getSupportVertex(axisB);
      B2Vec2 pointB = B2Math::mulX(transformB, localPointB);
      return (pointB.x - pointA.x) * normal.x + (pointB.y - pointA.y) * normal.y;
    }
    case e_faceB: {
      B2Vec2 normal = B2Math::mulMV(transformB.R, m_axis);
      B2Vec2 pointB = B2Math::mulX(transformB, m_localPoint);
      B2Vec2 axisA = B2Math::mulTMV(transformA.R, normal.getNegative());
      const B2Vec2& localPointA = m_proxyA->getSupportVertex(axisA);
      B2Vec2 pointA = B2Math::mulX(transformA, localPointA);
      return (pointA.x - pointB.x) * normal.x + (pointA.y - pointB.y) * normal.y;
    }
    default: B2Settings::b2Assert(false); return 0.0;
  }
}

double B2TimeOfImpact::timeOfImpact(B2TOIInput& input) {
  b2_toiCalls = wrapIncrement(b2_toiCalls);

  const B2DistanceProxy& proxyA = input.proxyA;
  const B2DistanceProxy& proxyB = input.proxyB;
  const B2Sweep& sweepA = *input.sweepA;
  const B2Sweep& sweepB = *input.sweepB;

  // One alpha poses both sweeps, so they must start at the same time, with some of the step still
  // left.
  B2Settings::b2Assert(sweepA.t0 == sweepB.t0);
  B2Settings::b2Assert(1.0 - sweepA.t0 > B2Math::MIN_VALUE);

  double radius = proxyA.m_radius + proxyB.m_radius;
  double tolerance = input.tolerance;
  double alpha = 0.0;
  int32_t iter = 0;
  double target = 0.0;

  // Emptying the cache keeps the first distance query from starting with vertices of another shape
  // pair. Later rounds of this call reuse what the previous round found.
  s_cache.count = 0;
  // Distances are taken between the bare vertices and edges; the radii enter through target
  // instead.
  s_distanceInput.useRadii = false;

  while (true) {
    sweepA.getTransform(s_xfA, alpha);
    sweepB.getTransform(s_xfB, alpha);

    s_distanceInput.proxyA = &proxyA;
    s_distanceInput.proxyB = &proxyB;
    s_distanceInput.transformA = &s_xfA;
    s_distanceInput.transformB = &s_xfB;
    B2Distance::distance(s_distanceOutput, s_cache, s_distanceInput);

    // Shapes that already overlap without their radii give no axis to advance along, so the result
    // is 1.0, the same as for no impact.
    if (s_distanceOutput.distance <= 0.0) {
      alpha = 1.0;
      break;
    }

    s_fcn.initialize(s_cache, proxyA, s_xfA, proxyB, s_xfB);
    double separation = s_fcn.evaluate(s_xfA, s_xfB);
    if (separation <= 0.0) {
      alpha = 1.0;
      break;
    }

    // The target is set once, so all rounds aim at the same gap. With radius 0.04 and tolerance
    // 0.005, a separation of 1 gives max(0.035, 0.03) = 0.035, while a separation of 0.03 gives
    // max(0.025, 0.0008) = 0.025.
    if (iter == 0) {
      if (separation > radius) target = B2Math::max(radius - tolerance, 0.75 * radius);
      else target = B2Math::max(separation - tolerance, 0.02 * radius);
    }

    // Close enough to the target: alpha is the answer, except in the first round, where shapes
    // that start this close yield 1.0.
    if (separation - target < 0.5 * tolerance) {
      if (iter == 0) alpha = 1.0;
      break;
    }

    double newAlpha = alpha;
    double x1 = alpha;
    double x2 = 1.0;
    double f1 = separation;
    sweepA.getTransform(s_xfA, x2);
    sweepB.getTransform(s_xfB, x2);
    double f2 = s_fcn.evaluate(s_xfA, s_xfB);
    // The axis still separates the shapes by at least the target at the end of the step, so no
    // impact is reported.
    if (f2 >= target) {
      alpha = 1.0;
      break;
    }

    int32_t rootIterCount = 0;
    while (true) {
      double x;
      // Even steps bisect and odd steps use the secant, so the bracket keeps shrinking even where
      // the secant is slow. With f1 = 1, f2 = -1 and target 0.5 on 0 to 1, bisection tries 0.5 and
      // finds 0; the secant on 0 to 0.5 then tries 0.25.
      if ((rootIterCount & 1) != 0) x = x1 + (x2 - x1) * (target - f1) / (f2 - f1);
      else x = 0.5 * (x1 + x2);

      sweepA.getTransform(s_xfA, x);
      sweepB.getTransform(s_xfB, x);
      double f = s_fcn.evaluate(s_xfA, s_xfB);

      // This is 20 times tighter than the outer test of half a tolerance, so the next round can
      // stop if its features give the same separation.
      if (B2Math::abs(f - target) < 0.025 * tolerance) {
        newAlpha = x;
        break;
      }
      // Keeps x1 on the side where the gap is above the target and x2 on the side where it is not.
      if (f > target) {
        x1 = x;
        f1 = f;
      } else {
        x2 = x;
        f2 = f;
      }
      ++rootIterCount;
      b2_toiRootIters = wrapIncrement(b2_toiRootIters);
      if (rootIterCount == k_maxRootIterations) break;
    }

    if (rootIterCount > b2_toiMaxRootIters) b2_toiMaxRootIters = rootIterCount;

    if (newAlpha < alpha) break;

    alpha = newAlpha;
    ++iter;
    b2_toiIters = wrapIncrement(b2_toiIters);
    // At the iteration limit the alpha reached so far is returned, not 1.0.
    if (iter == k_maxIterations) break;
  }

  if (iter > b2_toiMaxIters) b2_toiMaxIters = iter;
  return alpha;
}

}  // namespace box2D::collision
