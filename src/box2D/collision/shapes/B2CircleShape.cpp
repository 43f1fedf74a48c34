/*
 * Answers point, ray, bounds, mass and buoyancy queries for a circle. The world-space queries
 * first rotate and then translate the local centre m_p, and do the rest of their work in world
 * coordinates; only the mass data stays in the local frame. No derived value is kept, so a changed
 * centre or radius counts from the next call.
 */
#include "box2D/collision/shapes/B2CircleShape.h"

#include <cmath>

#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Math.h"

namespace box2D::collision::shapes {

using common::B2Settings;
using common::math::B2Math;

B2CircleShape::B2CircleShape(double radius) {
  m_type = e_circleShape;
  m_radius = radius;
}

std::unique_ptr<B2Shape> B2CircleShape::copy() const {
  auto s = std::make_unique<B2CircleShape>();
  s->set(*this);
  return s;
}

// The base part is copied from whatever shape is given; m_p keeps its old value when other is not
// a circle.
void B2CircleShape::set(const B2Shape& other) {
  B2Shape::set(other);
  if (auto* other2 = dynamic_cast<const B2CircleShape*>(&other)) m_p.setV(other2->m_p);
}

bool B2CircleShape::testPoint(const B2Transform& transform, const B2Vec2& p) const {
  const auto& tMat = transform.R;
  double dX = transform.position.x + (tMat.col1.x * m_p.x + tMat.col2.x * m_p.y);
  double dY = transform.position.y + (tMat.col1.y * m_p.x + tMat.col2.y * m_p.y);
  dX = p.x - dX;
  dY = p.y - dY;
  return (dX * dX + dY * dY) <= m_radius * m_radius;
}

// Solves |s + a * r| = radius for the smaller root. With radius 1 at the origin and a ray from
// (-3, 0) to (3, 0): b = 8, c = -18, rr = 36, sigma = 36, a = 12, so the fraction is 1/3 and the
// normal (-1, 0). A start inside the circle makes b negative and a negative, which counts as no
// hit.
bool B2CircleShape::rayCast(B2RayCastOutput& output, const B2RayCastInput& input, const B2Transform& transform) const {
  const auto& tMat = transform.R;
  double positionX = transform.position.x + (tMat.col1.x * m_p.x + tMat.col2.x * m_p.y);
  double positionY = transform.position.y + (tMat.col1.y * m_p.x + tMat.col2.y * m_p.y);
  double sX = input.p1.x - positionX;
  double sY = input.p1.y - positionY;
  double b = (sX * sX + sY * sY) - m_radius * m_radius;
  double rX = input.p2.x - input.p1.x;
  double rY = input.p2.y - input.p1.y;
  double c = (sX * rX + sY * rY);
  double rr = (rX * rX + rY * rY);
  double sigma = c * c - rr * b;
  if (sigma < 0.0 || rr < B2Math::MIN_VALUE) return false;
  double a = -(c + std::sqrt(sigma));
  if (0.0 <= a && a <= input.maxFraction * rr) {
    a /= rr;
    output.fraction = a;
    output.normal.x = sX + a * rX;
    output.normal.y = sY + a * rY;
    output.normal.normalize();
    return true;
  }
  return false;
}

void B2CircleShape::computeAABB(B2AABB& aabb, const B2Transform& transform) const {
  const auto& tMat = transform.R;
  double pX = transform.position.x + (tMat.col1.x * m_p.x + tMat.col2.x * m_p.y);
  double pY = transform.position.y + (tMat.col1.y * m_p.x + tMat.col2.y * m_p.y);
  aabb.lowerBound.set(pX - m_radius, pY - m_radius);
  aabb.upperBound.set(pX + m_radius, pY + m_radius);
}

void B2CircleShape::computeMass(B2MassData& massData, double density) const {
  massData.mass = density * B2Settings::b2_pi * m_radius * m_radius;
  massData.center.setV(m_p);
  // Inertia about the local origin: the disc's own r * r / 2 plus the squared distance of its
  // centre. Radius 2 at (3, 0) gives mass * (9 + 2).
  massData.I = massData.mass * ((m_p.y * m_p.y + m_p.x * m_p.x) + m_radius * 0.5 * m_radius);
}

double B2CircleShape::computeSubmergedArea(const B2Vec2& normal, double offset, const B2Transform& xf,
                                           B2Vec2& c) const {
  B2Vec2 p = B2Math::mulX(xf, m_p);
  // Depth of the centre below the surface, positive when submerged. The two early returns keep l /
  // m_radius within asin's range; the dry one leaves c unset.
  double l = -(B2Math::dot(normal, p) - offset);
  if (l < -m_radius + B2Math::MIN_VALUE) return 0.0;
  if (l > m_radius) {
    c.setV(p);
    return m_radius * B2Settings::b2_pi * m_radius;
  }
  double r2 = m_radius * m_radius;
  double l2 = l * l;
  double area = r2 * (std::asin(l / m_radius) + B2Settings::b2_pi * 0.5) + std::sqrt(r2 - l2) * l;
  // Signed shift of the centroid along the normal, negative because the wet part lies below the
  // centre. At l = 0 the area is half the disc and the shift -4r / (3 pi).
  double com = -2.0 / 3.0 * std::pow(r2 - l2, 1.5) / area;
  c.x = p.x + normal.x * com;
  c.y = p.y + normal.y * com;
  return area;
}

}  // namespace box2D::collision::shapes
