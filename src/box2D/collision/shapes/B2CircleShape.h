/*
 * Declares the circle shape, whose whole geometry is one local centre and the inherited radius.
 */
#pragma once

#include "box2D/collision/shapes/B2Shape.h"

namespace box2D::collision::shapes {

// Solid circle: centre m_p in the local frame and radius m_radius.
class B2CircleShape : public B2Shape {
 public:
  explicit B2CircleShape(double radius = 0.0);

  std::unique_ptr<B2Shape> copy() const override;
  void set(const B2Shape& other) override;
  bool testPoint(const B2Transform& transform, const B2Vec2& p) const override;
  bool rayCast(B2RayCastOutput& output, const B2RayCastInput& input, const B2Transform& transform) const override;
  void computeAABB(B2AABB& aabb, const B2Transform& transform) const override;
  void computeMass(B2MassData& massData, double density) const override;
  double computeSubmergedArea(const B2Vec2& normal, double offset, const B2Transform& xf, B2Vec2& c) const override;

  // Hands out the centre itself, so writing through the reference moves the circle. Nothing has to
  // be refreshed afterwards, as the queries read m_p anew.
  B2Vec2& getLocalPosition() { return m_p; }
  const B2Vec2& getLocalPosition() const { return m_p; }
  void setLocalPosition(const B2Vec2& position) { m_p.setV(position); }
  double getRadius() const { return m_radius; }
  void setRadius(double radius) { m_radius = radius; }

  // Offset from the local origin; it turns with the transform's rotation, and a non-zero value
  // adds to the inertia.
  B2Vec2 m_p;
};

}  // namespace box2D::collision::shapes
