#pragma once

#include <array>
#include <optional>

#include "box2D/collision/B2Manifold.h"
#include "box2D/common/math/B2Transform.h"

namespace box2D::collision {

// A manifold in world coordinates: the normal points from A to B, and each
// point lies halfway between the two surfaces.
class B2WorldManifold {
 public:
  using B2Vec2 = common::math::B2Vec2;

  void reset() {
    m_normal.setZero();
    for (auto& p : m_points) p.setZero();
  }
  void initialize(const B2Manifold& manifold, const common::math::B2Transform& xfA, double radiusA,
                  const common::math::B2Transform& xfB, double radiusB);
  // Midpoint of the two world points (the world manifold keeps no count).
  B2Vec2 getPoint() const {
    return B2Vec2((m_points[0].x + m_points[1].x) * 0.5, (m_points[0].y + m_points[1].y) * 0.5);
  }

  B2Vec2 m_normal;
  std::array<B2Vec2, common::B2Settings::b2_maxManifoldPoints> m_points;
};

}  // namespace box2D::collision
