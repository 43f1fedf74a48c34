#pragma once

#include <cstdint>
#include <memory>

#include "box2D/collision/B2AABB.h"
#include "box2D/collision/B2RayCastInput.h"
#include "box2D/collision/B2RayCastOutput.h"
#include "box2D/collision/shapes/B2MassData.h"
#include "box2D/common/math/B2Transform.h"

namespace box2D::collision::shapes {

// Base of the physics shapes: geometry in a body's local frame, a type and a
// radius (a circle's radius, a thin skin for polygons and edges).
class B2Shape {
 public:
  using B2Vec2 = common::math::B2Vec2;
  using B2Transform = common::math::B2Transform;

  static constexpr int32_t e_unknownShape = -1;
  static constexpr int32_t e_circleShape = 0;
  static constexpr int32_t e_polygonShape = 1;
  static constexpr int32_t e_edgeShape = 2;
  static constexpr int32_t e_shapeTypeCount = 3;

  B2Shape();
  virtual ~B2Shape() = default;

  // A new shape of the same concrete type sharing no vector; null for the
  // bare base.
  virtual std::unique_ptr<B2Shape> copy() const;
  virtual void set(const B2Shape& other);
  virtual bool testPoint(const B2Transform& xf, const B2Vec2& p) const;
  virtual bool rayCast(B2RayCastOutput& output, const B2RayCastInput& input, const B2Transform& transform) const;
  virtual void computeAABB(B2AABB& aabb, const B2Transform& xf) const;
  virtual void computeMass(B2MassData& massData, double density) const;
  virtual double computeSubmergedArea(const B2Vec2& normal, double offset, const B2Transform& xf, B2Vec2& c) const;

  int32_t getType() const { return m_type; }

  // Whether two placed shapes overlap, radii included (touching counts).
  static bool testOverlap(const B2Shape& shape1, const B2Transform& transform1, const B2Shape& shape2,
                          const B2Transform& transform2);

  int32_t m_type;
  double m_radius;
};

}  // namespace box2D::collision::shapes
