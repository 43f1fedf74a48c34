// World queries, ray casts and debug drawing.

#include <gtest/gtest.h>

#include <sstream>

#include "PhysicsKit.h"
#include "box2D/dynamics/B2DebugDraw.h"

using namespace kit;

namespace {

// Checks what a world reports to a caller who asks about it: fixtures found by box, point and
// shape queries, ray cast hits, and the calls it makes while drawing itself. Query and ray tests
// place static bodies with the kit helpers, pass a callback and compare the collected fixtures or
// counts. The callback's return value steers the search, so several tests depend on it. Drawing
// tests attach a recording canvas to a B2DebugDraw and compare the recorded text call by call, so
// the order and number format of the calls matter.
TEST(Query, EmptyWorldReportsNothing) {
  auto w = makeWorld();
  int calls = 0;
  B2AABB box;
  box.lowerBound.set(-100, -100);
  box.upperBound.set(100, 100);
  w->queryAABB([&](B2Fixture*) { return ++calls, true; }, box);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(w->rayCastAll(B2Vec2(-10, 0), B2Vec2(10, 0)).empty());
  EXPECT_EQ(w->rayCastOne(B2Vec2(-10, 0), B2Vec2(10, 0)), nullptr);
}

TEST(Query, BoxPointAndShapeQueries) {
  auto w = makeWorld(0, 0);
  B2Body* a = box(*w, B2Body::b2_staticBody, 0, 0, 1, 1);
  B2Body* b = box(*w, B2Body::b2_staticBody, 5, 0, 1, 1);
  B2Body* e = body(*w, B2Body::b2_staticBody, 0, 5);
  B2EdgeShape edge(B2Vec2(-1, 0), B2Vec2(1, 0));
  e->createFixture2(edge);
  std::vector<B2Fixture*> found;
  auto collect = [&](B2Fixture* f) {
    found.push_back(f);
    return true;
  };
  B2AABB q;
  q.lowerBound.set(1.05, -0.5);  // just outside a's shape, inside its fat box
  q.upperBound.set(1.08, 0.5);
  w->queryAABB(collect, q);
  EXPECT_EQ(found, std::vector<B2Fixture*>{a->getFixtureList()});
  found.clear();
  q.lowerBound.set(-10, -10);
  q.upperBound.set(10, 10);
  int calls = 0;
  // Three fixtures overlap this box, but returning false ends the query after the first one, so
  // the count stays at 1.
  w->queryAABB([&](B2Fixture*) { return ++calls, false; }, q);
  EXPECT_EQ(calls, 1);
  // Points: the exact test decides; edges never contain a point.
  w->queryPoint(collect, B2Vec2(1.004, 0));
  // The point lies 0.004 beyond a's face at x = 1, still inside its fat box, so the tree offers a
  // and the exact test turns it down.
  EXPECT_TRUE(found.empty());
  w->queryPoint(collect, B2Vec2(5, 0));
  EXPECT_EQ(found, std::vector<B2Fixture*>{b->getFixtureList()});
  found.clear();
  // This is the midpoint of the edge, which runs from (-1, 5) to (1, 5) in world space.
  w->queryPoint(collect, B2Vec2(0, 5));
  EXPECT_TRUE(found.empty());
  // A shape without a transform sits at the origin.
  B2CircleShape probe(0.5);
  w->queryShape(collect, probe);
  EXPECT_EQ(found, std::vector<B2Fixture*>{a->getFixtureList()});
  found.clear();
  box2D::common::math::B2Transform far;
  far.setIdentity();
  // The circle of radius 0.5 reaches up to y = 0.9, which is 0.1 into b, whose face is at y = 1.
  // Without the transform it would sit on a instead.
  far.position.set(5, 1.4);
  w->queryShape(collect, probe, &far);
  EXPECT_EQ(found, std::vector<B2Fixture*>{b->getFixtureList()});
}

TEST(Query, NestedQueryOfAnotherKind) {
  auto w = makeWorld(0, 0);
  box(*w, B2Body::b2_staticBody, 0, 0, 1, 1);
  box(*w, B2Body::b2_staticBody, 5, 0, 1, 1);
  B2AABB q;
  q.lowerBound.set(-10, -10);
  q.upperBound.set(10, 10);
  int outer = 0, inner = 0;
  w->queryAABB(
      [&](B2Fixture*) {
        ++outer;
        // The inner query starts while the outer one is still running. It finds just the box at x
        // = 5 on each of the two outer calls, giving 2, and the outer walk must still reach both
        // boxes afterwards.
        w->queryPoint([&](B2Fixture*) { return ++inner, true; }, B2Vec2(5, 0));
        return true;
      },
      q);
  EXPECT_EQ(outer, 2);
  EXPECT_EQ(inner, 2);
}

TEST(RayCast, AllOneAndEarlyEnd) {
  auto w = makeWorld(0, 0);
  B2Body* near = box(*w, B2Body::b2_staticBody, 0, 0, 0.5, 0.5);
  box(*w, B2Body::b2_staticBody, 5, 0, 0.5, 0.5);
  box(*w, B2Body::b2_staticBody, 10, 0, 0.5, 0.5);
  EXPECT_EQ(w->rayCastAll(B2Vec2(-5, 0), B2Vec2(15, 0)).size(), 3u);
  EXPECT_EQ(w->rayCastOne(B2Vec2(-5, 0), B2Vec2(15, 0)), near->getFixtureList());
  int hits = 0;
  B2Vec2 point;
  w->rayCast(
      [&](B2Fixture* f, const B2Vec2& p, const B2Vec2& n, double fraction) {
        ++hits;
        // Hits need not come in order of distance, so these checks apply only if the nearest box
        // is the one reported. Its left face is at x = -0.5, which is 4.5 along a ray of length
        // 20, or a fraction of 0.225.
        if (f == near->getFixtureList()) {
          point = p;
          EXPECT_EQ(n.x, -1.0);
          EXPECT_NEAR(fraction, 4.5 / 20.0, 1e-12);
        }
        // Returning 0 cuts the ray to nothing, so no further fixture is reported whichever came
        // first.
        return 0.0;
      },
      B2Vec2(-5, 0), B2Vec2(15, 0));
  EXPECT_EQ(hits, 1);
  (void)point;
}

// Records every drawing call as text.
class Canvas : public B2DebugGraphics {
 public:
  // Dropping the older entries leaves each drawDebugData call with a record of its own frame,
  // starting with "clear".
  void clear() override { calls.clear(), calls.push_back("clear"); }
  void lineStyle(double t, int32_t c, double a) override { add("lineStyle", t, c, a); }
  void moveTo(double x, double y) override { add("moveTo", x, y); }
  void lineTo(double x, double y) override { add("lineTo", x, y); }
  void beginFill(int32_t c, double a) override { add("beginFill", c, a); }
  void endFill() override { calls.push_back("endFill"); }
  void drawCircle(double x, double y, double r) override { add("drawCircle", x, y, r); }
  template <typename... T>
  void add(const char* name, T... v) {
    // Default stream formatting prints whole doubles without a decimal point, so 10.0 is recorded
    // as "10". The expected strings rely on this.
    std::ostringstream s;
    s << name;
    ((s << ' ' << v), ...);
    calls.push_back(s.str());
  }
  std::vector<std::string> calls;
};

TEST(DebugDraw, FlagsAndTransform) {
  B2DebugDraw dd;
  // The value 3 sets the shape and joint bits; adding the box bit gives 7, and clearing the shape
  // bit leaves 6.
  dd.setFlags(3);
  dd.appendFlags(B2DebugDraw::e_aabbBit);
  dd.clearFlags(B2DebugDraw::e_shapeBit);
  EXPECT_EQ(dd.getFlags(), 6);
  Canvas canvas;
  dd.setSprite(&canvas);
  dd.setDrawScale(10);
  box2D::common::math::B2Transform xf;
  xf.setIdentity();
  xf.position.set(1, 2);
  // The origin (1, 2) scales to (10, 20). Each axis is drawn one unit long, so 10 after scaling: x
  // in 0xff0000, then y in 0x00ff00.
  dd.drawTransform(xf);
  EXPECT_EQ(canvas.calls, (std::vector<std::string>{"lineStyle 1 16711680 1", "moveTo 10 20", "lineTo 20 20",
                                                    "lineStyle 1 65280 1", "moveTo 10 20", "lineTo 10 30"}));
}

TEST(DebugDraw, ShapesAreColouredByBodyState) {
  auto w = makeWorld(0, 0);
  Canvas canvas;
  B2DebugDraw dd;
  dd.setSprite(&canvas);
  dd.setDrawScale(10);
  dd.setLineThickness(3);
  dd.setFillAlpha(0);
  dd.setFlags(B2DebugDraw::e_shapeBit | B2DebugDraw::e_jointBit);
  w->setDebugDraw(&dd);
  circle(*w, B2Body::b2_dynamicBody, 1, 2, 0.5);
  w->drawDebugData();
  // (0.9, 0.7, 0.7) packs as 229, 178, 178.
  const int32_t awake = (229 << 16) | (178 << 8) | 178;
  std::ostringstream style;
  style << "lineStyle 3 " << awake << " 1";
  EXPECT_EQ(canvas.calls,
            (std::vector<std::string>{"clear", style.str(), "moveTo 0 0", "beginFill " + std::to_string(awake) + " 0",
                                      "drawCircle 10 20 5", "endFill", "moveTo 10 20", "lineTo 15 20"}));
  // Inactive bodies draw in (0.5, 0.5, 0.3), static ones in (0.5, 0.9, 0.5),
  // and boxes alone come out black.
  w->getBodyList()->setActive(false);
  w->drawDebugData();
  // Channels are cut to whole numbers, not rounded: 0.5 * 255 = 127.5 gives 127 and 0.3 * 255 =
  // 76.5 gives 76. The circle heads the body list because it was made last.
  EXPECT_EQ(canvas.calls[1], "lineStyle 3 " + std::to_string((127 << 16) | (127 << 8) | 76) + " 1");
  w->getBodyList()->setActive(true);
  dd.setFlags(B2DebugDraw::e_aabbBit);
  w->drawDebugData();
  EXPECT_EQ(canvas.calls[1], "lineStyle 3 0 1");
  EXPECT_EQ(canvas.calls.size(), 1u + 1u + 1u + 5u);
}

}  // namespace
