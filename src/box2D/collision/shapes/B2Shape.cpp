/*
 * Gives the base shape its do-nothing defaults and supplies an overlap test for two placed shapes,
 * which measures the distance between them. The test runs on one static set of scratch objects
 * shared by its callers, so one call has to finish before the next begins.
 */
#include "box2D/collision/shapes/B2Shape.h"

#include "box2D/collision/B2Distance.h"
#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Math.h"

namespace box2D::collision::shapes {

B2Shape::B2Shape() : m_type(e_unknownShape), m_radius(common::B2Settings::b2_linearSlop) {}

std::unique_ptr<B2Shape> B2Shape::copy() const { return nullptr; }

// Takes over the radius only; m_type stays as the constructor left it.
void B2Shape::set(const B2Shape& other) { m_radius = other.m_radius; }

bool B2Shape::testPoint(const B2Transform&, const B2Vec2&) const { return false; }

bool B2Shape::rayCast(B2RayCastOutput&, const B2RayCastInput&, const B2Transform&) const { return false; }

void B2Shape::computeAABB(B2AABB&, const B2Transform&) const {}

void B2Shape::computeMass(B2MassData&, double) const {}

double B2Shape::computeSubmergedArea(const B2Vec2&, double, const B2Transform&, B2Vec2&) const { return 0.0; }

namespace {
// Scratch objects of the overlap test, wired on first use.
struct OverlapScratch {
  bool initialized = false;
  B2DistanceInput distanceInput;
  B2DistanceProxy proxyA;
  B2DistanceProxy proxyB;
  B2SimplexCache simplexCache;
  B2DistanceOutput distanceOutput;
};
OverlapScratch& overlapScratch() {
  static OverlapScratch s;
  return s;
}
}  // namespace

bool B2Shape::testOverlap(const B2Shape& shape1, const B2Transform& transform1, const B2Shape& shape2,
                          const B2Transform& transform2) {
  OverlapScratch& s = overlapScratch();
  if (!s.initialized) {
    s.distanceInput.proxyA = &s.proxyA;
    s.distanceInput.proxyB = &s.proxyB;
    s.distanceInput.useRadii = true;
    s.initialized = true;
  }
  s.proxyA.set(shape1);
  s.proxyB.set(shape2);
  // Only the addresses are stored, so both transforms have to outlive the distance call.
  s.distanceInput.transformA = &transform1;
  s.distanceInput.transformB = &transform2;
  // An empty cache makes the search start afresh instead of from the previous pair's simplex.
  s.simplexCache.count = 0;
  B2Distance::distance(s.distanceOutput, s.simplexCache, s.distanceInput);
  // The limit is ten times the smallest normal double, so in practice the distance must be zero.
  return s.distanceOutput.distance < 2.2250738585072014e-307;
}

}  // namespace box2D::collision::shapes
