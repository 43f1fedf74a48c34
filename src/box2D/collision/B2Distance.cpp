/*
 * Finds the closest points of two convex shapes by running GJK on the differences between their
 * points. A proxy reduces a shape to vertices and a radius; distance seeds the shared simplex from
 * the cache, then repeatedly solves it for the part nearest the origin and asks both proxies for a
 * support vertex along the new search direction. The loop ends on an enclosing triangle, a
 * repeated vertex pair or the iteration limit. Witness points come from the solved weights, and
 * radii are applied last.
 */
#include "box2D/collision/B2Distance.h"

#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2EdgeShape.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Math.h"

namespace box2D::collision {

using common::B2Settings;
using common::math::B2Math;
using common::math::B2Transform;
using B2Vec2 = common::math::B2Vec2;

B2Simplex B2Distance::s_simplex;
std::array<int32_t, 3> B2Distance::s_saveA{};
std::array<int32_t, 3> B2Distance::s_saveB{};
int32_t B2Distance::b2_gjkCalls = 0;
int32_t B2Distance::b2_gjkIters = 0;
int32_t B2Distance::b2_gjkMaxIters = 0;

void B2DistanceProxy::set(const shapes::B2Shape& shape) {
  switch (shape.getType()) {
    case shapes::B2Shape::e_circleShape: {
      const auto& circle = static_cast<const shapes::B2CircleShape&>(shape);
      // The centre is copied into the proxy's own list, so a later change to the circle is not
      // seen until set is called again. The edge case works the same way with its two end points.
      m_vertices = &m_internalVertices;
      m_internalVertices.resize(1);
      m_internalVertices[0].setV(circle.m_p);
      m_count = 1;
      m_radius = circle.m_radius;
      break;
    }
    case shapes::B2Shape::e_polygonShape: {
      const auto& polygon = static_cast<const shapes::B2PolygonShape&>(shape);
      // Points at the polygon's own array without copying, so the polygon must stay alive for as
      // long as the proxy is used.
      m_vertices = &polygon.m_vertices;
      m_count = polygon.m_vertexCount;
      m_radius = polygon.m_radius;
      break;
    }
    case shapes::B2Shape::e_edgeShape: {
      const auto& edge = static_cast<const shapes::B2EdgeShape&>(shape);
      m_vertices = &m_internalVertices;
      m_internalVertices.resize(2);
      m_internalVertices[0].setV(*edge.m_v1);
      m_internalVertices[1].setV(*edge.m_v2);
      m_count = 2;
      m_radius = edge.m_radius;
      break;
    }
    default: B2Settings::b2Assert(false);
  }
}

// Scans the vertices for the largest dot product with d. Only comparisons matter, so d need not be
// normalized; on a tie the lowest index wins. An empty list makes at(0) throw.
int32_t B2DistanceProxy::getSupport(const B2Vec2& d) const {
  const auto& vs = *m_vertices;
  int32_t bestIndex = 0;
  double bestValue = vs.at(0).x * d.x + vs[0].y * d.y;
  for (int32_t i = 1; i < m_count; ++i) {
    const B2Vec2& v = vs[static_cast<size_t>(i)];
    double value = v.x * d.x + v.y * d.y;
    if (value > bestValue) {
      bestIndex = i;
      bestValue = value;
    }
  }
  return bestIndex;
}

const B2Vec2& B2DistanceProxy::getSupportVertex(const B2Vec2& d) const {
  return (*m_vertices)[static_cast<size_t>(getSupport(d))];
}

const B2Vec2& B2DistanceProxy::getVertex(int32_t index) const {
  B2Settings::b2Assert(0 <= index && index < m_count);
  return m_vertices->at(static_cast<size_t>(index));
}

namespace {
// Turns a pair of vertex indices into world points and their difference wB - wA. The distance
// between the shapes is the distance of such differences from the origin, which is why the solvers
// look at w alone.
void fill(B2SimplexVertex& v, const B2DistanceProxy& proxyA, const B2Transform& transformA,
          const B2DistanceProxy& proxyB, const B2Transform& transformB) {
  v.wA = B2Math::mulX(transformA, proxyA.getVertex(v.indexA));
  v.wB = B2Math::mulX(transformB, proxyB.getVertex(v.indexB));
  v.w = B2Math::subtractVV(v.wB, v.wA);
}
}  // namespace

// Rebuilds the simplex from cached vertex indices under the current transforms, so the indices
// must still be valid for both proxies. Leaves at least one vertex in the simplex.
void B2Simplex::readCache(const B2SimplexCache& cache, const B2DistanceProxy& proxyA, const B2Transform& transformA,
                          const B2DistanceProxy& proxyB, const B2Transform& transformB) {
  B2Settings::b2Assert(0 <= cache.count && cache.count <= 3);
  m_count = cache.count;
  if (cache.useCache) {
    for (int32_t i = 0; i < m_count; ++i) {
      B2SimplexVertex& v = *m_vertices[static_cast<size_t>(i)];
      v.indexA = cache.indexA.at(static_cast<size_t>(i));
      v.indexB = cache.indexB.at(static_cast<size_t>(i));
      fill(v, proxyA, transformA, proxyB, transformB);
      v.a = 0.0;
    }
    if (m_count > 1) {
      double metric1 = cache.metric;
      double metric2 = getMetric();
      // Drops the cached simplex if its size changed too much since it was written: with a cached
      // metric of 4, anything from 2 to 8 is kept. A metric below MIN_VALUE, such as that of a
      // triangle whose signed area has turned negative, is dropped too.
      if (metric1 * 0.5 > metric2 || metric2 > 2.0 * metric1 || metric2 < B2Math::MIN_VALUE) m_count = 0;
    }
  }
  if (m_count == 0) {
    B2SimplexVertex& v = *m_vertices[0];
    v.indexA = 0;
    v.indexB = 0;
    fill(v, proxyA, transformA, proxyB, transformB);
    m_count = 1;
  }
}

// Stores indices and metric for the next readCache. The index lists grow when needed but never
// shrink, so count tells how many entries are current.
void B2Simplex::writeCache(B2SimplexCache& cache) const {
  if (!cache.useCache) return;
  cache.metric = getMetric();
  cache.count = m_count;
  for (int32_t i = 0; i < m_count; ++i) {
    size_t k = static_cast<size_t>(i);
    if (cache.indexA.size() <= k) cache.indexA.resize(k + 1);
    if (cache.indexB.size() <= k) cache.indexB.resize(k + 1);
    cache.indexA[k] = m_vertices[k]->indexA;
    cache.indexB[k] = m_vertices[k]->indexB;
  }
}

// Gives a direction from the simplex towards the origin, not normalized. For a segment it is the
// perpendicular on the origin's side: w1 = (-1, 1) and w2 = (3, 1) give a negative cross product
// and the direction (0, -4). Three vertices are not accepted, as distance leaves its loop before
// asking.
B2Vec2 B2Simplex::getSearchDirection() const {
  switch (m_count) {
    case 1: return m_v1.w.getNegative();
    case 2: {
      B2Vec2 e12 = B2Math::subtractVV(m_v2.w, m_v1.w);
      double sgn = B2Math::crossVV(e12, m_v1.w.getNegative());
      if (sgn > 0.0) return B2Math::crossFV(1.0, e12);
      return B2Math::crossVF(e12, 1.0);
    }
    default: B2Settings::b2Assert(false); return B2Vec2();
  }
}

B2Vec2 B2Simplex::getClosestPoint() const {
  switch (m_count) {
    case 1: return m_v1.w;
    case 2: return B2Vec2(m_v1.a * m_v1.w.x + m_v2.a * m_v2.w.x, m_v1.a * m_v1.w.y + m_v2.a * m_v2.w.y);
    default: B2Settings::b2Assert(false); return B2Vec2();
  }
}

// Applies the weights of the solved simplex to the points of each shape separately. The weights
// must therefore match the current count; a single vertex ignores its weight.
void B2Simplex::getWitnessPoints(B2Vec2& pA, B2Vec2& pB) const {
  switch (m_count) {
    case 1:
      pA.setV(m_v1.wA);
      pB.setV(m_v1.wB);
      break;
    case 2:
      pA.x = m_v1.a * m_v1.wA.x + m_v2.a * m_v2.wA.x;
      pA.y = m_v1.a * m_v1.wA.y + m_v2.a * m_v2.wA.y;
      pB.x = m_v1.a * m_v1.wB.x + m_v2.a * m_v2.wB.x;
      pB.y = m_v1.a * m_v1.wB.y + m_v2.a * m_v2.wB.y;
      break;
    case 3:
      pA.x = m_v1.a * m_v1.wA.x + m_v2.a * m_v2.wA.x + m_v3.a * m_v3.wA.x;
      pA.y = m_v1.a * m_v1.wA.y + m_v2.a * m_v2.wA.y + m_v3.a * m_v3.wA.y;
      // A triangle that encloses the origin means overlap, so both shapes share one point and the
      // distance comes out as exactly 0.
      pB.x = pA.x;
      pB.y = pA.y;
      break;
    default: B2Settings::b2Assert(false);
  }
}

// Measures the simplex for the cache check: 0 for a point, the length of a segment, twice the
// signed area of a triangle.
double B2Simplex::getMetric() const {
  switch (m_count) {
    case 1: return 0.0;
    case 2: return B2Math::subtractVV(m_v1.w, m_v2.w).length();
    case 3: return B2Math::crossVV(B2Math::subtractVV(m_v2.w, m_v1.w), B2Math::subtractVV(m_v3.w, m_v1.w));
    default: B2Settings::b2Assert(false); return 0.0;
  }
}

// Reduces a segment to the part nearest the origin and sets its weights. For w1 = (-1, 1) and w2 =
// (3, 1), d12_1 is 12 and d12_2 is 4, so the weights are 0.75 and 0.25 and the closest point is
// (0, 1). Coinciding points give d12_2 = 0 and fall back to the first vertex, which keeps the
// division below away from zero.
void B2Simplex::solve2() {
  const B2Vec2& w1 = m_v1.w;
  const B2Vec2& w2 = m_v2.w;
  B2Vec2 e12 = B2Math::subtractVV(w2, w1);
  double d12_2 = -(w1.x * e12.x + w1.y * e12.y);
  if (d12_2 <= 0.0) {
    m_v1.a = 1.0;
    m_count = 1;
    return;
  }
  double d12_1 = (w2.x * e12.x + w2.y * e12.y);
  if (d12_1 <= 0.0) {
    // The weight is set before the copy, because set carries it along into the first slot.
    m_v2.a = 1.0;
    m_count = 1;
    m_v1.set(m_v2);
    return;
  }
  double inv_d12 = 1.0 / (d12_1 + d12_2);
  m_v1.a = d12_1 * inv_d12;
  m_v2.a = d12_2 * inv_d12;
  m_count = 2;
}

// Tests the origin against the corners, edges and inside of the triangle, and keeps only the
// vertices of the region that holds it. Survivors are moved to the front slots, since distance
// puts the next vertex at index m_count. w1, w2 and w3 refer to the live vertices, so each copy
// comes last in its branch.
void B2Simplex::solve3() {
  const B2Vec2& w1 = m_v1.w;
  const B2Vec2& w2 = m_v2.w;
  const B2Vec2& w3 = m_v3.w;

  B2Vec2 e12 = B2Math::subtractVV(w2, w1);
  double w1e12 = B2Math::dot(w1, e12);
  double w2e12 = B2Math::dot(w2, e12);
  double d12_1 = w2e12;
  double d12_2 = -w1e12;

  B2Vec2 e13 = B2Math::subtractVV(w3, w1);
  double w1e13 = B2Math::dot(w1, e13);
  double w3e13 = B2Math::dot(w3, e13);
  double d13_1 = w3e13;
  double d13_2 = -w1e13;

  B2Vec2 e23 = B2Math::subtractVV(w3, w2);
  double w2e23 = B2Math::dot(w2, e23);
  double w3e23 = B2Math::dot(w3, e23);
  double d23_1 = w3e23;
  double d23_2 = -w2e23;

  // Multiplying by n123 cancels the winding, so a positive d123 term means inside for either
  // vertex order. For (-1, -1), (1, -1) and (0, 1) the terms are 4, 4 and 8, giving weights 0.25,
  // 0.25 and 0.5.
  double n123 = B2Math::crossVV(e12, e13);
  double d123_1 = n123 * B2Math::crossVV(w2, w3);
  double d123_2 = n123 * B2Math::crossVV(w3, w1);
  double d123_3 = n123 * B2Math::crossVV(w1, w2);

  if (d12_2 <= 0.0 && d13_2 <= 0.0) {
    m_v1.a = 1.0;
    m_count = 1;
    return;
  }
  if (d12_1 > 0.0 && d12_2 > 0.0 && d123_3 <= 0.0) {
    double inv_d12 = 1.0 / (d12_1 + d12_2);
    m_v1.a = d12_1 * inv_d12;
    m_v2.a = d12_2 * inv_d12;
    m_count = 2;
    return;
  }
  if (d13_1 > 0.0 && d13_2 > 0.0 && d123_2 <= 0.0) {
    double inv_d13 = 1.0 / (d13_1 + d13_2);
    m_v1.a = d13_1 * inv_d13;
    m_v3.a = d13_2 * inv_d13;
    m_count = 2;
    m_v2.set(m_v3);
    return;
  }
  if (d12_1 <= 0.0 && d23_2 <= 0.0) {
    m_v2.a = 1.0;
    m_count = 1;
    m_v1.set(m_v2);
    return;
  }
  if (d13_1 <= 0.0 && d23_1 <= 0.0) {
    m_v3.a = 1.0;
    m_count = 1;
    m_v1.set(m_v3);
    return;
  }
  if (d23_1 > 0.0 && d23_2 > 0.0 && d123_1 <= 0.0) {
    double inv_d23 = 1.0 / (d23_1 + d23_2);
    m_v2.a = d23_1 * inv_d23;
    m_v3.a = d23_2 * inv_d23;
    m_count = 2;
    m_v1.set(m_v3);
    return;
  }
  double inv_d123 = 1.0 / (d123_1 + d123_2 + d123_3);
  m_v1.a = d123_1 * inv_d123;
  m_v2.a = d123_2 * inv_d123;
  m_v3.a = d123_3 * inv_d123;
  m_count = 3;
}

void B2Distance::distance(B2DistanceOutput& output, B2SimplexCache& cache, const B2DistanceInput& input) {
  b2_gjkCalls = wrapIncrement(b2_gjkCalls);

  const B2DistanceProxy& proxyA = *input.proxyA;
  const B2DistanceProxy& proxyB = *input.proxyB;
  const B2Transform& transformA = *input.transformA;
  const B2Transform& transformB = *input.transformB;

  B2Simplex& simplex = s_simplex;
  simplex.readCache(cache, proxyA, transformA, proxyB, transformB);
  auto& vertices = simplex.m_vertices;
  const int32_t k_maxIters = 20;

  int32_t iter = 0;
  while (true) {
    int32_t saveCount = simplex.m_count;
    // Recorded before solving, so that vertices the solver discards still count in the duplicate
    // test below.
    for (int32_t i = 0; i < saveCount; ++i) {
      s_saveA[static_cast<size_t>(i)] = vertices[static_cast<size_t>(i)]->indexA;
      s_saveB[static_cast<size_t>(i)] = vertices[static_cast<size_t>(i)]->indexB;
    }
    switch (simplex.m_count) {
      case 1: break;
      case 2: simplex.solve2(); break;
      case 3: simplex.solve3(); break;
      default: B2Settings::b2Assert(false);
    }
    if (simplex.m_count == 3) break;

    // The support of B along d minus the support of A along -d is the point of the difference
    // furthest along d. Each direction is first turned into the shape's local frame, where the
    // proxy vertices live.
    B2Vec2 d = simplex.getSearchDirection();
    B2SimplexVertex& vertex = *vertices[static_cast<size_t>(simplex.m_count)];
    vertex.indexA = proxyA.getSupport(B2Math::mulTMV(transformA.R, d.getNegative()));
    vertex.wA = B2Math::mulX(transformA, proxyA.getVertex(vertex.indexA));
    vertex.indexB = proxyB.getSupport(B2Math::mulTMV(transformB.R, d));
    vertex.wB = B2Math::mulX(transformB, proxyB.getVertex(vertex.indexB));
    vertex.w = B2Math::subtractVV(vertex.wB, vertex.wA);

    ++iter;
    b2_gjkIters = wrapIncrement(b2_gjkIters);

    bool duplicate = false;
    for (int32_t i = 0; i < saveCount; ++i) {
      if (vertex.indexA == s_saveA[static_cast<size_t>(i)] && vertex.indexB == s_saveB[static_cast<size_t>(i)]) {
        duplicate = true;
        break;
      }
    }
    // A repeated pair brings no progress. Leaving before the count is raised keeps the new vertex
    // out of the solved simplex.
    if (duplicate) break;

    ++simplex.m_count;
    if (!(iter < k_maxIters)) break;
  }

  if (iter > b2_gjkMaxIters) b2_gjkMaxIters = iter;

  simplex.getWitnessPoints(output.pointA, output.pointB);
  output.distance = B2Math::subtractVV(output.pointA, output.pointB).length();
  output.iterations = iter;

  simplex.writeCache(cache);

  if (input.useRadii) {
    double rA = proxyA.m_radius;
    double rB = proxyB.m_radius;
    // Moves each point from the core onto its rounded surface: a core distance of 5 with radii 1
    // and 2 becomes 2. When the radii close the gap, both points become the midpoint and the
    // distance is 0.
    if (output.distance > rA + rB && output.distance > B2Math::MIN_VALUE) {
      output.distance -= rA + rB;
      B2Vec2 normal = B2Math::subtractVV(output.pointB, output.pointA);
      normal.normalize();
      output.pointA.x += rA * normal.x;
      output.pointA.y += rA * normal.y;
      output.pointB.x -= rB * normal.x;
      output.pointB.y -= rB * normal.y;
    } else {
      B2Vec2 p((output.pointA.x + output.pointB.x) * 0.5, (output.pointA.y + output.pointB.y) * 0.5);
      output.pointA.setV(p);
      output.pointB.setV(p);
      output.distance = 0.0;
    }
  }
}

}  // namespace box2D::collision
