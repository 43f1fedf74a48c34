#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "box2D/common/math/B2Transform.h"

namespace box2D::collision {

namespace shapes {
class B2Shape;
}

// A convex shape seen as a vertex list plus a radius. For polygons the list
// is the polygon's own vertex array; circles and edges use the proxy's own.
class B2DistanceProxy {
 public:
  using B2Vec2 = common::math::B2Vec2;

  B2DistanceProxy() = default;
  B2DistanceProxy(const B2DistanceProxy&) = delete;
  B2DistanceProxy& operator=(const B2DistanceProxy&) = delete;

  void set(const shapes::B2Shape& shape);
  int32_t getSupport(const B2Vec2& d) const;
  const B2Vec2& getSupportVertex(const B2Vec2& d) const;
  const B2Vec2& getVertex(int32_t index) const;
  int32_t getVertexCount() const { return m_count; }

  std::vector<B2Vec2> m_internalVertices;
  const std::vector<B2Vec2>* m_vertices = &m_internalVertices;
  int32_t m_count = 0;
  double m_radius = 0.0;
};

class B2DistanceInput {
 public:
  const B2DistanceProxy* proxyA = nullptr;
  const B2DistanceProxy* proxyB = nullptr;
  const common::math::B2Transform* transformA = nullptr;
  const common::math::B2Transform* transformB = nullptr;
  bool useRadii = false;
};

class B2DistanceOutput {
 public:
  common::math::B2Vec2 pointA;
  common::math::B2Vec2 pointB;
  double distance = 0.0;
  int32_t iterations = 0;
};

// Warm-start record of the distance routine, kept by its caller.
class B2SimplexCache {
 public:
  double metric = 0.0;
  int32_t count = 0;
  std::vector<int32_t> indexA;
  std::vector<int32_t> indexB;
  bool useCache = false;
};

class B2SimplexVertex {
 public:
  void set(const B2SimplexVertex& other) {
    wA.setV(other.wA);
    wB.setV(other.wB);
    w.setV(other.w);
    a = other.a;
    indexA = other.indexA;
    indexB = other.indexB;
  }

  common::math::B2Vec2 wA;
  common::math::B2Vec2 wB;
  common::math::B2Vec2 w;
  double a = 0.0;
  int32_t indexA = 0;
  int32_t indexB = 0;
};

class B2Simplex {
 public:
  using B2Vec2 = common::math::B2Vec2;
  using B2Transform = common::math::B2Transform;

  B2Simplex() = default;
  B2Simplex(const B2Simplex&) = delete;
  B2Simplex& operator=(const B2Simplex&) = delete;

  void readCache(const B2SimplexCache& cache, const B2DistanceProxy& proxyA, const B2Transform& transformA,
                 const B2DistanceProxy& proxyB, const B2Transform& transformB);
  void writeCache(B2SimplexCache& cache) const;
  B2Vec2 getSearchDirection() const;
  B2Vec2 getClosestPoint() const;
  void getWitnessPoints(B2Vec2& pA, B2Vec2& pB) const;
  double getMetric() const;
  void solve2();
  void solve3();

  B2SimplexVertex m_v1;
  B2SimplexVertex m_v2;
  B2SimplexVertex m_v3;
  std::array<B2SimplexVertex*, 3> m_vertices{&m_v1, &m_v2, &m_v3};
  int32_t m_count = 0;
};

// Closest points of two convex proxies by GJK. Shares one simplex between
// calls, so it is not re-entrant.
class B2Distance {
 public:
  B2Distance() = delete;

  static void distance(B2DistanceOutput& output, B2SimplexCache& cache, const B2DistanceInput& input);

  static B2Simplex s_simplex;
  static std::array<int32_t, 3> s_saveA;
  static std::array<int32_t, 3> s_saveB;
  static int32_t b2_gjkCalls;
  static int32_t b2_gjkIters;
  static int32_t b2_gjkMaxIters;
};

// Counters wrap on the 32-bit pattern instead of overflowing.
inline int32_t wrapIncrement(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) + 1u); }

}  // namespace box2D::collision
