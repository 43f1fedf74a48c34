/*
 * Pins down the geometry of circles, convex polygons and edges: containment, ray casts, mass,
 * bounds, submerged area, support searches, copying and overlap. A test builds a shape in local
 * coordinates, places it with a transform from at(), and compares the answers with values worked
 * out by hand. Boundary cases matter most here, such as touching points, ties between vertices,
 * zero sizes and misses that must leave output arguments untouched. The polygon searches are
 * compared with a plain loop instead, because their choice among equal candidates must agree with
 * it exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
// Builds a transform from a position and an angle in radians.
B2Transform at(double x, double y, double angle = 0.0) {
  B2Transform t;
  t.position.set(x, y);
  t.R.set(angle);
  return t;
}
const double kPi = 3.141592653589793;
}  // namespace

TEST(Shape, BaseShapeAnswersNothing) {
  B2Shape s;
  EXPECT_EQ(s.getType(), B2Shape::e_unknownShape);
  EXPECT_EQ(s.m_radius, 0.005);
  EXPECT_EQ(s.copy(), nullptr);
  EXPECT_FALSE(s.testPoint(at(0, 0), B2Vec2()));
  B2RayCastOutput out;
  EXPECT_FALSE(s.rayCast(out, B2RayCastInput(B2Vec2(0, 0), B2Vec2(1, 0)), at(0, 0)));
  B2Vec2 c(7, 7);
  EXPECT_EQ(s.computeSubmergedArea(B2Vec2(0, 1), 0, at(0, 0), c), 0.0);

  // The numeric type values are fixed here as well as the names, so reordering the enumeration
  // fails.
  EXPECT_EQ(B2CircleShape().getType(), 0);
  EXPECT_EQ(B2PolygonShape().getType(), 1);
  EXPECT_EQ(B2EdgeShape(B2Vec2(0, 0), B2Vec2(1, 0)).getType(), 2);

  B2MassData a, b;
  EXPECT_EQ(a.mass, 0.0);
  EXPECT_EQ(a.I, 0.0);
  EXPECT_NE(&a.center, &b.center);

  // Setting from another type copies the radius only.
  B2CircleShape circle(2.0);
  circle.m_p.set(1, 1);
  B2PolygonShape poly;
  poly.setAsBox(1, 1);
  poly.set(circle);
  EXPECT_EQ(poly.m_radius, 2.0);
  EXPECT_EQ(poly.m_vertexCount, 4);
  // The circle takes the radius but keeps its own centre (1, 1), as a polygon has no matching
  // field.
  circle.set(poly);
  EXPECT_EQ(circle.m_p.x, 1.0);
}

TEST(CircleShape, PointAndRayTable) {
  B2CircleShape c(1.0);
  EXPECT_EQ(B2CircleShape().m_radius, 0.0);
  EXPECT_EQ(B2CircleShape(0.5).m_radius, 0.5);
  // Containment includes the boundary: the point is exactly one radius from the centre at (2, 0).
  EXPECT_TRUE(c.testPoint(at(2, 0), B2Vec2(3, 0)));
  EXPECT_FALSE(c.testPoint(at(2, 0), B2Vec2(3.0000001, 0)));

  struct Case {
    B2Vec2 p1, p2;
    double maxFraction;
    bool hit;
    double fraction;
    B2Vec2 normal;
  };
  // The fraction is measured along p1 to p2, so from -3 to 3 the circle is met after 2 of 6 units,
  // or 1/3. The maximum fraction is inclusive, and a tangent ray counts as a hit.
  const Case cases[] = {
      {{-3, 0}, {3, 0}, 1.0, true, 1.0 / 3.0, {-1, 0}},
      {{-2, 0}, {2, 0}, 0.25, true, 0.25, {-1, 0}},  // hit exactly at the maximum
      {{-2, 0}, {2, 0}, 0.2, false, 0, {}},
      {{0, 0}, {3, 0}, 1.0, false, 0, {}},         // starts inside
      {{-1, 0}, {1, 0}, 1.0, true, 0.0, {-1, 0}},  // starts on the circle, inwards
      {{1, 0}, {3, 0}, 1.0, false, 0, {}},         // starts on the circle, outwards
      {{-2, 1}, {2, 1}, 1.0, true, 0.5, {0, 1}},   // tangent
      {{5, 5}, {5, 5}, 1.0, false, 0, {}},         // zero length
      {{-2, 1.5}, {2, 1.5}, 1.0, false, 0, {}},
  };
  for (const auto& k : cases) {
    B2RayCastOutput out;
    // A sentinel that no hit could produce, which shows that a miss does not write the fraction.
    out.fraction = -9;
    bool hit = c.rayCast(out, B2RayCastInput(k.p1, k.p2, k.maxFraction), at(0, 0));
    ASSERT_EQ(hit, k.hit) << k.p1.x << "," << k.p1.y;
    if (!hit) {
      EXPECT_EQ(out.fraction, -9.0);
      continue;
    }
    EXPECT_NEAR(out.fraction, k.fraction, 1e-15);
    EXPECT_NEAR(out.normal.x, k.normal.x, 1e-15);
    EXPECT_NEAR(out.normal.y, k.normal.y, 1e-15);
  }
}

TEST(CircleShape, MassBoxSubmergedAndCopy) {
  B2CircleShape c(1.0);
  B2MassData md;
  // Mass is density times the area pi, and inertia is m r^2 / 2, which gives 2 pi / 2 = pi.
  c.computeMass(md, 2.0);
  EXPECT_DOUBLE_EQ(md.mass, 2 * kPi);
  EXPECT_DOUBLE_EQ(md.I, kPi);
  EXPECT_EQ(md.center.x, 0.0);

  B2CircleShape off(0.5);
  off.m_p.set(3, 4);  // parallel axis: I = m (25 + 0.125)
  off.computeMass(md, 1.0);
  EXPECT_DOUBLE_EQ(md.mass, 0.25 * kPi);
  EXPECT_DOUBLE_EQ(md.I, 0.25 * kPi * 25.125);
  EXPECT_EQ(md.center.y, 4.0);

  // A circle without area has no mass, but its centre is still reported.
  B2CircleShape zero;
  zero.m_p.set(1, 2);
  zero.computeMass(md, 3.0);
  EXPECT_EQ(md.mass, 0.0);
  EXPECT_EQ(md.I, 0.0);
  EXPECT_EQ(md.center.x, 1.0);

  B2AABB box;
  off.computeAABB(box, at(1, 0));
  EXPECT_EQ(box.lowerBound.x, 3.5);
  EXPECT_EQ(box.lowerBound.y, 3.5);
  EXPECT_EQ(box.upperBound.x, 4.5);
  EXPECT_EQ(box.upperBound.y, 4.5);

  B2Vec2 centroid(9, 9);
  // The fluid lies where the dot product with the normal is below the offset. Offset 0 covers the
  // lower half disc, whose centroid is 4r / (3 pi) below the centre; offset 5 covers the whole
  // disc. At -5 nothing is submerged, and the centroid argument keeps its old value.
  double half = c.computeSubmergedArea(B2Vec2(0, 1), 0, at(0, 0), centroid);
  EXPECT_DOUBLE_EQ(half, kPi / 2);
  EXPECT_NEAR(centroid.x, 0.0, 1e-15);
  EXPECT_NEAR(centroid.y, -4.0 / (3.0 * kPi), 1e-15);
  EXPECT_DOUBLE_EQ(c.computeSubmergedArea(B2Vec2(0, 1), 5, at(0, 0), centroid), kPi);
  EXPECT_EQ(centroid.y, 0.0);
  centroid.set(9, 9);
  EXPECT_EQ(c.computeSubmergedArea(B2Vec2(0, 1), -5, at(0, 0), centroid), 0.0);
  EXPECT_EQ(centroid.x, 9.0);

  auto copy = off.copy();
  // The copy comes back as the base type and remains owned by the smart pointer. The accessor
  // returns a reference into the copy, so writing through it must not reach the source.
  auto* cc = dynamic_cast<B2CircleShape*>(copy.get());
  ASSERT_NE(cc, nullptr);
  EXPECT_EQ(cc->m_p.x, 3.0);
  EXPECT_EQ(cc->m_radius, 0.5);
  cc->getLocalPosition().x = 10;
  EXPECT_EQ(off.m_p.x, 3.0);
}

TEST(PolygonShape, BoxGeometryAndMass) {
  B2PolygonShape p;
  p.setAsBox(1, 2);
  // Vertices run counterclockwise from the lower left corner, and normal i belongs to the edge
  // from vertex i to the next one.
  const B2Vec2 v[] = {{-1, -2}, {1, -2}, {1, 2}, {-1, 2}};
  const B2Vec2 n[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  ASSERT_EQ(p.getVertexCount(), 4);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(p.m_vertices[i].x, v[i].x);
    EXPECT_EQ(p.m_vertices[i].y, v[i].y);
    EXPECT_EQ(p.m_normals[i].x, n[i].x);
    EXPECT_EQ(p.m_normals[i].y, n[i].y);
  }
  EXPECT_EQ(p.m_radius, 0.005);
  B2MassData md;
  p.computeMass(md, 1.0);
  EXPECT_DOUBLE_EQ(md.mass, 8.0);
  EXPECT_NEAR(md.center.x, 0.0, 1e-15);
  EXPECT_NEAR(md.center.y, 0.0, 1e-15);
  // For a box 2 wide and 4 high this is m (w^2 + h^2) / 12 = 8 * 20 / 12.
  EXPECT_DOUBLE_EQ(md.I, 40.0 / 3.0);

  // The same box away from the origin: inertia about the local origin.
  std::vector<B2Vec2> moved = {{2, -2}, {4, -2}, {4, 2}, {2, 2}};
  B2PolygonShape q;
  q.setAsVector(moved);
  q.computeMass(md, 0.5);
  EXPECT_DOUBLE_EQ(md.mass, 4.0);
  EXPECT_DOUBLE_EQ(md.center.x, 3.0);
  // The inertia about the box's own centre plus m d^2, with the centre 3 units from the local
  // origin.
  EXPECT_NEAR(md.I, 4.0 * (4.0 + 16.0) / 12.0 + 4.0 * 9.0, 1e-12);

  B2AABB box;
  // A polygon's bounds are widened by its skin radius: x from 1 to 3 becomes 0.995 to 3.005.
  p.computeAABB(box, at(2, 3));
  EXPECT_DOUBLE_EQ(box.lowerBound.x, 0.995);
  EXPECT_DOUBLE_EQ(box.lowerBound.y, 0.995);
  EXPECT_DOUBLE_EQ(box.upperBound.x, 3.005);
  EXPECT_DOUBLE_EQ(box.upperBound.y, 5.005);
}

TEST(PolygonShape, VectorBuildersAndAsserts) {
  std::vector<B2Vec2> five = {{0, 0}, {3, 0}, {0, 3}, {-1, 2}, {-1, 1}};
  B2PolygonShape p;
  // The explicit count uses the first three points and ignores the rest; their centroid is (1, 1).
  p.setAsVector(five, 3);
  EXPECT_EQ(p.m_vertexCount, 3);
  EXPECT_DOUBLE_EQ(p.m_centroid.x, 1.0);
  EXPECT_DOUBLE_EQ(p.m_centroid.y, 1.0);
  EXPECT_NEAR(p.m_normals[1].x, std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(p.m_normals[1].y, std::sqrt(0.5), 1e-15);
  p.setAsArray(five);
  EXPECT_EQ(p.m_vertexCount, 5);

  std::vector<B2Vec2> six = {{1, 0}, {2, 0}, {3, 1}, {2, 2}, {1, 2}, {0, 1}};
  B2PolygonShape r;
  r.setAsVector(six);
  // Going from six vertices to four does not shrink the vectors. The last two entries are
  // leftovers, so code must loop to m_vertexCount and not to the vector size.
  r.setAsBox(1, 1);
  EXPECT_EQ(r.m_vertices.size(), 6u);
  EXPECT_EQ(r.m_normals.size(), 6u);
  EXPECT_EQ(r.m_vertexCount, 4);
  EXPECT_TRUE(r.testPoint(at(0, 0), B2Vec2(0.9, 0.9)));

  B2PolygonShape bad;
  EXPECT_THROW(bad.setAsVector({{1, 1}}), B2AssertionError);
  // The repeated point makes an edge of zero length, which has no normal.
  EXPECT_THROW(bad.setAsVector({{0, 0}, {1, 0}, {1, 0}}), B2AssertionError);

  B2PolygonShape e;
  // An edge is a polygon of two vertices with opposite normals. It has no area and so no mass, and
  // its centre is the midpoint.
  e.setAsEdge(B2Vec2(0, 0), B2Vec2(2, 0));
  B2MassData md;
  e.computeMass(md, 5.0);
  EXPECT_EQ(md.mass, 0.0);
  EXPECT_EQ(md.I, 0.0);
  EXPECT_EQ(md.center.x, 1.0);
  EXPECT_EQ(e.m_normals[0].y, -1.0);
  EXPECT_EQ(e.m_normals[1].y, 1.0);

  B2Vec2 centre(2, 0);
  auto o = B2PolygonShape::asOrientedBox(1, 0.5, &centre, kPi / 2);
  // The corner (-1, -0.5) turns by 90 degrees into (0.5, -1) and then moves by (2, 0).
  EXPECT_NEAR(o->m_vertices[0].x, 2.5, 1e-15);
  EXPECT_NEAR(o->m_vertices[0].y, -1.0, 1e-15);
  EXPECT_NEAR(o->m_normals[0].x, 1.0, 1e-15);
  EXPECT_EQ(o->m_centroid.x, 2.0);

  B2OBB obb;
  // The count must be passed, since the vector still holds six entries.
  B2PolygonShape::computeOBB(obb, r.m_vertices, 4);
  EXPECT_NEAR(obb.center.x, 0.0, 1e-15);
  EXPECT_NEAR(obb.center.y, 0.0, 1e-15);
  EXPECT_NEAR(obb.extents.x, 1.0, 1e-15);
  EXPECT_NEAR(obb.extents.y, 1.0, 1e-15);
}

TEST(PolygonShape, PointRayAndSupport) {
  B2PolygonShape p;
  p.setAsBox(1, 1);
  EXPECT_TRUE(p.testPoint(at(5, 5), B2Vec2(6, 5.5)));  // on an edge
  // The skin does not count for containment: this point is 0.0001 outside the face, well within
  // the 0.005 radius.
  EXPECT_FALSE(p.testPoint(at(5, 5), B2Vec2(6.0001, 5.5)));
  // Turned by 45 degrees, the box has a corner at height sqrt(2), about 1.414, so 1.4 is inside.
  EXPECT_TRUE(p.testPoint(at(0, 0, kPi / 4), B2Vec2(0, 1.4)));
  EXPECT_FALSE(p.testPoint(at(0, 0), B2Vec2(0, 1.4)));

  struct Case {
    B2Vec2 p1, p2;
    bool hit;
    double fraction;
    B2Vec2 normal;
  };
  const Case cases[] = {
      {{-3, 0}, {3, 0}, true, 1.0 / 3.0, {-1, 0}},
      {{0, 4}, {0, -4}, true, 3.0 / 8.0, {0, 1}},
      {{0, 0}, {3, 0}, false, 0, {}},    // starts inside
      {{-3, 2}, {3, 2}, false, 0, {}},   // parallel, outside a face
      {{-3, 0}, {-2, 0}, false, 0, {}},  // too short
  };
  for (const auto& k : cases) {
    B2RayCastOutput out;
    ASSERT_EQ(p.rayCast(out, B2RayCastInput(k.p1, k.p2), at(0, 0)), k.hit);
    if (!k.hit) continue;
    EXPECT_NEAR(out.fraction, k.fraction, 1e-15);
    EXPECT_EQ(out.normal.x, k.normal.x);
    EXPECT_EQ(out.normal.y, k.normal.y);
  }
  B2RayCastOutput out;
  // The ray meets the top at y = 1 after 3 of 4 units. That face has the local normal (1, 0),
  // which the rotation turns into (0, 1).
  ASSERT_TRUE(p.rayCast(out, B2RayCastInput(B2Vec2(0, 4), B2Vec2(0, 0)), at(0, 0, kPi / 2)));
  EXPECT_NEAR(out.normal.y, 1.0, 1e-15);  // world normal of the rotated face
  EXPECT_NEAR(out.fraction, 0.75, 1e-15);

  EXPECT_EQ(p.getSupport(B2Vec2(1, 0)), 1);  // vertices 1 and 2 tie
  EXPECT_EQ(p.getSupport(B2Vec2(1, 1)), 2);
  // The addresses are compared because the result refers to the stored vertex, not to a temporary.
  EXPECT_EQ(&p.getSupportVertex(B2Vec2(-1, -1)), &p.m_vertices[0]);
}

namespace {
// The first of the points with the least (or greatest) dot product with a
// direction, by the plain loop.
int32_t firstExtreme(const std::vector<B2Vec2>& points, int32_t count, double x, double y, bool greatest) {
  int32_t index = 0;
  // Starting from the finite limits means that an infinite product of the wrong sign is never
  // picked, and index 0 remains if nothing beats the start.
  double best = greatest ? -1.7976931348623157e308 : 1.7976931348623157e308;
  for (int32_t i = 0; i < count; ++i) {
    const double dot = points[static_cast<size_t>(i)].x * x + points[static_cast<size_t>(i)].y * y;
    // The strict comparison keeps the first of equal candidates. It is false for a NaN product, so
    // such a candidate is skipped.
    if (greatest ? dot > best : dot < best) {
      best = dot;
      index = i;
    }
  }
  return index;
}

void expectSearchesOfTheLoop(const B2PolygonShape& p, double x, double y) {
  const int32_t n = p.getVertexCount();
  EXPECT_EQ(p.lowestVertex(x, y), firstExtreme(p.m_vertices, n, x, y, false)) << x << ", " << y;
  EXPECT_EQ(p.lowestNormal(x, y), firstExtreme(p.m_normals, n, x, y, false)) << x << ", " << y;
  EXPECT_EQ(p.highestNormal(x, y), firstExtreme(p.m_normals, n, x, y, true)) << x << ", " << y;
}
}  // namespace

TEST(PolygonShape, BoxSearchesPickTheLoopsFirstExtremes) {
  // An infinite component times a zero coordinate also gives NaN, so the infinite directions
  // exercise that case too.
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  // Ties between two or four vertices or normals, signed zeros, products
  // that round or overflow, infinities and non-numbers.
  const B2Vec2 directions[] = {{1, 0},      {0, 1},       {-1, 0},    {0, -1},     {1, 1},         {-1, 1},
                               {1, -1},     {-1, -1},     {0, 0},     {-0.0, 0},   {0, -0.0},      {-0.0, -0.0},
                               {1e-300, 0}, {0, -1e-300}, {0.3, 0.7}, {0.7, -0.3}, {1e308, 1e308}, {-1e308, 1e308},
                               {inf, 1},    {1, -inf},    {nan, 1},   {1, nan},    {nan, nan}};
  // The zero width makes vertices 0 and 1 coincide, as well as 2 and 3, so those pairs tie in
  // every direction.
  const B2Vec2 sizes[] = {{1, 1}, {0.5, 2}, {0.1, 0.3}, {40, 0.5}, {0, 1}};
  for (const B2Vec2& size : sizes) {
    B2PolygonShape box;
    box.setAsBox(size.x, size.y);
    for (const B2Vec2& d : directions) expectSearchesOfTheLoop(box, d.x, d.y);
    for (int i = 0; i < 64; ++i) {
      // Steps of 1/64 turn pass through the axes and diagonals, where rounded cosines and sines
      // give near ties instead of exact ones.
      const double angle = 2 * kPi * i / 64;
      expectSearchesOfTheLoop(box, std::cos(angle), std::sin(angle));
    }
  }
  // A box whose corner or normal is moved through the writable views is a
  // box no more.
  B2PolygonShape moved;
  moved.setAsBox(1, 1);
  // The least product with (0, -1) belongs to the highest vertex. Vertices 2 and 3 tie at y = 1
  // until vertex 3 is raised to 5.
  EXPECT_EQ(moved.lowestVertex(0, -1), 2);
  moved.getVertices()[3].y = 5;
  EXPECT_EQ(moved.lowestVertex(0, -1), 3);
  moved.setAsBox(1, 1);
  EXPECT_EQ(moved.highestNormal(1, 1), 1);
  // The product with (1, 1) becomes 0.6 + 0.8 = 1.4, which beats the 1 of normal 1.
  moved.getNormals()[2].set(0.6, 0.8);
  EXPECT_EQ(moved.highestNormal(1, 1), 2);
}

TEST(PolygonShape, SubmergedArea) {
  B2PolygonShape p;
  p.setAsBox(1, 1);
  B2Vec2 c(9, 9);
  double area = p.computeSubmergedArea(B2Vec2(0, 1), 0, at(0, 0), c);
  EXPECT_DOUBLE_EQ(area, 2.0);
  EXPECT_NEAR(c.x, 0.0, 1e-15);
  EXPECT_DOUBLE_EQ(c.y, -0.5);

  // The whole box is submerged, and the centroid is returned in world coordinates, at the box's
  // position.
  area = p.computeSubmergedArea(B2Vec2(0, 1), 10, at(3, 4), c);
  EXPECT_DOUBLE_EQ(area, 4.0);
  EXPECT_NEAR(c.x, 3.0, 1e-15);
  EXPECT_NEAR(c.y, 4.0, 1e-15);

  c.set(9, 9);
  EXPECT_EQ(p.computeSubmergedArea(B2Vec2(0, 1), -10, at(0, 0), c), 0.0);
  EXPECT_EQ(c.x, 9.0);

  // A corner dipped under a diagonal surface: the triangle below x + y < -1.
  B2Vec2 n(std::sqrt(0.5), std::sqrt(0.5));
  // The submerged triangle has the corners (-1, -1), (0, -1) and (-1, 0), so its area is 0.5 and
  // its centroid (-2/3, -2/3).
  area = p.computeSubmergedArea(n, -std::sqrt(0.5), at(0, 0), c);
  EXPECT_NEAR(area, 0.5, 1e-12);
  EXPECT_NEAR(c.x, -2.0 / 3.0, 1e-12);
  EXPECT_NEAR(c.y, -2.0 / 3.0, 1e-12);
}

TEST(PolygonShape, CopyAndTestOverlap) {
  B2PolygonShape p;
  p.setAsBox(1, 1);
  auto copy = p.copy();
  auto* q = dynamic_cast<B2PolygonShape*>(copy.get());
  ASSERT_NE(q, nullptr);
  q->m_vertices[0].x = -5;
  EXPECT_EQ(p.m_vertices[0].x, -1.0);
  EXPECT_EQ(q->m_vertexCount, 4);

  B2CircleShape c(1.0);
  EXPECT_TRUE(B2Shape::testOverlap(c, at(0, 0), c, at(2, 0)));
  EXPECT_FALSE(B2Shape::testOverlap(c, at(0, 0), c, at(2.5, 0)));
  EXPECT_TRUE(B2Shape::testOverlap(p, at(0, 0), p, at(2.005, 0)));  // skins touch
  // The gap of 0.02 exceeds the two skins together, 0.01.
  EXPECT_FALSE(B2Shape::testOverlap(p, at(0, 0), p, at(2.02, 0)));
  EXPECT_TRUE(B2Shape::testOverlap(p, at(0, 0), c, at(1.5, 1.5, 0.0)));
  B2Shape bare;
  EXPECT_THROW(B2Shape::testOverlap(bare, at(0, 0), c, at(0, 0)), B2AssertionError);
}

TEST(EdgeShape, ConstructionBoxAndMass) {
  B2EdgeShape e(B2Vec2(0, 0), B2Vec2(2, 0));
  EXPECT_EQ(e.getLength(), 2.0);
  EXPECT_EQ(e.getDirectionVector().x, 1.0);
  EXPECT_EQ(e.getNormalVector().y, -1.0);
  // The core vertices are pulled in by 0.04 from both ends and shifted by 0.04 to the side
  // opposite the normal.
  EXPECT_DOUBLE_EQ(e.getCoreVertex1().x, 0.04);
  EXPECT_DOUBLE_EQ(e.getCoreVertex1().y, 0.04);
  EXPECT_DOUBLE_EQ(e.getCoreVertex2().x, 1.96);
  EXPECT_DOUBLE_EQ(e.getCoreVertex2().y, 0.04);
  // The first corner vector is the same object as the normal, so a write to one changes the other.
  EXPECT_EQ(&e.getCorner1Vector(), &e.getNormalVector());
  EXPECT_EQ(e.getCorner2Vector().y, 1.0);
  EXPECT_FALSE(e.corner1IsConvex());
  EXPECT_EQ(e.getNextEdge(), nullptr);
  EXPECT_EQ(e.m_radius, 0.005);

  B2AABB box;
  // Unlike a polygon's, these bounds leave out the skin radius.
  e.computeAABB(box, at(0, 0));
  EXPECT_EQ(box.lowerBound.x, 0.0);
  EXPECT_EQ(box.upperBound.x, 2.0);
  EXPECT_EQ(box.lowerBound.y, 0.0);
  EXPECT_EQ(box.upperBound.y, 0.0);

  B2MassData md;
  md.mass = 5;
  e.computeMass(md, 7.0);
  EXPECT_EQ(md.mass, 0.0);
  EXPECT_EQ(md.I, 0.0);
  EXPECT_EQ(md.center.x, 0.0);
  EXPECT_FALSE(e.testPoint(at(0, 0), B2Vec2(1, 0)));

  // Support works on the core vertices, hence 1.96 and not 2. On a tie it takes the second vertex,
  // where a polygon takes the first.
  B2Vec2& s = e.support(at(0, 0), 1, 0);
  EXPECT_DOUBLE_EQ(s.x, 1.96);
  EXPECT_DOUBLE_EQ(e.support(at(0, 0), 0, 1).x, 1.96);  // a tie takes the second
  B2Vec2 first = e.getFirstVertex(at(1, 1));
  EXPECT_DOUBLE_EQ(first.x, 1.04);

  // A zero-length edge can be constructed without an assertion, and rays miss it.
  B2EdgeShape zero(B2Vec2(1, 1), B2Vec2(1, 1));
  EXPECT_EQ(zero.getLength(), 0.0);
  B2RayCastOutput out;
  EXPECT_FALSE(zero.rayCast(out, B2RayCastInput(B2Vec2(0, 0), B2Vec2(2, 2)), at(0, 0)));
}

TEST(EdgeShape, OneSidedRayCastTable) {
  B2EdgeShape e(B2Vec2(0, 0), B2Vec2(2, 0));
  struct Case {
    B2Vec2 p1, p2;
    double maxFraction;
    bool hit;
    double fraction;
  };
  // The normal is (0, -1), so a ray hits when it travels upwards, against the normal. The crossing
  // at 0.5 lies beyond a maximum fraction of 0.4.
  const Case cases[] = {
      {{1, -1}, {1, 1}, 1.0, true, 0.5}, {{1, 1}, {1, -1}, 1.0, false, 0},    // from the back
      {{3, -1}, {3, 1}, 1.0, false, 0},                                       // past the end
      {{2, -1}, {2, 1}, 1.0, true, 0.5},                                      // through the end point
      {{1, -1}, {1, 1}, 0.4, false, 0},  {{-1, -1}, {3, -1}, 1.0, false, 0},  // parallel
  };
  for (const auto& k : cases) {
    B2RayCastOutput out;
    ASSERT_EQ(e.rayCast(out, B2RayCastInput(k.p1, k.p2, k.maxFraction), at(0, 0)), k.hit) << k.p1.x;
    if (!k.hit) continue;
    EXPECT_EQ(out.fraction, k.fraction);
    EXPECT_EQ(out.normal.x, 0.0);
    EXPECT_EQ(out.normal.y, -1.0);
  }
}

TEST(EdgeShape, SubmergedSharedVerticesAndCopy) {
  B2EdgeShape e(B2Vec2(0, 0), B2Vec2(2, 0));
  B2Vec2 c;
  // The result is that of the triangle (0, 0), (2, 0), (0, 1), whose third corner is the normal
  // times the offset.
  EXPECT_DOUBLE_EQ(e.computeSubmergedArea(B2Vec2(0, 1), 1, at(0, 0), c), 1.0);
  EXPECT_DOUBLE_EQ(c.x, 2.0 / 3.0);
  EXPECT_DOUBLE_EQ(c.y, 1.0 / 3.0);
  c.set(9, 9);
  EXPECT_EQ(e.computeSubmergedArea(B2Vec2(0, 1), -1, at(0, 0), c), 0.0);
  EXPECT_EQ(c.x, 9.0);

  auto p0 = std::make_shared<B2Vec2>(0, 0);
  auto p1 = std::make_shared<B2Vec2>(1, 0);
  auto p2 = std::make_shared<B2Vec2>(1, 1);
  // Neighbouring edges hold the same vertex object, so moving p1 moves the end of one and the
  // start of the other.
  B2EdgeShape a(p0, p1), b(p1, p2);
  p1->x = 5;
  EXPECT_EQ(a.getVertex2().x, 5.0);
  EXPECT_EQ(b.getVertex1().x, 5.0);

  a.m_v0->set(-1, -1);
  a.m_v3->set(3, 3);
  a.m_hasVertex0 = true;
  a.m_hasVertex3 = true;
  a.m_radius = 0.25;
  auto copy = a.copy();
  auto* ac = dynamic_cast<B2EdgeShape*>(copy.get());
  ASSERT_NE(ac, nullptr);
  // The copy shares the main vertex with its source but gets its own m_v0, equal in value and
  // separate in storage.
  EXPECT_EQ(ac->m_v1, a.m_v1);
  EXPECT_NE(ac->m_v0, a.m_v0);
  EXPECT_EQ(ac->m_v0->x, -1.0);
  EXPECT_EQ(ac->m_v3->y, 3.0);
  EXPECT_TRUE(ac->m_hasVertex0);
  EXPECT_TRUE(ac->m_hasVertex3);
  EXPECT_EQ(ac->m_radius, 0.25);
  EXPECT_EQ(ac->getPrevEdge(), nullptr);

  a.setNextEdge(&b, p2, std::make_shared<B2Vec2>(0, 1), true);
  EXPECT_EQ(a.getNextEdge(), &b);
  EXPECT_TRUE(a.corner2IsConvex());
  // The edge adopts the passed core vertex itself, so it stays shared with the caller.
  EXPECT_EQ(&a.getCoreVertex2(), p2.get());
}
