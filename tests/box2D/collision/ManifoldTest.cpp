/*
 * Checks the contact data that passes from collision detection to the solver. The contact id tests
 * cover the packing of four feature values into one 32-bit key, and what copying, setting and
 * resetting carry over. The manifold tests fill a manifold by hand and copy it, or turn it into a
 * world normal and world points with two transforms and two radii. Expected values are worked out
 * by hand, so exact comparison is used where the arithmetic is exact and a small tolerance where a
 * rotation rounds.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "box2D/collision/B2Manifold.h"
#include "box2D/collision/B2WorldManifold.h"
#include "box2D/common/math/B2Math.h"

using namespace box2D::collision;
using box2D::common::math::B2Transform;
using box2D::common::math::B2Vec2;

TEST(ContactID, KeyPacksFourFeatureBytes) {
  B2ContactID id;
  id.set_key(0x04030201);
  EXPECT_EQ(id.features.get_referenceEdge(), 1);
  EXPECT_EQ(id.features.get_incidentEdge(), 2);
  EXPECT_EQ(id.features.get_incidentVertex(), 3);
  EXPECT_EQ(id.features.get_flip(), 4);
  EXPECT_EQ(id.get_key(), 0x04030201);

  // 511 is 0x1FF, wider than a byte. The feature keeps the full value, but the key takes its low
  // eight bits, FF, so the neighbouring bytes 01, 03 and 04 stay intact.
  id.features.set_incidentEdge(511);
  EXPECT_EQ(id.features.get_incidentEdge(), 511);
  EXPECT_EQ(id.get_key(), 0x0403FF01);
  EXPECT_EQ(id.features.get_referenceEdge(), 1);
  EXPECT_EQ(id.features.get_flip(), 4);

  id.set_key(-1);
  EXPECT_EQ(id.features.get_referenceEdge(), 255);
  EXPECT_EQ(id.features.get_flip(), 255);

  // The flip value fills the top byte: 1 shifted by 24 is 16777216, and 0x80 lands on the sign
  // bit, which makes the signed key INT32_MIN.
  B2ContactID f;
  f.features.set_flip(1);
  EXPECT_EQ(f.get_key(), 16777216);
  f.features.set_flip(0x80);
  EXPECT_EQ(f.get_key(), INT32_MIN);
}

TEST(ContactID, IndicesAreIndependentOfTheKey) {
  B2ContactID id;
  id.set_key(0x0102);
  // The index fields lie outside the key. Neither copy() nor set() carries them: the copy starts
  // at 0 and the target keeps its own 9.
  id.indexA = 5;
  EXPECT_EQ(id.get_key(), 0x0102);
  B2ContactID c = id.copy();
  EXPECT_EQ(c.indexA, 0);
  EXPECT_EQ(c.get_key(), 0x0102);
  c.features.set_referenceEdge(7);  // the copy's features write the copy's key
  EXPECT_EQ(c.get_key(), 0x0107);
  EXPECT_EQ(id.get_key(), 0x0102);
  B2ContactID target;
  target.indexA = 9;
  target.set(id);
  EXPECT_EQ(target.indexA, 9);
  EXPECT_EQ(target.features.get_incidentEdge(), 1);

  B2ManifoldPoint p;
  p.m_id.typeA = B2ContactID::FACE;
  p.m_id.set_key(77);
  p.m_normalImpulse = 3;
  // Resetting a point clears the key and the impulse but leaves the type fields of its id alone.
  p.reset();
  EXPECT_EQ(p.m_id.typeA, B2ContactID::FACE);
  EXPECT_EQ(p.m_id.get_key(), 0);
  EXPECT_EQ(p.m_normalImpulse, 0.0);
}

TEST(Manifold, SetCopiesEveryPointWhateverTheCount) {
  B2Manifold src;
  // With a count of zero, slot 1 is formally unused, yet it must still be copied.
  src.m_pointCount = 0;
  src.m_points[1].m_localPoint.set(3, 4);
  src.m_points[1].m_tangentImpulse = 2;
  src.m_points[1].m_id.set_key(9);
  src.m_type = B2Manifold::e_faceB;
  B2Manifold dst = src.copy();
  EXPECT_EQ(dst.m_points[1].m_localPoint.y, 4.0);
  EXPECT_EQ(dst.m_points[1].m_tangentImpulse, 2.0);
  EXPECT_EQ(dst.m_points[1].m_id.get_key(), 9);
  EXPECT_EQ(dst.m_type, B2Manifold::e_faceB);
  src.m_points[1].m_localPoint.x = 100;
  EXPECT_EQ(dst.m_points[1].m_localPoint.x, 3.0);
  dst.reset();
  EXPECT_EQ(dst.m_type, 0);
  EXPECT_EQ(dst.m_points[1].m_id.get_key(), 0);
}

namespace {
B2Transform identity() {
  B2Transform t;
  t.setIdentity();
  return t;
}
}  // namespace

TEST(WorldManifold, InitializeByType) {
  B2Transform id = identity();
  struct Case {
    int32_t type;
    B2Vec2 localPoint, planeNormal, point0;
    double rA, rB;
    B2Vec2 normal, world0;
  };
  // In the first row the circle surfaces facing each other are at x = 1 and x = 2, so the contact
  // is midway at 1.5. Coincident centres have no direction between them and fall back to the
  // normal (1, 0). For face B the normal is reversed, and an unknown type leaves zeros.
  const Case cases[] = {
      {B2Manifold::e_circles, {0, 0}, {0, 0}, {3, 0}, 1, 1, {1, 0}, {1.5, 0}},
      {B2Manifold::e_circles, {0, 0}, {0, 0}, {0, 0}, 1, 0.5, {1, 0}, {0.25, 0}},
      {B2Manifold::e_faceA, {0, 0}, {0, 1}, {0, -0.1}, 0, 0, {0, 1}, {0, -0.05}},
      {B2Manifold::e_faceB, {0, 0}, {0, 1}, {0, -0.1}, 0, 0, {0, -1}, {0, -0.05}},
      {0, {0, 0}, {0, 1}, {0, -0.1}, 0, 0, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    B2Manifold m;
    m.m_type = c.type;
    m.m_pointCount = 1;
    m.m_localPoint = c.localPoint;
    m.m_localPlaneNormal = c.planeNormal;
    m.m_points[0].m_localPoint = c.point0;
    B2WorldManifold wm;
    // Stale values in the second slot must be gone after a manifold with one point is converted.
    wm.m_points[1].set(8, 8);
    wm.initialize(m, id, c.rA, id, c.rB);
    EXPECT_EQ(wm.m_normal.x, c.normal.x) << c.type;
    EXPECT_EQ(wm.m_normal.y, c.normal.y) << c.type;
    EXPECT_DOUBLE_EQ(wm.m_points[0].x, c.world0.x) << c.type;
    EXPECT_DOUBLE_EQ(wm.m_points[0].y, c.world0.y) << c.type;
    EXPECT_EQ(wm.m_points[1].x, 0.0);
  }

  B2Manifold empty;
  B2WorldManifold wm;
  wm.m_normal.set(5, 6);
  // A manifold without points returns early, so the old normal survives.
  wm.initialize(empty, id, 1, id, 1);
  EXPECT_EQ(wm.m_normal.x, 5.0);

  // Rotated and moved frames: B's point is placed by B's transform.
  B2Manifold m;
  m.m_type = B2Manifold::e_faceA;
  m.m_pointCount = 2;
  m.m_localPlaneNormal.set(1, 0);
  m.m_localPoint.set(1, 0);
  m.m_points[0].m_localPoint.set(0, 0);
  m.m_points[1].m_localPoint.set(0, 1);
  B2Transform xfA;
  xfA.position.set(0, 0);
  xfA.R.set(M_PI / 2);  // plane normal becomes (0, 1), plane point (0, 1)
  B2Transform xfB = identity();
  xfB.position.set(2, 0.5);
  // Each result is midway between the two skinned surfaces. For the first point, A's surface is at
  // y = 1 + 0.25 and B's at 0.5 - 0.25, which averages to 0.75.
  wm.initialize(m, xfA, 0.25, xfB, 0.25);
  EXPECT_NEAR(wm.m_normal.x, 0.0, 1e-15);
  EXPECT_NEAR(wm.m_normal.y, 1.0, 1e-15);
  // clip (2, 0.5): s = 0.5*(0.25 - (-0.5) - 0.25) = 0.25 -> (2, 0.75)
  EXPECT_NEAR(wm.m_points[0].x, 2.0, 1e-15);
  EXPECT_NEAR(wm.m_points[0].y, 0.75, 1e-15);
  // clip (2, 1.5): s = 0.5*(0.25 - 0.5 - 0.25) = -0.25 -> (2, 1.25)
  EXPECT_NEAR(wm.m_points[1].x, 2.0, 1e-15);
  EXPECT_NEAR(wm.m_points[1].y, 1.25, 1e-15);
}
