/*
 * Checks the closest-point computation between convex shapes, with and without their radii,
 * together with the proxies that feed it vertices and the cache that warm-starts it. A query sets
 * two proxies from shapes, places them by transforms and yields distance, closest points and
 * iteration count. The simplex it works on and the iteration counters are static, so tests read
 * them right after a call and compare counters by difference. A random test checks the results
 * against a vertex-to-edge search.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "box2D/collision/B2Distance.h"
#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2EdgeShape.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/common/B2Settings.h"

using namespace box2D::collision;
using namespace box2D::collision::shapes;
using box2D::common::B2AssertionError;
using box2D::common::math::B2Transform;
using box2D::common::math::B2Vec2;

namespace {
B2Transform at(double x, double y, double angle = 0.0) {
  B2Transform t;
  t.position.set(x, y);
  t.R.set(angle);
  return t;
}

// Bundles all that one distance call needs. The input record holds pointers to the proxies and
// transforms, so these are members and stay alive after run returns, which lets a test call
// distance again on the same setup.
struct Query {
  B2DistanceProxy a, b;
  B2DistanceInput in;
  B2DistanceOutput out;
  B2SimplexCache cache;
  B2Transform ta, tb;

  void run(const B2Shape& sa, const B2Transform& xa, const B2Shape& sb, const B2Transform& xb, bool radii) {
    a.set(sa);
    b.set(sb);
    ta = xa;
    tb = xb;
    in.proxyA = &a;
    in.proxyB = &b;
    in.transformA = &ta;
    in.transformB = &tb;
    in.useRadii = radii;
    // Forces a cold start on each run. The useCache flag is left as the caller set it.
    cache.count = 0;
    B2Distance::distance(out, cache, in);
  }
};
}  // namespace

TEST(Distance, CirclesApartAndTouching) {
  B2CircleShape c1(1.0), c2(2.0);
  Query q;
  int32_t itersBefore = B2Distance::b2_gjkIters;
  q.run(c1, at(0, 0), c2, at(10, 0), true);
  // Centres 10 apart less the radii 1 and 2. The points lie on the rims, at 1 and at 10 - 2 = 8.
  EXPECT_EQ(q.out.distance, 7.0);
  EXPECT_EQ(q.out.pointA.x, 1.0);
  EXPECT_EQ(q.out.pointA.y, 0.0);
  EXPECT_EQ(q.out.pointB.x, 8.0);
  EXPECT_EQ(q.out.iterations, 1);
  EXPECT_EQ(B2Distance::b2_gjkIters, itersBefore + 1);
  EXPECT_EQ(q.cache.count, 0);  // a cache without useCache is left alone

  q.run(c1, at(0, 0), c2, at(3, 0), true);
  EXPECT_EQ(q.out.distance, 0.0);
  // When the radii use up the whole distance, both points become the midpoint of the two centres:
  // 1.5, not the rim at 1.
  EXPECT_EQ(q.out.pointA.x, 1.5);
  EXPECT_EQ(q.out.pointB.x, 1.5);
}

TEST(Distance, BoxesCoresAndSkins) {
  B2PolygonShape a, b;
  a.setAsBox(1, 1);
  b.setAsBox(1, 1);
  Query q;
  q.run(a, at(0, 0), b, at(5, 0.5), false);
  EXPECT_NEAR(q.out.distance, 3.0, 1e-12);
  EXPECT_NEAR(q.out.pointA.x, 1.0, 1e-12);
  EXPECT_NEAR(q.out.pointB.x, 4.0, 1e-12);
  // The facing sides are parallel, so many point pairs are equally close. What is fixed is that
  // both have the same y, within the shared stretch from max(-1, -0.5) to min(1, 1.5).
  EXPECT_NEAR(q.out.pointA.y, q.out.pointB.y, 1e-12);
  EXPECT_GE(q.out.pointA.y, -0.5 - 1e-12);
  EXPECT_LE(q.out.pointA.y, 1.0 + 1e-12);

  q.run(a, at(0, 0), b, at(5, 0.5), true);  // both skins of 0.005
  EXPECT_NEAR(q.out.distance, 2.99, 1e-12);
  EXPECT_NEAR(q.out.pointA.x, 1.005, 1e-12);
  EXPECT_NEAR(q.out.pointB.x, 3.995, 1e-12);

  // Corner to corner along the diagonal: distance sqrt(2) * 1.
  q.run(a, at(0, 0), b, at(3, 3), false);
  EXPECT_NEAR(q.out.distance, std::sqrt(2.0), 1e-12);

  // Overlapping cores end with a triangle around the origin, hence three simplex vertices,
  // distance 0 and one shared point.
  q.run(a, at(0, 0), b, at(1.5, 0.2, 0.3), false);
  EXPECT_EQ(q.out.distance, 0.0);
  EXPECT_EQ(q.out.pointA.x, q.out.pointB.x);
  EXPECT_EQ(B2Distance::s_simplex.m_count, 3);
  EXPECT_LE(q.out.iterations, 20);
  EXPECT_GE(B2Distance::b2_gjkMaxIters, q.out.iterations);
}

TEST(Distance, EdgeAgainstCircle) {
  B2EdgeShape e(B2Vec2(-2, 0), B2Vec2(2, 0));
  B2CircleShape c(0.5);
  Query q;
  q.run(e, at(0, 0), c, at(1, 3), true);
  // The edge has a skin of 0.005 as well: 3 - 0.005 - 0.5 = 2.495.
  EXPECT_NEAR(q.out.distance, 3.0 - 0.005 - 0.5, 1e-12);
  EXPECT_NEAR(q.out.pointA.x, 1.0, 1e-12);
  EXPECT_NEAR(q.out.pointA.y, 0.005, 1e-12);
  EXPECT_NEAR(q.out.pointB.y, 2.5, 1e-12);
}

TEST(Distance, CacheWarmStartsAndFlushes) {
  B2PolygonShape a, b;
  a.setAsBox(1, 1);
  b.setAsBox(1, 1);
  Query q;
  q.cache.useCache = true;
  q.run(a, at(0, 0), b, at(5, 0.5), false);
  ASSERT_EQ(q.cache.count, 2);  // parallel faces end on a segment
  double metric = q.cache.metric;
  EXPECT_GT(metric, 0.0);

  // Warm start from the same configuration keeps the simplex.
  q.in.transformB = &q.tb;
  // Calls distance directly, because run would zero the count and throw the cached simplex away.
  B2Distance::distance(q.out, q.cache, q.in);
  EXPECT_NEAR(q.out.distance, 3.0, 1e-12);

  // A cached simplex whose metric more than doubles is flushed and rebuilt.
  B2SimplexCache stale;
  stale.useCache = true;
  stale.count = 2;
  stale.metric = 0.1;
  // Vertex 1 of A is paired with vertices 0 and 3 of B, which makes a segment of length 2. That is
  // more than twice the stored 0.1, so the simplex restarts from vertex 0 of each shape.
  stale.indexA = {1, 1};
  stale.indexB = {0, 3};
  B2Simplex& s = B2Distance::s_simplex;
  s.readCache(stale, q.a, q.ta, q.b, q.tb);
  EXPECT_EQ(s.m_count, 1);
  EXPECT_EQ(s.m_v1.indexA, 0);
  EXPECT_EQ(s.m_v1.indexB, 0);

  stale.metric = 2.0;  // B's vertices 0 and 3 are 2 apart: kept
  s.readCache(stale, q.a, q.ta, q.b, q.tb);
  EXPECT_EQ(s.m_count, 2);

  B2SimplexCache bad;
  // A simplex has at most three vertices, so a cache claiming four must be refused.
  bad.count = 4;
  EXPECT_THROW(s.readCache(bad, q.a, q.ta, q.b, q.tb), B2AssertionError);
}

TEST(DistanceProxy, SetSupportAndErrors) {
  B2DistanceProxy p;
  B2EdgeShape e(B2Vec2(0, 0), B2Vec2(1, 0));
  B2CircleShape c(1.0);
  c.m_p.set(2, 3);
  p.set(e);
  EXPECT_EQ(p.m_internalVertices.size(), 2u);
  p.set(c);
  EXPECT_EQ(p.m_internalVertices.size(), 1u);
  EXPECT_EQ(p.getVertex(0).x, 2.0);
  EXPECT_EQ(p.m_radius, 1.0);
  // Going back from one vertex to two shows that the proxy's own storage is resized on each set.
  p.set(e);
  EXPECT_EQ(p.m_internalVertices.size(), 2u);
  EXPECT_EQ(p.getVertexCount(), 2);
  EXPECT_THROW(p.getVertex(2), B2AssertionError);

  B2PolygonShape box;
  box.setAsBox(1, 1);
  p.set(box);
  // For a polygon the proxy refers to the shape's own vertices instead of copying them, so the
  // shape must outlive its use.
  EXPECT_EQ(p.m_vertices, &box.m_vertices);
  EXPECT_EQ(p.getSupport(B2Vec2(1, 0)), 1);  // vertices 1 and 2 tie: lower index
  // A zero direction makes all vertices tie, and the lowest index wins.
  EXPECT_EQ(p.getSupport(B2Vec2(0, 0)), 0);
  EXPECT_EQ(&p.getSupportVertex(B2Vec2(-1, 1)), &box.m_vertices[3]);

  B2Shape bare;
  EXPECT_THROW(p.set(bare), B2AssertionError);
}

namespace {
// Projects p on the line through a and b, clamps the parameter to 0..1 so the nearest point stays
// on the segment, and returns the distance to it. The ends must differ, as the squared length is
// the divisor.
double pointSegment(const B2Vec2& p, const B2Vec2& a, const B2Vec2& b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
  t = std::max(0.0, std::min(1.0, t));
  double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
  return std::sqrt(qx * qx + qy * qy);
}
std::vector<B2Vec2> world(const B2PolygonShape& p, const B2Transform& t) {
  std::vector<B2Vec2> w;
  for (int32_t i = 0; i < p.m_vertexCount; ++i) w.push_back(t.multiply(p.m_vertices[static_cast<size_t>(i)]));
  return w;
}
}  // namespace

TEST(Distance, RandomSeparatedPolygonsMatchBruteForce) {
  // For two separated convex polygons the distance is the least distance
  // from a vertex of one to an edge of the other.
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> half(0.2, 1.5), angle(-3.14, 3.14), pos(-6, 6);
  Query q;
  int checked = 0;
  for (int k = 0; k < 300; ++k) {
    B2PolygonShape a, b;
    a.setAsBox(half(rng), half(rng));
    // A right triangle listed counter-clockwise, with legs of 0.4 to 3.
    std::vector<B2Vec2> tri = {{0, 0}, {half(rng) * 2, 0}, {0, half(rng) * 2}};
    b.setAsVector(tri);
    B2Transform ta = at(0, 0, angle(rng)), tb = at(pos(rng), pos(rng), angle(rng));
    q.run(a, ta, b, tb, false);
    auto wa = world(a, ta), wb = world(b, tb);
    double best = 1e300;
    for (size_t i = 0; i < wa.size(); ++i)
      for (size_t j = 0; j < wb.size(); ++j) {
        // The modulo closes the outline by joining the last vertex to the first. Both directions
        // are searched, since the nearest vertex may belong to either shape.
        best = std::min(best, pointSegment(wa[i], wb[j], wb[(j + 1) % wb.size()]));
        best = std::min(best, pointSegment(wb[j], wa[i], wa[(i + 1) % wa.size()]));
      }
    if (B2Shape::testOverlap(a, ta, b, tb)) {
      // The overlap test counts the two skins of 0.005 while this query ran without radii, so
      // cores up to about 0.01 apart may land here.
      EXPECT_LT(q.out.distance, 0.011);  // overlapping once the skins count
      continue;
    }
    ++checked;
    EXPECT_NEAR(q.out.distance, best, 1e-9) << k;
    double wx = q.out.pointB.x - q.out.pointA.x, wy = q.out.pointB.y - q.out.pointA.y;
    EXPECT_NEAR(std::sqrt(wx * wx + wy * wy), q.out.distance, 1e-12);
  }
  // Makes sure enough samples were separated for the comparison to mean something.
  EXPECT_GT(checked, 200);
}
