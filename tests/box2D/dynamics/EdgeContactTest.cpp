// The edge colliders on their own: feature regions, ghost vertices, ids and
// the polygon-edge side choice.

#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsKit.h"
#include "box2D/dynamics/contacts/B2EdgeAndCircleContact.h"
#include "box2D/dynamics/contacts/B2PolyAndEdgeContact.h"

using namespace kit;
using box2D::collision::B2ContactID;
using box2D::collision::B2Manifold;
using box2D::common::math::B2Transform;
using box2D::dynamics::contacts::B2EdgeAndCircleContact;
using box2D::dynamics::contacts::B2PolyAndEdgeContact;
using box2D::dynamics::contacts::ClipVertex;

namespace {

B2Transform at(double x, double y) {
  B2Transform t;
  t.setIdentity();
  t.position.set(x, y);
  return t;
}

B2EdgeShape edge(double x1, double x2, bool prev = false, bool next = false, double prevY = 0.0, double nextY = 0.0) {
  B2EdgeShape e(B2Vec2(x1, 0), B2Vec2(x2, 0));
  if (prev) {
    e.m_v0->set(x1 - 1.0, prevY);
    e.m_hasVertex0 = true;
  }
  if (next) {
    e.m_v3->set(x2 + 1.0, nextY);
    e.m_hasVertex3 = true;
  }
  e.m_radius = 0.0;
  return e;
}

struct CircleCase {
  double x, y;
  bool prev, next;
  int points, type, indexA, typeA;
};

class EdgeCircle : public ::testing::TestWithParam<CircleCase> {};

TEST_P(EdgeCircle, FeatureRegions) {
  const CircleCase c = GetParam();
  B2EdgeAndCircleContact contact;
  B2Manifold m;
  B2EdgeShape e = edge(0, 1, c.prev, c.next);
  B2CircleShape circle(0.5);
  contact.b2CollideEdgeAndCircle(m, e, at(0, 0), circle, at(c.x, c.y));
  ASSERT_EQ(m.m_pointCount, c.points);
  if (c.points == 0) return;
  EXPECT_EQ(m.m_type, c.type);
  EXPECT_EQ(m.m_points[0].m_id.indexA, c.indexA);
  EXPECT_EQ(m.m_points[0].m_id.typeA, c.typeA);
  EXPECT_EQ(m.m_points[0].m_id.typeB, B2ContactID::VERTEX);
  EXPECT_EQ(m.m_points[0].m_id.get_key(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, EdgeCircle,
    ::testing::Values(CircleCase{0.5, -0.4, false, false, 1, B2Manifold::e_faceA, 0, B2ContactID::FACE},
                      CircleCase{0.0, -0.4, false, false, 1, B2Manifold::e_circles, 0, B2ContactID::VERTEX},
                      CircleCase{1.0, -0.4, false, false, 1, B2Manifold::e_circles, 1, B2ContactID::VERTEX},
                      CircleCase{-0.3, -0.3, false, false, 1, B2Manifold::e_circles, 0, B2ContactID::VERTEX},
                      // Within the previous edge's span: left to that edge.
                      CircleCase{-0.3, -0.3, true, false, 0, 0, 0, 0}, CircleCase{1.3, -0.3, false, true, 0, 0, 0, 0},
                      // Exactly at the combined radius still touches.
                      CircleCase{0.5, -0.5, false, false, 1, B2Manifold::e_faceA, 0, B2ContactID::FACE},
                      CircleCase{0.5, -0.5000001, false, false, 0, 0, 0, 0}));

TEST(EdgeCircle, FaceNormalPointsTowardsTheCircle) {
  B2EdgeAndCircleContact contact;
  B2Manifold m;
  B2EdgeShape e = edge(0, 1);
  B2CircleShape circle(0.5);
  for (double side : {-1.0, 1.0, 0.0}) {
    contact.b2CollideEdgeAndCircle(m, e, at(0, 0), circle, at(0.5, 0.3 * side));
    ASSERT_EQ(m.m_pointCount, 1);
    // On the line itself the normal is (-e.y, e.x) = (0, 1).
    EXPECT_EQ(m.m_localPlaneNormal.y, side == 0.0 ? 1.0 : side);
    EXPECT_EQ(m.m_localPlaneNormal.x, 0.0);
  }
}

TEST(PolyEdge, FlatBoxOnAnIsolatedEdgeGetsTwoFacePoints) {
  B2PolyAndEdgeContact contact;
  B2Manifold m;
  B2EdgeShape e = edge(-2, 2);
  B2PolygonShape box;
  box.setAsBox(0.5, 0.5);
  contact.b2CollidePolyAndEdge(m, e, at(0, 0), box, at(0, -0.51));
  ASSERT_EQ(m.m_pointCount, 2);
  EXPECT_EQ(m.m_type, B2Manifold::e_faceA);
  // The edge's outward normal (d.y, -d.x) is (0, -1): the box is in front.
  EXPECT_TRUE(contact.m_front);
  EXPECT_EQ(m.m_localPlaneNormal.x, 0.0);
  EXPECT_EQ(m.m_localPlaneNormal.y, -1.0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(m.m_points[i].m_id.typeA, B2ContactID::FACE);
    EXPECT_EQ(m.m_points[i].m_id.typeB, B2ContactID::VERTEX);
    EXPECT_EQ(m.m_points[i].m_id.get_key(), 0);
    // Face A points are in the box's frame: its bottom corners.
    EXPECT_NEAR(m.m_points[i].m_localPoint.y, 0.5, 1e-12);
  }
  EXPECT_EQ(contact.m_radius, 0.02);
}

TEST(PolyEdge, CentroidOnTheLineOfAnIsolatedEdgeIsFront) {
  B2PolyAndEdgeContact contact;
  B2Manifold m;
  B2EdgeShape e = edge(-2, 2);
  B2PolygonShape box;
  box.setAsBox(0.5, 0.5);
  contact.b2CollidePolyAndEdge(m, e, at(0, 0), box, at(0, 0));
  EXPECT_TRUE(contact.m_front);
}

TEST(PolyEdge, ResetPutsTheEdgeFirstAndChecksTypes) {
  auto w = makeWorld();
  B2Body* a = body(*w, B2Body::b2_dynamicBody, 0, 0);
  B2Fixture* poly = boxFixture(a, 0.5, 0.5);
  B2Fixture* circ = circleFixture(a, 0.5);
  B2PolyAndEdgeContact contact;
  EXPECT_THROW(contact.reset(poly, circ), box2D::common::B2AssertionError);
}

TEST(PolyEdge, ClipKeepsPointsOnTheLineAndDropsHalfSegments) {
  B2PolyAndEdgeContact::ClipVertices in, out;
  in[0].v.set(0, 0);
  in[1].v.set(2, 0);
  in[0].id.indexB = 3;
  // Line x <= 1: one point kept, one made at the crossing.
  int n = B2PolyAndEdgeContact::clipSegmentToLine(out, in, B2Vec2(1, 0), 1.0, 7);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(out[1].v.x, 1.0);
  EXPECT_EQ(out[1].id.indexA, 7);
  EXPECT_EQ(out[1].id.indexB, 3);
  EXPECT_EQ(out[1].id.typeA, B2ContactID::VERTEX);
  EXPECT_EQ(out[1].id.typeB, B2ContactID::FACE);
  // Line x <= 0: the end on the line stays, the other is outside, no
  // crossing: one point.
  n = B2PolyAndEdgeContact::clipSegmentToLine(out, in, B2Vec2(1, 0), 0.0, 7);
  EXPECT_EQ(n, 1);
}

TEST(PolyEdge, StraightJointCountsConvexBeforeAndNotAfter) {
  // A box resting across the joint of two flat edges: each edge gives face
  // contacts and neither pushes the box sideways.
  B2PolyAndEdgeContact contact;
  B2Manifold m;
  B2PolygonShape box;
  box.setAsBox(0.5, 0.5);
  for (double x : {0.5, 1.4}) {
    B2EdgeShape e = edge(0, 1, true, true);
    contact.b2CollidePolyAndEdge(m, e, at(0, 0), box, at(x, -0.51));
    ASSERT_GT(m.m_pointCount, 0) << x;
    EXPECT_EQ(m.m_type, B2Manifold::e_faceA) << x;
    EXPECT_EQ(m.m_localPlaneNormal.x, 0.0) << x;
  }
}

}  // namespace
