#pragma once

#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2EdgeShape.h"
#include "box2D/common/math/B2Mat22.h"
#include "box2D/common/math/B2Transform.h"
#include "box2D/dynamics/contacts/B2Contact.h"

namespace box2D::dynamics::contacts {

// An edge (fixture A) and a circle (fixture B). Uses the edge's neighbour
// vertices so a circle rolling along a chain gets no contact at the shared
// vertices from the edge it is not on.
class B2EdgeAndCircleContact : public B2Contact {
 public:
  using B2Vec2 = common::math::B2Vec2;
  using B2Mat22 = common::math::B2Mat22;
  using B2Transform = common::math::B2Transform;

  static B2Contact* create(void* allocator);
  static void destroy(B2Contact* contact, void* allocator);
  void reset(B2Fixture* fixtureA = nullptr, B2Fixture* fixtureB = nullptr) override;
  void evaluate() override;

  void b2CollideEdgeAndCircle(collision::B2Manifold& manifold, const collision::shapes::B2EdgeShape& edgeA,
                              const B2Transform& xfA, const collision::shapes::B2CircleShape& circleB,
                              const B2Transform& xfB);

  void multiplyRotationVector(const B2Mat22& R, const B2Vec2& v, B2Vec2& out) const;
  void multiplyRotationVectorInverse(const B2Mat22& R, const B2Vec2& v, B2Vec2& out) const;
  void multiplyRotationsInverse(const B2Mat22& A, const B2Mat22& B, B2Mat22& out) const;
  void multiplyTransformVector(const B2Transform& T, const B2Vec2& v, B2Vec2& out) const;
  void multiplyTransformsInverse(const B2Transform& A, const B2Transform& B, B2Transform& out) const;

  // The edge's own vertices (body frame of the edge), set by each evaluation.
  const B2Vec2* m_v0 = nullptr;
  const B2Vec2* m_v1 = nullptr;
  const B2Vec2* m_v2 = nullptr;
  const B2Vec2* m_v3 = nullptr;

  static B2Vec2 q, p, e, temp1, temp2;
  static B2Mat22 mat;
};

}  // namespace box2D::dynamics::contacts
