/*
 * Checks the geometry value types with numbers worked out by hand: the order in which transforms
 * combine, inversion, and how rectangles treat edges and emptiness.
 */
#include <gtest/gtest.h>

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

using namespace platform::geom;

TEST(Matrix, ConcatAppliesTheArgumentAfterThis) {
  Matrix m(2, 0, 0, 3, 5, 7);           // scale then move
  m.concat(Matrix(0, 1, -1, 0, 0, 0));  // then turn 90 degrees
  // (1, 1) -> (7, 10) -> (-10, 7)
  Point p = m.transformPoint({1, 1});
  EXPECT_DOUBLE_EQ(p.x, -10);
  EXPECT_DOUBLE_EQ(p.y, 7);
}

TEST(Matrix, InvertUndoesTheTransformAndSingularCollapses) {
  Matrix m(2, 0, 0, 4, 10, -8);
  m.invert();
  EXPECT_EQ(m, Matrix(0.5, 0, 0, 0.25, -5, 2));
  // With no inverse, the scale terms become 0 and the translation is negated, so any point lands
  // on (-3, -4).
  Matrix s(1, 2, 2, 4, 3, 4);  // determinant 0
  s.invert();
  EXPECT_EQ(s, Matrix(0, 0, 0, 0, -3, -4));
}

TEST(Matrix, TransformRectGivesAxisAlignedBounds) {
  Matrix m;
  m.rotate(3.141592653589793 / 2);
  // (x, y) goes to (-y, x), so x spans -2 to 0 and y 0 to 4, within rounding of the sine and
  // cosine.
  Rectangle r = m.transformRect({0, 0, 4, 2});
  EXPECT_NEAR(r.x, -2, 1e-12);
  EXPECT_NEAR(r.y, 0, 1e-12);
  EXPECT_NEAR(r.width, 2, 1e-12);
  EXPECT_NEAR(r.height, 4, 1e-12);
}

TEST(Rectangle, IntersectionUnionAndContains) {
  Rectangle a(0, 0, 10, 10), b(5, 5, 10, 10);
  EXPECT_EQ(a.intersection(b), Rectangle(5, 5, 5, 5));
  EXPECT_EQ(a.unionWith(b), Rectangle(0, 0, 15, 15));
  EXPECT_TRUE(a.contains(0, 0));
  EXPECT_FALSE(a.contains(10, 5));  // right edge is outside
  EXPECT_TRUE(a.intersection(Rectangle(10, 0, 5, 5)).isEmpty());
  // An empty rectangle adds nothing; taken as a point at the origin it would stretch the union to
  // (0, 0, 15, 15).
  EXPECT_EQ(Rectangle().unionWith(b), b);
}

TEST(ColorTransform, ConcatAndColor) {
  ColorTransform outer(0.5, 1, 1, 1, 10, 0, 0, 0);
  ColorTransform inner(2, 1, 1, 0.5, 4, 0, 0, 0);
  outer.concat(inner);  // red: (r * 2 + 4) * 0.5 + 10 = r + 12
  EXPECT_DOUBLE_EQ(outer.redMultiplier, 1);
  EXPECT_DOUBLE_EQ(outer.redOffset, 12);
  EXPECT_DOUBLE_EQ(outer.alphaMultiplier, 0.5);
  ColorTransform c;
  c.setColor(0x336699);
  EXPECT_EQ(c.getColor(), 0x336699u);
  EXPECT_EQ(c.redMultiplier, 0);
}
