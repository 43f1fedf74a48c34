#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "box2D/collision/B2AABB.h"
#include "box2D/collision/B2ContactID.h"
#include "box2D/collision/B2Manifold.h"
#include "box2D/common/math/B2Transform.h"

namespace box2D::collision {

namespace shapes {
class B2CircleShape;
class B2PolygonShape;
}  // namespace shapes

// A clipped point with the key of the features that produced it, packed as
// a contact id packs it: the narrow phase makes and copies these for every
// pair, so they carry the key alone, not a whole id.
class ClipVertex {
 public:
  void set(const ClipVertex& other) {
    v.x = other.v.x;
    v.y = other.v.y;
    key = other.key;
  }

  common::math::B2Vec2 v;
  int32_t key = 0;
};

using ClipVertices = std::array<ClipVertex, 2>;

// Narrow phase of circles and polygons.
class B2Collision {
 public:
  using B2Vec2 = common::math::B2Vec2;
  using B2Transform = common::math::B2Transform;
  using B2CircleShape = shapes::B2CircleShape;
  using B2PolygonShape = shapes::B2PolygonShape;

  B2Collision() = delete;

  static constexpr int32_t b2_nullFeature = 0x000000ff;

  static void collideCircles(B2Manifold& manifold, const B2CircleShape& circle1, const B2Transform& xf1,
                             const B2CircleShape& circle2, const B2Transform& xf2);
  static void collidePolygonAndCircle(B2Manifold& manifold, const B2PolygonShape& polygon, const B2Transform& xf1,
                                      const B2CircleShape& circle, const B2Transform& xf2);
  static void collidePolygons(B2Manifold& manifold, const B2PolygonShape& polyA, const B2Transform& xfA,
                              const B2PolygonShape& polyB, const B2Transform& xfB);

  static int32_t clipSegmentToLine(ClipVertices& vOut, const ClipVertices& vIn, const B2Vec2& normal, double offset);
  static double edgeSeparation(const B2PolygonShape& poly1, const B2Transform& xf1, int32_t edge1,
                               const B2PolygonShape& poly2, const B2Transform& xf2);
  static double findMaxSeparation(int32_t& edgeIndex, const B2PolygonShape& poly1, const B2Transform& xf1,
                                  const B2PolygonShape& poly2, const B2Transform& xf2);
  static void findIncidentEdge(ClipVertices& c, const B2PolygonShape& poly1, const B2Transform& xf1, int32_t edge1,
                               const B2PolygonShape& poly2, const B2Transform& xf2);
  static ClipVertices makeClipPointVector() { return ClipVertices{}; }
  static bool testOverlap(const B2AABB& a, const B2AABB& b);
};

}  // namespace box2D::collision
