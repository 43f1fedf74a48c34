/*
 * Stores the contact of two shapes in local coordinates, with impulses kept per point, so that it
 * can be placed in the world again after the shapes move. The records are plain values: set copies
 * field by field into existing storage, and copy builds a new record through set. Only the first
 * m_pointCount points are meaningful, and m_type decides how the rest is read.
 */
#pragma once

#include <array>

#include "box2D/collision/B2ContactID.h"
#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Vec2.h"

namespace box2D::collision {

// One contact point of a manifold with its accumulated impulses.
class B2ManifoldPoint {
 public:
  void reset() {
    m_localPoint.setZero();
    m_normalImpulse = 0.0;
    m_tangentImpulse = 0.0;
    m_id.set_key(0);
  }
  void set(const B2ManifoldPoint& m) {
    m_localPoint.setV(m.m_localPoint);
    m_normalImpulse = m.m_normalImpulse;
    m_tangentImpulse = m.m_tangentImpulse;
    m_id.set(m.m_id);
  }

  common::math::B2Vec2 m_localPoint;
  double m_normalImpulse = 0.0;
  double m_tangentImpulse = 0.0;
  B2ContactID m_id;
};

// Contact of two shapes in local coordinates; see the type constants for
// the frames of the points.
class B2Manifold {
 public:
  // For e_circles, m_localPoint is in A's frame and the first point in B's. For e_faceA the plane
  // is in A's frame and the points in B's; e_faceB swaps the frames.
  static constexpr int32_t e_circles = 0x0001;
  static constexpr int32_t e_faceA = 0x0002;
  static constexpr int32_t e_faceB = 0x0004;

  void reset() {
    for (auto& p : m_points) p.reset();
    m_localPlaneNormal.setZero();
    m_localPoint.setZero();
    m_type = 0;
    m_pointCount = 0;
  }
  void set(const B2Manifold& m) {
    m_pointCount = m.m_pointCount;
    // Slots past m_pointCount are copied too, so the whole array matches the source.
    for (int i = 0; i < common::B2Settings::b2_maxManifoldPoints; ++i) m_points[i].set(m.m_points[i]);
    m_localPlaneNormal.setV(m.m_localPlaneNormal);
    m_localPoint.setV(m.m_localPoint);
    m_type = m.m_type;
  }
  B2Manifold copy() const {
    B2Manifold m;
    m.set(*this);
    return m;
  }

  std::array<B2ManifoldPoint, common::B2Settings::b2_maxManifoldPoints> m_points;
  common::math::B2Vec2 m_localPlaneNormal;
  common::math::B2Vec2 m_localPoint;
  int32_t m_type = 0;
  int32_t m_pointCount = 0;
};

}  // namespace box2D::collision
