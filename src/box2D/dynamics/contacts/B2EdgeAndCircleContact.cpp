/*
 * Collides an edge with a circle and writes at most one point into the contact's manifold.
 * evaluate() checks both shape types and hands the shapes and body transforms to
 * b2CollideEdgeAndCircle(), which moves the circle's centre into the edge's frame and sorts it
 * into one of three regions: before the first vertex, past the second, or over the segment between
 * them. The static vectors are scratch shared by all instances of the class, so two evaluations
 * must not run at the same time.
 */
#include "box2D/dynamics/contacts/B2EdgeAndCircleContact.h"

#include <stdexcept>

#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Math.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/contacts/B2ContactStores.h"

namespace box2D::dynamics::contacts {

using collision::B2ContactID;
using collision::B2Manifold;
using collision::shapes::B2CircleShape;
using collision::shapes::B2EdgeShape;
using collision::shapes::B2Shape;
using common::math::B2Math;

common::math::B2Vec2 B2EdgeAndCircleContact::q;
common::math::B2Vec2 B2EdgeAndCircleContact::p;
common::math::B2Vec2 B2EdgeAndCircleContact::e;
common::math::B2Vec2 B2EdgeAndCircleContact::temp1;
common::math::B2Vec2 B2EdgeAndCircleContact::temp2;
common::math::B2Mat22 B2EdgeAndCircleContact::mat;

// The cast is unchecked, so stores has to point to a B2ContactStores.
B2Contact* B2EdgeAndCircleContact::create(void* stores) {
  return static_cast<B2ContactStores*>(stores)->edgesAndCircles.make();
}
void B2EdgeAndCircleContact::destroy(B2Contact*, void*) {}
// Keeps the order it is given, so the edge has to come in as fixtureA or evaluate() throws.
void B2EdgeAndCircleContact::reset(B2Fixture* fixtureA, B2Fixture* fixtureB) { B2Contact::reset(fixtureA, fixtureB); }

void B2EdgeAndCircleContact::evaluate() {
  B2Body* bA = m_fixtureA->getBody();
  B2Body* bB = m_fixtureB->getBody();
  const B2Shape* shapeA = m_fixtureA->getShape();
  const B2Shape* shapeB = m_fixtureB->getShape();
  if (shapeA->getType() != B2Shape::e_edgeShape || shapeB->getType() != B2Shape::e_circleShape)
    throw std::runtime_error("Invalid Cast");
  b2CollideEdgeAndCircle(*m_manifold, static_cast<const B2EdgeShape&>(*shapeA), bA->m_xf,
                         static_cast<const B2CircleShape&>(*shapeB), bB->m_xf);
}

namespace {
// Stores the circle's centre untransformed, in the circle's own body frame, and builds the id from
// the edge feature that was hit: VERTEX with index 0 or 1 for an end, FACE with index 0 for the
// segment.
void fillPoint(B2Manifold& manifold, const common::math::B2Vec2& circleP, int32_t indexA, int32_t typeA) {
  B2ContactID& id = manifold.m_points[0].m_id;
  id.set_key(0);
  id.indexA = indexA;
  id.indexB = 0;
  id.typeA = typeA;
  id.typeB = B2ContactID::VERTEX;
  manifold.m_points[0].m_localPoint.x = circleP.x;
  manifold.m_points[0].m_localPoint.y = circleP.y;
}
}  // namespace

void B2EdgeAndCircleContact::b2CollideEdgeAndCircle(B2Manifold& manifold, const B2EdgeShape& edgeA,
                                                    const B2Transform& xfA, const B2CircleShape& circleB,
                                                    const B2Transform& xfB) {
  // Cleared first so that each early return below leaves a manifold without points.
  manifold.m_pointCount = 0;
  multiplyTransformVector(xfB, circleB.m_p, temp1);
  const B2Vec2& local = B2Math::mulXT(xfA, temp1);
  q.x = local.x;
  q.y = local.y;

  m_v0 = edgeA.m_v0.get();
  m_v1 = edgeA.m_v1.get();
  m_v2 = edgeA.m_v2.get();
  m_v3 = edgeA.m_v3.get();
  const B2Vec2& A = *m_v1;
  const B2Vec2& B = *m_v2;

  e.x = B.x - A.x;
  e.y = B.y - A.y;
  // u and v measure how far the centre lies from B and from A along the edge, scaled by its
  // length. With A (0,0), B (4,0) and q (1,2), u is 12 and v is 4, which add up to the squared
  // length 16.
  const double u = e.x * (B.x - q.x) + e.y * (B.y - q.y);
  const double v = e.x * (q.x - A.x) + e.y * (q.y - A.y);
  const double radius = edgeA.m_radius + circleB.m_radius;

  // A zero-length edge has u and v both 0, so it ends up here and is treated as a single vertex.
  if (v <= 0.0) {
    p.x = A.x;
    p.y = A.y;
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    if (dx * dx + dy * dy > radius * radius) return;
    if (edgeA.m_hasVertex0) {
      const B2Vec2& A1 = *m_v0;
      const double ePrevX = A.x - A1.x;
      const double ePrevY = A.y - A1.y;
      const double uPrev = ePrevX * (A.x - q.x) + ePrevY * (A.y - q.y);
      // The centre projects onto the previous edge short of A, so the contact is left to that
      // edge. With A1 (-4,0), A (0,0) and q (-1,0.5), uPrev is 4 and no point is made.
      if (uPrev > 0.0) return;
    }
    manifold.m_pointCount = 1;
    manifold.m_type = B2Manifold::e_circles;
    manifold.m_localPlaneNormal.setZero();
    manifold.m_localPoint.x = p.x;
    manifold.m_localPoint.y = p.y;
    fillPoint(manifold, circleB.m_p, 0, B2ContactID::VERTEX);
    return;
  }

  if (u <= 0.0) {
    p.x = B.x;
    p.y = B.y;
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    if (dx * dx + dy * dy > radius * radius) return;
    if (edgeA.m_hasVertex3) {
      const B2Vec2& B2 = *m_v3;
      const double eNextX = B2.x - B.x;
      const double eNextY = B2.y - B.y;
      const double vNext = eNextX * (q.x - B.x) + eNextY * (q.y - B.y);
      if (vNext > 0.0) return;
    }
    manifold.m_pointCount = 1;
    manifold.m_type = B2Manifold::e_circles;
    manifold.m_localPlaneNormal.setZero();
    manifold.m_localPoint.x = p.x;
    manifold.m_localPoint.y = p.y;
    fillPoint(manifold, circleB.m_p, 1, B2ContactID::VERTEX);
    return;
  }

  // Both u and v are positive here and their sum is den, so the division has a nonzero divisor.
  const double den = e.x * e.x + e.y * e.y;
  common::B2Settings::b2Assert(den > 0.0);
  const double inv = 1.0 / den;
  // The weights are crossed: the nearer the centre is to B, the larger v. In the example above p.x
  // is (12 * 0 + 4 * 4) / 16 = 1.
  p.x = (u * A.x + v * B.x) * inv;
  p.y = (u * A.y + v * B.y) * inv;
  const double dx = q.x - p.x;
  const double dy = q.y - p.y;
  if (dx * dx + dy * dy > radius * radius) return;
  B2Vec2 n(-e.y, e.x);
  // Turns the perpendicular toward the circle, so the edge collides from both sides.
  if (n.x * (q.x - A.x) + n.y * (q.y - A.y) < 0.0) {
    n.x = -n.x;
    n.y = -n.y;
  }
  n.normalize();
  manifold.m_pointCount = 1;
  manifold.m_type = B2Manifold::e_faceA;
  manifold.m_localPlaneNormal.x = n.x;
  manifold.m_localPlaneNormal.y = n.y;
  manifold.m_localPoint.x = A.x;
  manifold.m_localPoint.y = A.y;
  fillPoint(manifold, circleB.m_p, 0, B2ContactID::FACE);
}

void B2EdgeAndCircleContact::multiplyRotationVector(const B2Mat22& R, const B2Vec2& v, B2Vec2& out) const {
  out.x = R.col1.x * v.x + R.col2.x * v.y;
  out.y = R.col1.y * v.x + R.col2.y * v.y;
}

// Multiplies by the transpose, which is the inverse only while R is a pure rotation. out must not
// be v, since v.x is read again after out.x is written.
void B2EdgeAndCircleContact::multiplyRotationVectorInverse(const B2Mat22& R, const B2Vec2& v, B2Vec2& out) const {
  out.x = R.col1.x * v.x + R.col1.y * v.y;
  out.y = R.col2.x * v.x + R.col2.y * v.y;
}

void B2EdgeAndCircleContact::multiplyRotationsInverse(const B2Mat22& A, const B2Mat22& B, B2Mat22& out) const {
  out.col1.x = A.col1.x * B.col1.x + A.col1.y * B.col1.y;
  out.col1.y = A.col2.x * B.col1.x + A.col2.y * B.col1.y;
  out.col2.x = A.col1.x * B.col2.x + A.col1.y * B.col2.y;
  out.col2.y = A.col2.x * B.col2.x + A.col2.y * B.col2.y;
}

void B2EdgeAndCircleContact::multiplyTransformVector(const B2Transform& T, const B2Vec2& v, B2Vec2& out) const {
  out.x = T.R.col1.x * v.x + T.R.col2.x * v.y + T.position.x;
  out.y = T.R.col1.y * v.x + T.R.col2.y * v.y + T.position.y;
}

void B2EdgeAndCircleContact::multiplyTransformsInverse(const B2Transform& A, const B2Transform& B,
                                                       B2Transform& out) const {
  multiplyRotationsInverse(A.R, B.R, mat);
  temp2.setV(B.position);
  temp2.subtract(A.position);
  multiplyRotationVectorInverse(A.R, temp2, out.position);
  out.R.col1.setV(mat.col1);
  out.R.col2.setV(mat.col2);
}

}  // namespace box2D::dynamics::contacts
