/*
 * Implements a one-sided line segment that can be linked into a chain. The constructor derives
 * direction, length, normal and the inset core vertices from the end points once; later changes to
 * a shared end point do not refresh them. Ray, bounds and buoyancy queries read the end points,
 * while support and getFirstVertex read the core vertices. The chain setters then replace the core
 * and corner vectors at each end with objects handed in by the caller.
 */
#include "box2D/collision/shapes/B2EdgeShape.h"

#include <cmath>

#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Math.h"

namespace box2D::collision::shapes {

using common::B2Settings;
using common::math::B2Math;
using B2Vec2 = common::math::B2Vec2;

namespace {
// col1 * p.x + col2 * p.y + position
double wx(const common::math::B2Transform& t, const B2Vec2& p) {
  return t.R.col1.x * p.x + t.R.col2.x * p.y + t.position.x;
}
double wy(const common::math::B2Transform& t, const B2Vec2& p) {
  return t.R.col1.y * p.x + t.R.col2.y * p.y + t.position.y;
}
}  // namespace

B2EdgeShape::B2EdgeShape(const B2Vec2& v1, const B2Vec2& v2)
    : B2EdgeShape(std::make_shared<B2Vec2>(v1), std::make_shared<B2Vec2>(v2)) {}

// Both references must be non-null and are kept, not copied. The direction has to be normalized
// before the normal is taken from it: direction (1, 0) gives normal (0, -1).
B2EdgeShape::B2EdgeShape(VecRef v1, VecRef v2) {
  m_type = e_edgeShape;
  m_v0 = std::make_shared<B2Vec2>();
  m_v3 = std::make_shared<B2Vec2>();
  m_coreV1 = std::make_shared<B2Vec2>();
  m_coreV2 = std::make_shared<B2Vec2>();
  m_normal = std::make_shared<B2Vec2>();
  m_direction = std::make_shared<B2Vec2>();
  m_cornerDir2 = std::make_shared<B2Vec2>();
  m_v1 = std::move(v1);
  m_v2 = std::move(v2);
  const B2Vec2& a = *m_v1;
  const B2Vec2& b = *m_v2;
  m_direction->set(b.x - a.x, b.y - a.y);
  m_length = m_direction->normalize();
  m_normal->set(m_direction->y, -m_direction->x);
  const double slop = B2Settings::b2_toiSlop;
  // Core vertices lie slop behind the edge, against the normal, and slop inward from each end
  // along the direction.
  m_coreV1->set(a.x - slop * (m_normal->x - m_direction->x), a.y - slop * (m_normal->y - m_direction->y));
  m_coreV2->set(b.x - slop * (m_normal->x + m_direction->x), b.y - slop * (m_normal->y + m_direction->y));
  // The first corner shares the normal's object, so writing to one changes the other until
  // setPrevEdge puts another object here.
  m_cornerDir1 = m_normal;
  m_cornerDir2->set(-m_normal->x, -m_normal->y);
}

// The copy shares this edge's end point objects but gets its own ghost vertices. Neighbour links
// and chain corner data are not carried over; the copy starts with the constructor's values.
std::unique_ptr<B2Shape> B2EdgeShape::copy() const {
  auto s = std::make_unique<B2EdgeShape>(m_v1, m_v2);
  s->set(*this);
  s->m_v0->setV(*m_v0);
  s->m_v3->setV(*m_v3);
  s->m_hasVertex0 = m_hasVertex0;
  s->m_hasVertex3 = m_hasVertex3;
  return s;
}

// A segment encloses no area, so no point is inside it.
bool B2EdgeShape::testPoint(const B2Transform&, const B2Vec2&) const { return false; }

// Only rays running against the normal can hit. For an edge (0, 0) to (2, 0) and a ray (1, -1) to
// (1, 1): n = (0, -2), denom = 4, a = 2, u = 2, so the fraction is 0.5 and the normal (0, -1).
// Comparing a and u with multiples of denom puts the division off until a hit is certain.
bool B2EdgeShape::rayCast(B2RayCastOutput& output, const B2RayCastInput& input, const B2Transform& transform) const {
  double rX = input.p2.x - input.p1.x;
  double rY = input.p2.y - input.p1.y;
  double w1X = wx(transform, *m_v1);
  double w1Y = wy(transform, *m_v1);
  double w2X = wx(transform, *m_v2);
  double w2Y = wy(transform, *m_v2);
  double nX = w2Y - w1Y;
  double nY = -(w2X - w1X);
  const double tol = 2.2250738585072014e-306;
  double denom = -(rX * nX + rY * nY);
  if (denom > tol) {
    double bX = input.p1.x - w1X;
    double bY = input.p1.y - w1Y;
    double a = bX * nX + bY * nY;
    if (a >= 0.0 && a <= input.maxFraction * denom) {
      double u = rY * bX - rX * bY;
      if (u >= -tol * denom && u <= denom) {
        output.fraction = a / denom;
        double len = std::sqrt(nX * nX + nY * nY);
        output.normal.x = nX / len;
        output.normal.y = nY / len;
        return true;
      }
    }
  }
  return false;
}

void B2EdgeShape::computeAABB(B2AABB& aabb, const B2Transform& transform) const {
  double v1X = wx(transform, *m_v1);
  double v1Y = wy(transform, *m_v1);
  double v2X = wx(transform, *m_v2);
  double v2Y = wy(transform, *m_v2);
  if (v1X < v2X) {
    aabb.lowerBound.x = v1X;
    aabb.upperBound.x = v2X;
  } else {
    aabb.lowerBound.x = v2X;
    aabb.upperBound.x = v1X;
  }
  if (v1Y < v2Y) {
    aabb.lowerBound.y = v1Y;
    aabb.upperBound.y = v2Y;
  } else {
    aabb.lowerBound.y = v2Y;
    aabb.upperBound.y = v1Y;
  }
}

void B2EdgeShape::computeMass(B2MassData& massData, double) const {
  massData.mass = 0.0;
  massData.center.setV(*m_v1);
  massData.I = 0.0;
}

// Returns the signed area of the triangle from p0, a point on the surface line, to the submerged
// part of the edge. Edges given the same normal and offset share p0, so the signed areas around a
// closed loop add up to its submerged area. c is the triangle's centroid, left unset when both
// ends are dry.
double B2EdgeShape::computeSubmergedArea(const B2Vec2& normal, double offset, const B2Transform& xf, B2Vec2& c) const {
  B2Vec2 p0(normal.x * offset, normal.y * offset);
  B2Vec2 p1 = B2Math::mulX(xf, *m_v1);
  B2Vec2 p2 = B2Math::mulX(xf, *m_v2);
  double d1 = B2Math::dot(normal, p1) - offset;
  double d2 = B2Math::dot(normal, p2) - offset;
  if (d1 > 0.0 && d2 > 0.0) return 0.0;
  if (d1 > 0.0) {
    // Moves the dry end to the surface. With d1 = 1 and d2 = -3 the new p1 is 0.25 * p2 + 0.75 *
    // p1.
    p1.x = d1 / (d1 - d2) * p2.x - d2 / (d1 - d2) * p1.x;
    p1.y = d1 / (d1 - d2) * p2.y - d2 / (d1 - d2) * p1.y;
  } else if (d2 > 0.0) {
    p2.x = d1 / (d1 - d2) * p2.x - d2 / (d1 - d2) * p1.x;
    p2.y = d1 / (d1 - d2) * p2.y - d2 / (d1 - d2) * p1.y;
  }
  c.x = (p0.x + p1.x + p2.x) / 3.0;
  c.y = (p0.y + p1.y + p2.y) / 3.0;
  return 0.5 * ((p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x));
}

B2Vec2 B2EdgeShape::getFirstVertex(const B2Transform& xf) const { return B2Vec2(wx(xf, *m_coreV1), wy(xf, *m_coreV1)); }

// The result refers to s_supportVec, which the next call on this edge overwrites. On a tie the
// second core vertex is chosen.
B2Vec2& B2EdgeShape::support(const B2Transform& xf, double dX, double dY) {
  double v1X = wx(xf, *m_coreV1);
  double v1Y = wy(xf, *m_coreV1);
  double v2X = wx(xf, *m_coreV2);
  double v2Y = wy(xf, *m_coreV2);
  if ((v1X * dX + v1Y * dY) > (v2X * dX + v2Y * dY)) {
    s_supportVec.x = v1X;
    s_supportVec.y = v1Y;
  } else {
    s_supportVec.x = v2X;
    s_supportVec.y = v2Y;
  }
  return s_supportVec;
}

// Takes over the given vector objects instead of copying their values, so a neighbour holding the
// same objects stays in step. The link is set on this edge only; the neighbour needs its own
// setNextEdge call.
void B2EdgeShape::setPrevEdge(B2EdgeShape* edge, VecRef core, VecRef cornerDir, bool convex) {
  m_prevEdge = edge;
  m_coreV1 = std::move(core);
  m_cornerDir1 = std::move(cornerDir);
  m_cornerConvex1 = convex;
}

void B2EdgeShape::setNextEdge(B2EdgeShape* edge, VecRef core, VecRef cornerDir, bool convex) {
  m_nextEdge = edge;
  m_coreV2 = std::move(core);
  m_cornerDir2 = std::move(cornerDir);
  m_cornerConvex2 = convex;
}

}  // namespace box2D::collision::shapes
