#include <gtest/gtest.h>

#include <cmath>

#include "box2D/collision/B2Collision.h"
#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2PolygonShape.h"

using namespace box2D::collision;
using namespace box2D::collision::shapes;
using box2D::common::math::B2Transform;
using box2D::common::math::B2Vec2;

namespace {
B2Transform at(double x, double y, double angle = 0.0) {
  B2Transform t;
  t.position.set(x, y);
  t.R.set(angle);
  return t;
}
int32_t key(int ref, int inc, int vert, int flip) { return ref | inc << 8 | vert << 16 | flip << 24; }
}  // namespace

TEST(CollideCircles, TouchingCountsAndSameCentre) {
  B2CircleShape a(1.0), b(2.0);
  b.m_p.set(0.5, 0);
  B2Manifold m;
  m.m_points[0].m_id.set_key(99);
  B2Collision::collideCircles(m, a, at(0, 0), b, at(2.5, 0));  // centres 3 apart
  EXPECT_EQ(m.m_pointCount, 1);
  EXPECT_EQ(m.m_type, B2Manifold::e_circles);
  EXPECT_EQ(m.m_localPoint.x, 0.0);
  EXPECT_EQ(m.m_points[0].m_localPoint.x, 0.5);
  EXPECT_EQ(m.m_points[0].m_id.get_key(), 0);

  B2Collision::collideCircles(m, a, at(0, 0), b, at(2.5000001, 0));
  EXPECT_EQ(m.m_pointCount, 0);

  B2CircleShape c(1.0);
  m.m_localPlaneNormal.set(4, 4);
  B2Collision::collideCircles(m, a, at(1, 1), c, at(1, 1));
  EXPECT_EQ(m.m_pointCount, 1);
  EXPECT_EQ(m.m_localPlaneNormal.x, 0.0);
  EXPECT_EQ(m.m_localPlaneNormal.y, 0.0);
}

TEST(CollidePolygonAndCircle, RegionsTable) {
  B2PolygonShape box;
  box.setAsBox(1, 1);
  B2CircleShape circle(0.5);
  const double r = 0.505;
  struct Case {
    double cx, cy;
    int points;
    B2Vec2 normal, localPoint;
  };
  const Case cases[] = {
      {0, 1.2, 1, {0, 1}, {0, 1}},                              // face region
      {0, 0.5, 1, {0, 1}, {0, 1}},                              // centre inside, deepest face 2
      {0, 0, 1, {0, -1}, {0, -1}},                              // all faces equal: lowest index
      {0, 1, 1, {0, 1}, {0, 1}},                                // centre on the face: inside branch
      {1.3, 1.3, 1, {std::sqrt(0.5), std::sqrt(0.5)}, {1, 1}},  // corner e2
      {-1.3, -1.3, 1, {-std::sqrt(0.5), -std::sqrt(0.5)}, {-1, -1}},
      {1.4, 1.4, 0, {}, {}},         // past the corner by more than the radius
      {0, 1 + r + 1e-9, 0, {}, {}},  // beyond a face
      {3, 0, 0, {}, {}},
  };
  for (const auto& c : cases) {
    B2Manifold m;
    B2Collision::collidePolygonAndCircle(m, box, at(0, 0), circle, at(c.cx, c.cy));
    ASSERT_EQ(m.m_pointCount, c.points) << c.cx << "," << c.cy;
    if (!c.points) continue;
    EXPECT_EQ(m.m_type, B2Manifold::e_faceA);
    EXPECT_NEAR(m.m_localPlaneNormal.x, c.normal.x, 1e-15);
    EXPECT_NEAR(m.m_localPlaneNormal.y, c.normal.y, 1e-15);
    EXPECT_EQ(m.m_localPoint.x, c.localPoint.x);
    EXPECT_EQ(m.m_localPoint.y, c.localPoint.y);
    EXPECT_EQ(m.m_points[0].m_id.get_key(), 0);
  }

  // In a moved and rotated polygon frame the manifold stays local.
  B2Manifold m;
  B2Collision::collidePolygonAndCircle(m, box, at(5, 5, M_PI / 2), circle, at(5, 6.2));
  ASSERT_EQ(m.m_pointCount, 1);
  // A quarter turn maps local +x to world up: face 1.
  EXPECT_NEAR(m.m_localPlaneNormal.x, 1.0, 1e-15);
  EXPECT_NEAR(m.m_localPlaneNormal.y, 0.0, 1e-15);
  EXPECT_NEAR(m.m_localPoint.x, 1.0, 1e-15);
}

TEST(CollidePolygons, BoxOnBoxTwoPointsWithFeatureIds) {
  B2PolygonShape a, b;
  a.setAsBox(1, 1);
  b.setAsBox(1, 1);
  B2Manifold m;
  B2Collision::collidePolygons(m, a, at(0, 0), b, at(0, 1.9));
  ASSERT_EQ(m.m_pointCount, 2);
  EXPECT_EQ(m.m_type, B2Manifold::e_faceA);
  EXPECT_EQ(m.m_localPlaneNormal.x, 0.0);
  EXPECT_EQ(m.m_localPlaneNormal.y, 1.0);
  EXPECT_EQ(m.m_localPoint.x, 0.0);
  EXPECT_EQ(m.m_localPoint.y, 1.0);
  // Points are B's incident vertices 0 and 1, in B's frame.
  EXPECT_NEAR(m.m_points[0].m_localPoint.x, -1.0, 1e-12);
  EXPECT_NEAR(m.m_points[0].m_localPoint.y, -1.0, 1e-12);
  EXPECT_NEAR(m.m_points[1].m_localPoint.x, 1.0, 1e-12);
  EXPECT_NEAR(m.m_points[1].m_localPoint.y, -1.0, 1e-12);
  EXPECT_EQ(m.m_points[0].m_id.get_key(), key(2, 0, 0, 0));
  EXPECT_EQ(m.m_points[1].m_id.get_key(), key(2, 1, 1, 0));

  B2Collision::collidePolygons(m, a, at(0, 0), b, at(0, 2.02));  // 0.02 apart > 0.01 skins
  EXPECT_EQ(m.m_pointCount, 0);
  B2Collision::collidePolygons(m, a, at(0, 0), b, at(0, 2.005));  // within the skins
  EXPECT_EQ(m.m_pointCount, 2);
}

TEST(CollidePolygons, OneShapeTwiceAndPointsSetAgain) {
  // One shape object on both sides: the same contact as with a copy.
  B2PolygonShape a;
  a.setAsBox(1, 1);
  B2Manifold m;
  B2Collision::collidePolygons(m, a, at(0, 0), a, at(0, 1.9));
  ASSERT_EQ(m.m_pointCount, 2);
  EXPECT_EQ(m.m_type, B2Manifold::e_faceA);
  EXPECT_EQ(m.m_localPoint.y, 1.0);
  EXPECT_NEAR(m.m_points[0].m_localPoint.y, -1.0, 1e-12);
  B2Collision::collidePolygons(m, a, at(0, 0), a, at(0, 2.5));  // 0.5 apart
  EXPECT_EQ(m.m_pointCount, 0);

  // New points at the very same transforms: the contact follows them.
  B2PolygonShape b;
  b.setAsBox(1, 1);
  B2Collision::collidePolygons(m, a, at(0, 0), b, at(0, 1.9));
  ASSERT_EQ(m.m_pointCount, 2);
  b.setAsBox(1, 0.5);  // B's bottom now at 1.4: 0.4 above A
  B2Collision::collidePolygons(m, a, at(0, 0), b, at(0, 1.9));
  EXPECT_EQ(m.m_pointCount, 0);
  a.setAsBox(1, 1.5);  // A's top now at 1.5: 0.1 into B
  B2Collision::collidePolygons(m, a, at(0, 0), b, at(0, 1.9));
  ASSERT_EQ(m.m_pointCount, 2);
  EXPECT_EQ(m.m_localPoint.y, 1.5);
  EXPECT_NEAR(m.m_points[0].m_localPoint.y, -0.5, 1e-12);
}

TEST(CollidePolygons, ClippedPointsTakeTheCutEndsId) {
  // B is offset sideways, so its incident edge is clipped at A's side.
  B2PolygonShape a, b;
  a.setAsBox(1, 1);
  b.setAsBox(1, 1);
  B2Manifold m;
  B2Collision::collidePolygons(m, a, at(0, 0), b, at(1.5, 1.9));
  ASSERT_EQ(m.m_pointCount, 2);
  EXPECT_EQ(m.m_type, B2Manifold::e_faceA);
  // Reference edge 2 of A runs from (1, 1) to (-1, 1); B's incident edge from
  // (0.5, 0.9) to (2.5, 0.9). The kept end (vertex 0) comes first, then the
  // cut at x = 1.01 carrying the id of the end beyond the side (vertex 1).
  EXPECT_NEAR(m.m_points[0].m_localPoint.x, -1.0, 1e-12);
  EXPECT_NEAR(m.m_points[1].m_localPoint.x, 1.01 - 1.5, 1e-12);
  EXPECT_EQ(m.m_points[0].m_id.get_key(), key(2, 0, 0, 0));
  EXPECT_EQ(m.m_points[1].m_id.get_key(), key(2, 1, 1, 0));
}

TEST(CollidePolygons, SecondPolygonAsReferenceFlipsIds) {
  // A tilted box whose lowest corner (local vertex 0) dips 0.1 into B's top face.
  B2PolygonShape a, b;
  a.setAsBox(1, 1);
  b.setAsBox(1, 1);
  const double angle = 0.6;
  const double lowestY = -std::sin(angle) - std::cos(angle);
  B2Manifold m;
  B2Collision::collidePolygons(m, a, at(0, 0, angle), b, at(0, lowestY + 0.1 - 1.0));
  EXPECT_EQ(m.m_type, B2Manifold::e_faceB);
  ASSERT_EQ(m.m_pointCount, 1);  // the clipped far point lies outside the skins
  EXPECT_NEAR(m.m_localPlaneNormal.x, 0.0, 1e-15);
  EXPECT_NEAR(m.m_localPlaneNormal.y, 1.0, 1e-15);
  EXPECT_NEAR(m.m_localPoint.x, 0.0, 1e-15);
  EXPECT_NEAR(m.m_localPoint.y, 1.0, 1e-15);
  EXPECT_NEAR(m.m_points[0].m_localPoint.x, -1.0, 1e-12);  // A's frame
  EXPECT_NEAR(m.m_points[0].m_localPoint.y, -1.0, 1e-12);
  EXPECT_EQ(m.m_points[0].m_id.features.get_flip(), 1);
  EXPECT_EQ(m.m_points[0].m_id.get_key(), key(2, 0, 0, 1));
}

TEST(FindIncidentEdge, SetsTheFeatureBytesAndKeepsTheFlipByte) {
  // B rests on A's top face (edge 2); B's bottom face (edge 0) is incident.
  B2PolygonShape a, b;
  a.setAsBox(1, 1);
  b.setAsBox(1, 1);
  ClipVertices c;
  c[0].key = key(7, 7, 7, 1);
  c[1].key = key(7, 7, 7, 0);
  B2Collision::findIncidentEdge(c, a, at(0, 0), 2, b, at(0.5, 1.9));
  EXPECT_EQ(c[0].key, key(2, 0, 0, 1));
  EXPECT_EQ(c[1].key, key(2, 1, 1, 0));
  EXPECT_EQ(c[0].v.x, -0.5);
  EXPECT_EQ(c[1].v.x, 1.5);
}

TEST(ClipSegmentToLine, KeepsEndsInOrderAndAddsTheCut) {
  ClipVertices in;
  in[0].v.set(0, 0);
  in[0].key = 10;
  in[1].v.set(4, 0);
  in[1].key = 20;
  ClipVertices out;
  EXPECT_EQ(B2Collision::clipSegmentToLine(out, in, B2Vec2(1, 0), 1.0), 2);
  EXPECT_EQ(out[0].v.x, 0.0);
  EXPECT_EQ(out[0].key, 10);
  EXPECT_EQ(out[1].v.x, 1.0);
  EXPECT_EQ(out[1].key, 20);
  EXPECT_EQ(B2Collision::clipSegmentToLine(out, in, B2Vec2(-1, 0), -5.0), 0);
  EXPECT_EQ(B2Collision::clipSegmentToLine(out, in, B2Vec2(1, 0), 5.0), 2);
  EXPECT_EQ(out[1].v.x, 4.0);
}
